// Stand-in until containers are built: the container records that hang off
// items (ItemRecord.ContainerIndex), with only the in-use mark that freeing
// an item clears.
#pragma once

#include <cstdint>

#include "base/checked_table.h"

struct ContainerRecord {
  std::int16_t InUse = 0;
};

extern CheckedTable<ContainerRecord> Containers;
