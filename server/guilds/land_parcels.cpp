#include "guilds/land_parcels.h"

CheckedGrid<LandParcel> Land_Owner_Map;
