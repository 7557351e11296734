// The container records that hang off items (ItemRecord.ContainerIndex): a
// chest, bag or corpse holds up to 20 items in its own record, and a map
// item with a container link delivers into a partner's record.
#pragma once

#include <array>
#include <cstdint>

#include "base/checked_table.h"
#include "items/item_record.h"
#include "players/bounded_array.h"

struct ItemSpawnRecord;

struct ContainerRecord {
  std::int16_t InUse = 0;
  std::int32_t ItemTotal = 0;             // the burden of everything inside
  BoundedArray<ItemRecord, 1, 20> Slots;  // an empty slot has ItemID 0
  std::array<std::uint8_t, 51> Reserved{};

  bool operator==(const ContainerRecord&) const = default;
};

// Records 0..upper; record 0 is never handed out.
extern CheckedTable<ContainerRecord> Containers;

// All zero: copied over a record when it is handed out.
extern const ContainerRecord BlankContainer;

// Puts Item into the container, onto an equal stack when it may stack,
// otherwise into the first free slot. The slot that took it, 0 when full.
std::int16_t modItem_Add_To_Container(std::int32_t ContainerIndex, const ItemRecord& Item);
// Takes Quantity out of Slot into Taken. More than the slot holds takes the
// whole slot, and Quantity tells what was taken; a Quantity below 1 (it comes
// from a client), an empty slot or a failure takes nothing: Quantity comes
// back as 0 and Taken blank.
void modItem_Remove_From_Container(std::int32_t ContainerIndex, std::int16_t Slot, std::int32_t& Quantity,
                                   ItemRecord& Taken);
// A fresh record in use: the first free one from 1; a full table grows by 10
// and the record five below its new end is handed out.
std::int32_t modItem_Get_New_Container();
// -1 exactly when adding Item with that quantity would succeed.
std::int16_t modItem_Is_Room_In_Container(std::int32_t ContainerIndex, const ItemRecord& Item,
                                          std::int32_t Quantity);
std::int16_t modItem_Is_Container_Empty(std::int32_t ContainerIndex);
// -1 when a slot holds the spawn's item, or with ByGroup an entry of the
// treasure group the spawn names.
std::int16_t modItem_Is_In_Container(std::int32_t ContainerIndex, const ItemSpawnRecord& Spawn, std::int16_t ByGroup);
// The container map item Index delivers into: its own, or with a link the
// record of the first other linked pool item (given one when it has none);
// 0 when that partner has no free slot.
std::int32_t modItem_Container_Index(std::int32_t Index);
// Shows the contents to the character of Player slot PlayerIndex, each
// writing with its writer's name; an empty container says so.
void modItem_Send_Container(std::int16_t PlayerIndex, std::int32_t ContainerIndex);

// The burden of a record's contents, summed over its slots.
std::int32_t Container_Burden(const ContainerRecord& box);
