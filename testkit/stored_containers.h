// Changes to a stopped server's stored items beyond laying them down: the
// data of a laid item (a machine's settings, a wall's difficulty), and the
// contents of a laid container (itemcontainer.dat).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "items/item_record.h"
#include "testkit/temp_folder.h"

// Applies edit to the stored pool record at slot.
void Edit_Stored_Item(const TempFolder& folder, std::int32_t slot, const std::function<void(ItemRecord&)>& edit);

// A new container record in use holding contents from its first slot on,
// linked to the stored pool item at slot; the record's index.
std::int32_t Fill_Stored_Container(const TempFolder& folder, std::int32_t slot,
                                   const std::vector<ItemRecord>& contents);
