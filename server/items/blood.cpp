// Stand-in until blood items are built: a hit leaves no blood yet.
#include "items/blood.h"

void modItem_Drop_Blood(std::int16_t, std::int16_t, std::int16_t, std::int16_t, std::int16_t) {}
