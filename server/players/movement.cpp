/*
 * Carries out one step for the character or monster in a Player slot and returns one of the Move
 * results. The checks run in a fixed order: alive and present, frozen, the RUN interval,
 * exhaustion, a drunken stumble, the direction, the item on the new cell, and then the world's
 * move check. Position, counters and the time stamp change only after all of these pass. The step
 * then charges sneaking, resends the world state on a dark or light sector border, sends the PK
 * and faction messages, and trains RUN. The stage counter only tells the error log where an
 * exception was thrown.
 */
#include "players/movement.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "core/log/log.h"
#include "core/settings/settings.h"
#include "core/time/game_time.h"
#include "core/transport/send.h"
#include "items/map/step_on_check.h"
#include "monsters/monster_defs.h"
#include "platform/console_model.h"
#include "platform/random.h"
#include "players/life.h"
#include "players/player_record.h"
#include "players/player_status.h"
#include "players/skills/skill_defs.h"
#include "players/skills/skill_training.h"
#include "players/skills/skill_values.h"
#include "players/stealth_scan.h"
#include "world/moves/move_check.h"
#include "world/view/player_location_updates.h"
#include "world/view/zone_messages.h"
#include "world/world_state_send.h"

namespace {

constexpr std::int16_t kStandStill = 5;
constexpr std::int16_t kRunCap = 250;
constexpr std::int16_t kMoveCountCap = 32000;
constexpr int kSectorSize = 200;

// A missing checkbox counts as unticked.
bool Show_Timer() {
  const auto& boxes = platform::Console().CheckBoxes;
  const auto it = boxes.find("chkShowTimer");
  return it != boxes.end() && it->second.Value;
}

// Crouching, kneeling and lying slow the next step.
double Profile_Delay(std::int16_t profile) {
  switch (profile) {
    case 1: return 0.5;
    case 2: return 1.0;
    case 3: return 1.5;
    default: return 0;
  }
}

// Sectors are 200 cells wide and numbered from 1, so 0..199 is sector 1 and 200..399 is sector 2.
int Sector(int c) { return static_cast<int>(std::floor(c / static_cast<double>(kSectorSize))) + 1; }

bool Is_Sector(int sx, int sy, std::int16_t x, std::int16_t y) { return sx == x && sy == y; }

// Darkness and light follow the sector, so a step across a border into or out
// of the dark (or light) sector sends the world state again.
void Sector_Change(std::int16_t index, const PlayerRecord& p) {
  const int nx = Sector(p.Xpos), ny = Sector(p.Ypos), ox = Sector(p.OldXpos), oy = Sector(p.OldYpos);
  if (nx == ox && ny == oy) return;
  const auto touches = [&](std::int16_t sx, std::int16_t sy) { return Is_Sector(nx, ny, sx, sy) || Is_Sector(ox, oy, sx, sy); };
  if (touches(Settings.DARKSECTORXPOS, Settings.DARKSECTORYPOS) ||
      touches(Settings.LIGHTSECTORXPOS, Settings.LIGHTSECTORYPOS)) {
    modWorld_Send_World_State(index);
  }
}

struct Step {
  int dx = 0;
  int dy = 0;
};

Step Keypad(std::int16_t direction) {
  // Direction 1 gives column 0 and row 0, so (-1,+1). Direction 6 gives (+1,0), and 9 gives
  // (+1,-1).
  const int column = (direction - 1) % 3;  // 0 left, 1 middle, 2 right
  const int row = (direction - 1) / 3;     // 0 bottom row (y+1), 2 top row (y-1)
  return {column - 1, 1 - row};
}

}  // namespace

