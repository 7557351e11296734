/*
 * Defines the single map item grid that the header declares.
 */
#include "items/map/map_items.h"

CheckedGrid<std::int32_t> MapItems;
