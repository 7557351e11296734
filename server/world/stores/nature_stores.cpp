/*
 * Defines the header's four nature tables, each numbered from 1.
 */
#include "world/stores/nature_stores.h"

CheckedTable<StreamRecord> Streams(1);
CheckedTable<FishAreaRecord> FishAreas(1);
CheckedTable<VolcanoRecord> Volcanoes(1);
CheckedTable<VolcanoRecord> LavaFlows(1);
