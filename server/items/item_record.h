// One item instance: on the map, in a container, in an inventory slot or an
// equipment spot. Every place that holds an item holds this whole record.
// Flags are 16-bit, -1 for true and 0 for false; ItemID 0 marks a free pool
// slot or an empty place.
#pragma once

#include <array>
#include <cstdint>

struct ItemRecord {
  std::int16_t ItemID = 0;
  std::int16_t Xpos = 0;
  std::int16_t Ypos = 0;
  std::int16_t Zpos = 0;
  std::int16_t Quality = 0;
  std::int32_t Quantity = 0;
  std::int16_t ItemGrowth = 0;
  std::int16_t DegradeCount = 0;
  std::int16_t OwnerDegradeCount = 0;
  std::int16_t Data1 = 0;
  std::int16_t Data2 = 0;
  std::int16_t Data3 = 0;
  std::int16_t Data4 = 0;
  std::int16_t Lifetime = 0;
  std::int32_t OwnerUUID = 0;
  std::int32_t Data5 = 0;
  std::int16_t Locked = 0;
  std::int16_t NoDegrade = 0;
  std::int16_t MagicWeaponDamage = 0;
  std::int32_t TextIndex = 0;
  std::int16_t ResetID = 0;
  std::int16_t ResetTimeout = 0;
  std::int16_t ResetCount = 0;
  std::int16_t UsesLeft = 0;
  std::int16_t NotMovable = 0;
  std::int16_t Data6 = 0;
  std::int32_t CreatorUUID = 0;
  std::int16_t MagicTime = 0;
  std::int16_t ExplodeDamage = 0;
  std::int16_t TriggerID = 0;
  std::int16_t WeaponWear = 0;
  std::int16_t ArmorWear = 0;
  std::int32_t Data7 = 0;
  std::int32_t Data8 = 0;
  std::int16_t ResetLocked = 0;
  std::int32_t ContainerIndex = 0;
  std::int16_t MonsterSpawnCount = 0;
  std::int16_t MoveType = 0;
  std::int32_t EventTag = 0;
  std::int32_t ContainerLink = 0;
  std::int16_t Durability = 0;
  std::int32_t CustomPrice = 0;  // the asking price its carrier set; 0 = none
  std::int16_t FastEventQueued = 0;
  std::int16_t ItemSpawnCount = 0;
  std::int16_t GotoX = 0;
  std::int16_t GotoY = 0;
  std::int32_t Data9 = 0;
  std::int16_t Unapproved = 0;
  std::array<std::uint8_t, 19> SpareBytes{};  // unused; carried unchanged

  bool operator==(const ItemRecord&) const = default;
};
