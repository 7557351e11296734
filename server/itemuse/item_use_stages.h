// The locals every stage of a staged use shares, and the stages between the
// roll and the consumption, in the order they run after a successful roll.
#pragma once

#include <cstdint>
#include <string>

struct ItemUseDef;
struct ItemRecord;
struct PlayerRecord;

struct ItemUseRollState {
  // The call's arguments.
  std::int16_t& PlayerIndex;
  std::int16_t& UseIndex;
  std::int16_t& UseType;
  std::int32_t& ToolItem;
  std::int32_t& FocusItem;
  std::int16_t TargetX = 0;
  std::int16_t TargetY = 0;
  std::int16_t Data1 = 0;
  std::int16_t Data2 = 0;
  std::int16_t Data3 = 0;
  std::int16_t Data4 = 0;

  std::int16_t Result = 0;
  std::int16_t UseStage = 0;  // the stage that runs, for the error line; 300 at the normal end
  std::int16_t RollValue = 0;
  std::int16_t Difficulty = 0;
  bool SkipSuccessMsg = false;  // a stage told the user of its success itself
  bool SkipSuccessXp = false;   // a stage's success earns no experience
  bool KeepTool = false;        // the tool does not wear
  // The tool stack's quantity when the tool transform used it up; 0 when it did not.
  std::int32_t ToolStackQty = 0;

  // World_Busy as a stage found it when it lifted the flag; put back by
  // Restore_World_Busy, by the stage that lifted it or by the error exit.
  bool WorldBusyLifted = false;
  std::int16_t WorldBusyWas = 0;
};

// The user's record and the rule being carried out.
PlayerRecord& Roll_User(const ItemUseRollState& s);
const ItemUseDef& Roll_Rule(const ItemUseRollState& s);
// The focus's item record: the pool item of the map focus (use types 10, 20
// and 40: in 20 the pool's empty slot 0), the inventory slot of the pack
// focus (30, 50); none for a player focus (70).
ItemRecord* Roll_Focus_Item(const ItemUseRollState& s);
bool Roll_Has_Map_Focus(const ItemUseRollState& s);

// Map writes of a stage must reach the live map while the world tick runs:
// the flag is cleared here and set again by Restore_World_Busy, on every way
// out of the use.
void Lift_World_Busy(ItemUseRollState& s);
void Restore_World_Busy(ItemUseRollState& s);

// How an error ends the use: its line, with the stage it reached, and
// World_Busy set again when a stage had lifted it.
void ItemUse_Roll_Error_Exit(ItemUseRollState& s, const std::string& description);

// The stages after a successful roll, before the consumption. Each first
// stores its number in UseStage; none ends the use.
void modItemUse_Roll_SuccessFocus(ItemUseRollState& s);   // 80, only when the rule has a SuccessFocus
void modItemUse_Roll_SuccessTool(ItemUseRollState& s);    // 90
void modItemUse_Roll_Products(ItemUseRollState& s);       // 100-110
void modItemUse_Roll_FocusData(ItemUseRollState& s);      // 120
void modItemUse_Roll_LockFocus(ItemUseRollState& s);      // 130
void modItemUse_Roll_KeyFocus(ItemUseRollState& s);       // 140
void modItemUse_Roll_PkChange(ItemUseRollState& s);       // 150
void modItemUse_Roll_ResetArmor(ItemUseRollState& s);     // 160
void modItemUse_Roll_Writing(ItemUseRollState& s);        // 170
void modItemUse_Roll_ResurrectSpot(ItemUseRollState& s);  // 190
void modItemUse_Roll_TriggerDigAim(ItemUseRollState& s);  // 200
void modItemUse_Roll_Terrain(ItemUseRollState& s);        // 210
void modItemUse_Roll_FirstAid(ItemUseRollState& s);       // 220-230
void modItemUse_Roll_WaterTame(ItemUseRollState& s);      // 240
void modItemUse_Roll_Warp(ItemUseRollState& s);           // 250
