#pragma once

#include <array>
#include <cstdint>

#include "base/checked_table.h"
#include "base/fixed_text.h"

// The item-use rules of itemuse.ini: one rule per ITEMUSE block, numbered by
// the order of the blocks, each with every field of its 453-byte image in
// itemuse.dat, in that order. The rule's number is the UseID the client names.
struct ItemUseDef {
  std::int16_t Active = 0;
  std::int16_t PkChange = 0;
  std::int16_t ItemTool = 0;   // item number of the tool; -2 any
  std::int16_t ItemFocus = 0;  // item number of the target; -2 any
  // Lists of entries 1..10 hold entry n at [n - 1]; ProximityItem and
  // ProximityRange hold entries 0..9 at their own number.
  std::array<std::int16_t, 10> SuccessItem{};
  std::array<std::int16_t, 10> SuccessItemQty{};
  std::int16_t SetResurrectSpot = 0;
  std::int16_t PublicUse = 0;
  std::int16_t Warp = 0;
  std::int16_t ItemToolQty = 0;
  std::int16_t Hidden = 0;  // kept from the client: written as a zero record
  std::int16_t MortarSpeed = 0;
  std::int16_t UseItemSkillReq = 0;
  std::int16_t SuccessTool = 0;
  std::int16_t SuccessFocus = 0;
  std::array<std::int16_t, 10> FailedItem{};
  std::array<std::int16_t, 10> FailedItemQty{};
  std::int16_t FailedTool = 0;
  std::int16_t FailedFocus = 0;
  std::int16_t Skill = 0;
  std::int16_t SkillMin = 0;
  std::int16_t SkillMax = 0;
  std::int16_t SkillXpSuccess = 0;
  std::int16_t SkillXpFailure = 0;
  std::int16_t SurfaceWater = 0;
  std::int16_t NeedFlatSurface = 0;
  std::int16_t Range = 0;
  std::int16_t UsePlayerPosition = 0;
  std::int16_t NeedUnlevelSurface = 0;
  FixedText SuccessMsg{50};
  FixedText FailedMsg{50};
  std::int16_t LockFocus = 0;
  std::int16_t KeyFocus = 0;
  std::int16_t StaminaCost = 0;
  std::int16_t ShowWriting = 0;
  std::int16_t DispKeyFocus = 0;
  std::int16_t PreserveData = 0;
  std::int16_t OwnLand = 0;
  std::int16_t DigUnderground = 0;
  std::int16_t SurfaceOnly = 0;
  std::int16_t UndergroundOnly = 0;
  std::int16_t PickLock = 0;
  std::int16_t SetWriting = 0;
  std::array<std::uint8_t, 6> Spare1{};
  std::int16_t SetAim = 0;
  std::array<std::uint8_t, 2> Spare2{};
  std::int16_t SetFocusData8 = 0;
  std::int16_t UseAllQty = 0;
  std::int16_t FailedDamage = 0;
  std::int16_t DisarmTrap = 0;
  std::int16_t PlotUse = 0;
  std::int16_t ResetItemUse = 0;
  std::int16_t ResetWeapon = 0;
  std::int16_t ResetArmor = 0;
  std::int16_t RaiseLand = 0;
  std::int16_t LowerLand = 0;
  std::int16_t RenewInnRoom = 0;
  std::int16_t FishVariance = 0;
  std::int16_t NotOnPlayer = 0;
  std::int16_t GiveSkillBonus = 0;
  FixedText FocusSubType{10};
  std::int16_t ReverseTool = 0;
  std::int16_t Heal = 0;
  std::int16_t HealPoison = 0;
  std::int16_t PlayerUsageTimeout = 0;
  std::int16_t MonsterId = 0;
  std::int16_t SurfaceGround = 0;
  std::int16_t Animation = 0;
  std::int16_t Drunk = 0;
  std::int32_t Guild = 0;
  std::int16_t ItemFocusQty = 0;
  std::int16_t SurfaceUnderground = 0;
  std::int16_t Revive = 0;
  std::int16_t Mana = 0;
  std::int16_t MortarDamage = 0;
  std::array<std::int16_t, 10> ProximityItem{};
  std::array<std::int16_t, 10> ProximityRange{};
  std::int16_t HasProximity = 0;
  std::int16_t AddSurfaceWater = 0;
  std::int16_t AddAirWater = 0;
  std::int16_t AddTame = 0;
  std::int16_t Perks = 0;
  std::int16_t MagicBonus = 0;
  std::array<std::int32_t, 5> Player{};
  std::int16_t FactionRank = 0;
  std::int16_t Trigger = 0;
  std::int16_t SetFocusData1 = 0;
  std::array<std::uint8_t, 43> Spare3{};
};

// Rules 0..upper; rule 0 is never one.
extern CheckedTable<ItemUseDef> ItemUseDefs;

// Reads itemuse.ini into a fresh table. Only a whole read replaces the
// running table, and only then is it expanded and written out again as
// itemuse.dat and itemuse.csv; a read that stops logs its error line and
// leaves the running table and both files as they were. True when the whole
// file was read.
bool modItemUse_Init();
