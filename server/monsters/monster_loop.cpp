#include "monsters/monster_loop.h"

#include <sstream>
#include <string>
#include <vector>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "core/log/log.h"
#include "core/settings/settings.h"
#include "core/time/game_time.h"
#include "monsters/monster_actions.h"
#include "monsters/monster_defs.h"
#include "monsters/monster_pass_support.h"
#include "monsters/monster_record.h"
#include "monsters/monster_remove.h"
#include "monsters/monster_spawn_pass.h"
#include "monsters/monster_turns.h"
#include "platform/console_model.h"
#include "players/player_record.h"
#include "world/view/view_window.h"

MonsterTickStateRecord MonsterTickState;
bool MonsterProcessBusy = false;

namespace {

constexpr std::int16_t kDefaultBatch = 50;
constexpr std::int16_t kGrowthTicks = 60;
constexpr std::int16_t kLastTick = 300;

bool Show_Timer() {
  const auto& boxes = platform::Console().CheckBoxes;
  const auto it = boxes.find("chkShowTimer");
  return it != boxes.end() && it->second.Value;
}

std::string Batch_Text() {
  const auto& boxes = platform::Console().TextBoxes;
  const auto it = boxes.find("txtMonProc");
  return it == boxes.end() ? std::string("50") : it->second.Text;
}

std::string Seconds(double s) {
  std::ostringstream out;
  out << static_cast<float>(s);
  return out.str();
}

void Pass_Failed(const std::string& description) {
  Add_Log(std::string("Error: modMonster_Process : err=").append(description));
  if (Settings.OptimizedMonsterMovesOn != 0) modMonster_Send_Stop();
}

// The monster steps of one index.
void Visit(std::int16_t i, bool growth) {
  if (Monsters.at(i).Active == 0) return;
  if (Monsters.at(i).EventScheduled != 0) return;
  const MonsterDef& d = modMonster_Def(i);
  if (d.FastProcess > 0) {
    modMonster_Queue_Fast_Process(i);
    Monsters.at(i).EventScheduled = -1;
  }
  if (Monsters.at(i).RemoveFlag != 0) {
    modMonster_Remove(i, 0, -1);
    return;
  }
  const std::int16_t slot = Monsters.at(i).PlayerIndex;
  PlayerRecord& p = PlayerAt(slot);
  if (p.PassedOut != 0) return;
  if (!(p.Life > 0 && p.Xpos >= 0 && p.Ypos >= 0)) {
    if (p.InUse != 0) Monsters.at(i).RemoveFlag = -1;
    return;
  }
  MonsterRecord& r = Monsters.at(i);
  if (r.Mode == MonsterModeFollow) r.SpeedCounter = d.Speed;
  else r.SpeedCounter = Add16(r.SpeedCounter, 1);
  if (r.SpeedCounter >= d.Speed) r.SpeedCounter = 0;
  const std::int32_t who = modMonster_Identity(i);
  if (r.SpeedCounter == 0) modMonster_Take_Turn(i);
  // The turn may have removed the monster (a death), even put another in its
  // record: the upkeep is for the monster that took the turn only.
  if (modMonster_Identity(i) != who || Monsters.at(i).Active == 0) return;
  if (growth || Settings.SPEEDUPGROWTH > 0) modMonster_Process_X(i);
}

}  // namespace

std::int16_t Monster_Pass_Batch(std::string_view text) {
  if (!IsNumeric(text)) return kDefaultBatch;
  const double value = ParseNumber(text);
  if (!(value > 0 && value < 1000)) return kDefaultBatch;
  const std::int16_t n = CInt16(value);
  return n < 1 ? kDefaultBatch : n;
}

void modMonster_Process() {
  if (MonsterProcessBusy) return;
  const bool showTimer = Show_Timer();
  if (showTimer) Add_Log("ENTERNOTE: modMonster_Process");
  MonsterProcessBusy = true;
  bool growth = false;
  double growthStart = 0;
  double start = GetTime();
  // Each step is guarded on its own: a failure is logged and the pass goes on
  // with the next step, so the busy flag is always cleared.
  auto step = [](auto&& body) {
    try {
      body();
    } catch (...) {
      Pass_Failed(CurrentErrorDescription());
    }
  };
  step([] {
    std::int16_t tick = Add16(MonsterTickState.Tick, 1);
    if (tick > kLastTick) tick = 0;
    MonsterTickState.Tick = tick;
  });
  step([] {
    if (Settings.MONSTERSPAWNPROCESSSECONDS == 0) {
      Pass_Failed("Division by zero");
      return;
    }
    if (MonsterTickState.Tick % Settings.MONSTERSPAWNPROCESSSECONDS == 0) modMonster_Process_Spawn(0);
  });
  if (MonsterTickState.Tick % kGrowthTicks == 0) {
    growth = true;
    growthStart = GetTime();
  }
  start = GetTime();
  step([] { modMonster_Set_Ready_Monsters(); });
  step([] { modMonster_Send_Start(); });
  // The batch size only marks where a pass could hand the event loop a turn;
  // passes run whole, so nothing can add or remove monsters under them
  // except their own turns.
  const std::int16_t batch = Monster_Pass_Batch(Batch_Text());
  (void)batch;
  // Who held each record when the walk began: a monster that a turn adds,
  // even into a record freed earlier in the pass, waits for the next pass.
  const int lower = Monsters.Lower();
  const int upper = Monsters.Upper();
  std::vector<std::int32_t> holders;
  holders.reserve(static_cast<std::size_t>(upper - lower + 1 > 0 ? upper - lower + 1 : 0));
  for (int i = lower; i <= upper; ++i) holders.push_back(modMonster_Identity(static_cast<std::int16_t>(i)));
  for (int i = lower; i <= upper; ++i) {
    if (i > Monsters.Upper()) break;
    const auto m = static_cast<std::int16_t>(i);
    if (modMonster_Identity(m) != holders[static_cast<std::size_t>(i - lower)]) continue;
    step([&] { Visit(m, growth); });
  }
  step([] { modMonster_Send_Stop(); });
  if (showTimer) Add_Log(std::string("Note_modMonster_Process : ").append(Seconds(GetTime() - start)));
  if (growth) {
    step([] { modWorld_Send_Update(0, 0, 0, -1); });
    if (showTimer) Add_Log(std::string("Note_modMonster_Process_X : ").append(Seconds(GetTime() - growthStart)));
  }
  MonsterProcessBusy = false;
}