std::int16_t modPlayer_Move_Player(std::int16_t index, std::int16_t& direction) {
  std::int16_t result = MoveNoStep;
  int stage = 0;
  try {
    PlayerRecord& p = PlayerAt(index);
    if (p.Life < 1 || p.InWorld == 0 || p.PassedOut > 0) return result;
    const bool monster = p.ConnectionIndex == NoConnection;
    // This draw is taken on every call that gets this far, frozen or not, so the random sequence
    // consumed is the same either way.
    const double frozenDraw = platform::Rnd();
    // A frozen non-administrator is held when the draw is below 0.75. Of those held, only the ones
    // whose next draw is above 0.7 get the text.
    if (p.Ice > 0 && p.Admin == 0 && frozenDraw < 0.75) {
      if (platform::Rnd() > 0.7) Send_Text(p.ConnectionIndex, "You are frozen and can't move.", 6);
      return result;
    }

    stage = 1;
    std::int16_t run = modPlayer_Skill_Value(index, SkillRun);
    // A player's RUN is capped at 250, which gives the shortest interval, 0.75 - 0.625 = 0.125 s.
    // RUN 10 gives 0.725 s and RUN 100 gives 0.5 s. A monster's RUN is not capped, so RUN 400
    // makes the interval negative and the monster is never held.
    if (!monster) run = std::min(run, kRunCap);
    const float interval = 0.75f - run * 0.25f / 100;
    if (static_cast<float>(GetTime()) < static_cast<float>(p.LastMoveTime) + interval) {
      if (Show_Timer()) Add_Log("NOTE_modPlayer_Move_Player : runroll failed : " + p.Name.Trimmed());
      return MoveTooSoon;
    }

    stage = 2;
    // Exhaustion is charged before the move check, so it costs a life even when the step is then
    // refused.
    if (p.Stamina < 1) {
      p.Stamina = 0;
      if (modPlayer_Reduce_Life(index, 1, -1, 0) != 0) {
        modWorld_Send_Player_Update(p.ConnectionIndex, index);
        return result;
      }
      Send_Text(p.ConnectionIndex, "You are exhausted, you lose 1 life.", 3);
      modPlayer_Send_Stats(index);
    }

    stage = 3;
    // DrunkPenalty works as a percentage: with 50, a draw below 0.5 stumbles. The new direction is
    // a draw scaled to 1..9 and written back to the caller, and it may be 5, which means no step.
    if (p.DrunkPenalty > 0 && platform::Rnd() * 100 < p.DrunkPenalty) {
      direction = static_cast<std::int16_t>(std::floor(platform::Rnd() * 9) + 1);
      Send_Text(p.ConnectionIndex, "You drunken stumble!", 7);
    }
    // Standing still, or a key no keypad has, is no step: no cost, no time stamp.
    if (direction == kStandStill || direction < 1 || direction > 9) return MoveDone;
    const Step step = Keypad(direction);
    const std::int16_t x = Add16(p.Xpos, step.dx), y = Add16(p.Ypos, step.dy), z = p.Zpos;

    // The item check can hold the step before the world is asked; it then returns MoveNoStep.
    if (!modItem_Check_Item_Step_On(index, x, y, z)) return result;

    stage = 4;
    if (modWorld_Move_Player(index, p.Xpos, p.Ypos, p.Zpos, x, y, z, 0) == 0) {
      stage = 11;
      return MoveRefused;
    }
    p.OldXpos = p.Xpos;
    p.OldYpos = p.Ypos;
    p.OldZpos = p.Zpos;
    p.Xpos = x;
    p.Ypos = y;
    p.Zpos = z;
    p.Direction = static_cast<std::uint8_t>(direction);
    // MoveCount stops at 32000 instead of overflowing int16.
    if (p.MoveCount < kMoveCountCap) ++p.MoveCount;
    p.StaminaRegen = p.StaminaRegen - 1 <= 0 ? std::int16_t{0} : static_cast<std::int16_t>(p.StaminaRegen - 1);
    // The stamp includes the profile delay, so lying (3) holds the next step 1.5 s longer.
    p.LastMoveTime = GetTime() + Profile_Delay(p.Profile);

    stage = 6;
    const bool swimmer = monster && MonsterDefs.at(p.MonsterNo).WaterMove != 0;
    // Hidden movers pay one stamina per step, floored at 0, and lose regeneration. Administrators
    // and monsters whose definition has WaterMove are spared.
    if (p.Stealth == 1 && p.Admin == 0 && !swimmer) {
      p.StaminaRegen = 0;
      p.Stamina = p.Stamina - 1 < 0 ? std::int16_t{0} : static_cast<std::int16_t>(p.Stamina - 1);
      std::int16_t divisor = 1;
      if (modPlayer_Stealth(index, divisor) == 0) Send_Text(p.ConnectionIndex, "You have failed to sneak!", 3);
      modPlayer_Send_Stats(index);
    }

    stage = 7;
    // Reads the Old positions set above, so it must run after the position update.
    Sector_Change(index, p);

    stage = 9;
    modWorld_PK_Change_Message(index);
    if (Settings.FACTIONRULES != 0) modWorld_Faction_Change_Message(index);

    // Set before training, so an exception in modPlayer_Raise_Skill_Exp still returns MoveDone.
    result = MoveDone;
    stage = 10;
    modPlayer_Raise_Skill_Exp(index, SkillRun, 5, 0);
    return result;
  } catch (...) {
    // Returns MoveNoStep unless the throw came after result was set to MoveDone.
    LogErrorLine("Error: modPlayer_Move_Player : " + CurrentErrorDescription() + " : stage=" + std::to_string(stage));
    return result;
  }
}
