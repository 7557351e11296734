#include "players/player_upkeep.h"

#include <string>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "commands/global_message.h"
#include "core/connections/connection_slots.h"
#include "core/log/log.h"
#include "core/log/timing_lines.h"
#include "core/settings/settings.h"
#include "core/time/events.h"
#include "core/time/game_time.h"
#include "core/transport/send.h"
#include "platform/event_loop.h"
#include "platform/random.h"
#include "players/life.h"
#include "players/player_record.h"
#include "players/player_status.h"
#include "players/upkeep/upkeep_steps.h"
#include "world/view/player_location_updates.h"
#include "world/world_state.h"

PlayerProcessStateRecord PlayerProcessState;

namespace {

constexpr std::int16_t kTickWrap = 1000;
constexpr std::int16_t kYieldEvery = 30;
constexpr std::int16_t kRestingRegen = 6;

float Clock() { return static_cast<float>(GetTime()); }

bool Connected(const PlayerRecord& p) { return p.ConnectionIndex != NoConnection; }

void Refill(PlayerRecord& p) {
  p.Stamina = p.MaxStamina;
  p.Life = p.MaxLife;
  p.Mana = p.MaxMana;
}

// Dead, not yet in the world, staff, or a player's own trader or mule.
bool Skipped(const PlayerRecord& p) {
  return p.InWorld == 0 || p.Life < 1 || p.Admin != 0 || (p.OwnerUUID != 0 && Settings.TRADERDEATH == 0);
}

// A death nobody announced yet (surface, drowning, poison) is told here once.
void Death_Test(std::int16_t slot) { modPlayer_Death_Test(slot); }

void Status_Send(std::int16_t slot, const PlayerRecord& p, const UpkeepPass& pass) {
  if (!pass.LifeChanged && !pass.StaminaChanged && !pass.ManaChanged) return;
  modPlayer_Send_Stats(slot);
  modWorld_Send_Player_Update(p.ConnectionIndex, slot);
}

void Per_Pass_Resets(PlayerRecord& p) {
  p.MoveCount = 0;
  // A starving character keeps the lower regeneration the pass left him.
  if (p.Food > 0 || !Connected(p)) p.StaminaRegen = kRestingRegen;
  p.MobEffect = 0;
  if (p.PKWait > 0) p.PKWait = static_cast<std::int16_t>(p.PKWait - 1);
  if (p.UsageTimeout > 0) p.UsageTimeout = static_cast<std::int16_t>(p.UsageTimeout - 1);
}

bool Active_Within(std::int32_t seconds, const PlayerRecord& p, float now) {
  const float t = static_cast<float>(seconds);
  return t + static_cast<float>(p.LastMoveTime) >= now || t + static_cast<float>(p.LastActionTime) >= now;
}

void Idle_Boot(std::int16_t slot, const UpkeepPass& pass) {
  PlayerRecord& p = PlayerAt(slot);
  if (!Connected(p) || p.SuperAdmin != 0 || p.Admin != 0 || p.Mod != 0) return;
  // In 32 bits, so a long timeout never overflows and stops every pass.
  const std::int32_t timeout = static_cast<std::int32_t>(Settings.IDLEPLAYERTIMEOUT) * 60;
  if (!Active_Within(timeout, p, pass.Now)) {
    p.LastMoveTime = 0;
    p.LastActionTime = 0;
    Add_Log("AUTOBOOT-TIMEOUT: " + p.Name.Raw());
    Boot_Client(p.ConnectionIndex);
    return;
  }
  const std::int32_t lastMinute = (static_cast<std::int32_t>(Settings.IDLEPLAYERTIMEOUT) - 1) * 60;
  if (!Active_Within(lastMinute, p, pass.Now) && platform::Rnd() > 0.75) {
    Send_V_Text(p.ConnectionIndex, "WARNING! You are about to be booted for inactivity!", 4, 0);
  }
}

void Process_Slot(std::int16_t slot, UpkeepPass& pass) {
  PlayerRecord& p = PlayerAt(slot);
  pass.LifeChanged = pass.StaminaChanged = pass.ManaChanged = false;
  pass.StaminaAtStart = p.Stamina;
  pass.LifeAtStart = p.Life;

  pass.Stage = -10;
  Upkeep_Swimming(slot, pass);
  pass.Stage = -9;
  Upkeep_Water_Bound(slot, pass);
  pass.Stage = -8;
  if (p.Life != pass.LifeAtStart) {
    pass.LifeChanged = true;
    pass.StaminaChanged = true;
  } else if (p.Stamina != pass.StaminaAtStart) {
    pass.StaminaChanged = true;
  }
  pass.Stage = -7;
  if (pass.SlowPass) Upkeep_Needs(slot, pass);
  pass.Stage = -6;
  Upkeep_Freezing(slot, pass);
  pass.Stage = -5;
  if (Connected(p)) {
    pass.Stage = -4;
    Upkeep_Intoxication(slot, pass);
    pass.Stage = -3;
    Upkeep_Passed_Out(slot, pass);
    pass.Stage = -2;
    Upkeep_Stalkers(slot, pass);
  }
  pass.Stage = -1;
  Upkeep_Hazards(slot, pass);
  pass.Stage = 1;
  Upkeep_Regenerate_Life(slot, pass);
  pass.Stage = 2;
  Upkeep_Regenerate_Stamina(slot, pass);
  pass.Stage = 3;
  Upkeep_Regenerate_Mana(slot, pass);
  pass.Stage = 4;
  Upkeep_Timed_Effects(slot, pass);
  Upkeep_Drunk_Decay(slot, pass);
  pass.Stage = 100;
  Death_Test(slot);
  pass.Stage = 110;
  Status_Send(slot, p, pass);
  pass.Stage = 120;
  Per_Pass_Resets(PlayerAt(slot));
}

// One slot in use: processed, or skipped (and refilled when it is a monster's
// or staff), then the idle boot.
void Upkeep_Slot(std::int16_t slot, UpkeepPass& pass) {
  pass.Stage = -11;
  PlayerRecord& p = PlayerAt(slot);
  if (Skipped(p)) {
    if (p.MonsterNo != 0 || p.Admin != 0) Refill(p);
    // A character killed between passes (a harmful step, an attack that told
    // nobody) is dead before its pass starts: it is still told once and gets
    // its resurrection, or it would lie dead for good.
    if (p.MonsterNo == 0 && p.Admin == 0 && p.InWorld != 0 && p.Life < 1) Death_Test(slot);
  } else {
    Process_Slot(slot, pass);
  }
  pass.Stage = 130;
  Idle_Boot(slot, pass);
}

std::string Slot_Name(std::int16_t slot) {
  if (slot < Player.Lower() || slot > Player.Upper()) return "";
  return PlayerAt(slot).Name.Trimmed();
}

}  // namespace

