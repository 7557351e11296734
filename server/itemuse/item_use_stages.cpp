#include "itemuse/item_use_stages.h"

#include "core/log/stub_trace.h"

// Stand-ins until the PK change, repairs, writing, triggers, digging, terrain, first aid, water, tames, warps issue: each stores its stage and leaves its name in the trace.
void modItemUse_Roll_PkChange(ItemUseRollState& s) {
  s.UseStage = 150;
  Stub_Trace("modItemUse_Roll_PkChange");
}
void modItemUse_Roll_ResetArmor(ItemUseRollState& s) {
  s.UseStage = 160;
  Stub_Trace("modItemUse_Roll_ResetArmor");
}
void modItemUse_Roll_Writing(ItemUseRollState& s) {
  s.UseStage = 170;
  Stub_Trace("modItemUse_Roll_Writing");
}
// Its last step already lifts World_Busy for the map writes of stages 200 and 210.
void modItemUse_Roll_ResurrectSpot(ItemUseRollState& s) {
  s.UseStage = 190;
  Stub_Trace("modItemUse_Roll_ResurrectSpot");
  Lift_World_Busy(s);
}
void modItemUse_Roll_TriggerDigAim(ItemUseRollState& s) {
  s.UseStage = 200;
  Stub_Trace("modItemUse_Roll_TriggerDigAim");
}
// Its last step already sets World_Busy again when stage 190 lifted it.
void modItemUse_Roll_Terrain(ItemUseRollState& s) {
  s.UseStage = 210;
  Stub_Trace("modItemUse_Roll_Terrain");
  Restore_World_Busy(s);
}
void modItemUse_Roll_FirstAid(ItemUseRollState& s) {
  s.UseStage = 220;
  Stub_Trace("modItemUse_Roll_FirstAid");
}
void modItemUse_Roll_WaterTame(ItemUseRollState& s) {
  s.UseStage = 240;
  Stub_Trace("modItemUse_Roll_WaterTame");
}
void modItemUse_Roll_Warp(ItemUseRollState& s) {
  s.UseStage = 250;
  Stub_Trace("modItemUse_Roll_Warp");
}