UpkeepPass Start_Upkeep_Pass() {
  UpkeepPass pass;
  pass.Multi = 1.0f;
  if (Settings.OptimizePlayerProcessingOn != 0) {
    if (PlayerProcessState.LastTime != 0) pass.Multi = (Clock() - PlayerProcessState.LastTime) / 4.0f;
    // The pass after a full save does not make up for the time the save took.
    if (WorldState.SavePause != 0) {
      pass.Multi = 1.0f;
      WorldState.SavePause = 0;
    }
  }
  if (pass.Multi < 1.0f) pass.Multi = 1.0f;
  Timing_Enter("Note_modPlayer_Process_Players : Multi=" + Timing_Seconds(pass.Multi));
  pass.Now = Clock();
  PlayerProcessState.Tick = static_cast<std::int16_t>(PlayerProcessState.Tick + 1);
  if (PlayerProcessState.Tick > kTickWrap) PlayerProcessState.Tick = 0;
  pass.SlowPass = PlayerProcessState.Tick % 10 == 0;
  pass.EvenPass = PlayerProcessState.Tick % 2 == 0;
  pass.PassStart = Clock();
  return pass;
}

void modPlayer_Process_Players() {
  if (PlayerProcessState.Busy != 0) return;
  Timing_Enter("ENTERNOTE: modPlayer_Process_Players");
  PlayerProcessState.Busy = -1;
  UpkeepPass pass;
  std::int16_t slot = 0;
  // One failing slot is logged and the pass goes on with the next one.
  const auto line = [&](const std::string& d) {
    return "Error_modPlayer_Process_Players : " + d + " stage=" + std::to_string(pass.Stage) +
           " player=" + Slot_Name(slot);
  };
  GuardWith(line, [&] {
    pass = Start_Upkeep_Pass();
    const int last = Player.Upper();
    for (int i = 0; i <= last; ++i) {
      slot = static_cast<std::int16_t>(i);
      pass.Stage = -13;
      if (slot % kYieldEvery == 0) platform::Yield_Events();
      pass.Stage = -12;
      if (slot > Player.Upper() || PlayerAt(slot).InUse == 0) continue;
      GuardWith(line, [&] { Upkeep_Slot(slot, pass); });
    }
    Timing_Enter("Note_Process_Players : time=" + Timing_Seconds(Clock() - pass.PassStart) +
                 ",  LastProcessTimeAgo=" + Timing_Seconds(Clock() - PlayerProcessState.LastTime));
    PlayerProcessState.LastTime = Clock();
  });
  PlayerProcessState.Busy = 0;
}

void Upkeep_Death_Test(std::int16_t slot) { Death_Test(slot); }

void modPlayer_Init_Upkeep() { PlayerProcessState = PlayerProcessStateRecord{}; }
