// Event scripts run against a small world: characters, monsters and items
// put in by hand, a script written into the data folder and run to its first
// WAIT or END, and what it did read back from the world, its globals, the
// texts sent and the log.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "core/log/program_folder.h"
#include "monsters/monster_defs.h"
#include "monsters/monster_record.h"
#include "platform/data_folder.h"
#include "players/player_record.h"
#include "players/store/pending_characters.h"
#include "scripts/event_lifecycle.h"
#include "scripts/event_scripts.h"
#include "scripts/script_records.h"
#include "scripts/script_variables.h"
#include "testkit/fake_clock.h"
#include "testkit/scripted_random.h"
#include "testkit/small_world.h"
#include "world/view/view_test_support.h"
#include "world/world_state.h"

class ScriptWorldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    modMonster_Init_Monsters();
    Pending_Characters_Init();
    modPlotEvent_Reset();
    modPlotEvent_Init();
    world.Clear();
  }
  void TearDown() override {
    modPlotEvent_Reset();
    Monsters.Redim(0, false);
    Pending_Characters_Init();
    WorldState = WorldStateRecord{};
  }

  // A defined monster kind.
  MonsterDef& Kind(std::int16_t n, const std::string& name) {
    MonsterDef& d = world.MonsterKind(n);
    d.Active = -1;
    d.Name.Assign(name);
    d.Life = 10;
    return d;
  }
  // A live monster of kind n in slot, standing at (x, y, z), carrying the tag.
  int Tagged(std::int16_t slot, std::int16_t n, std::int32_t tag, int x, int y, int z = 0);

  // Writes the source as "<name>.es", starts it and runs one pass: up to its
  // first WAIT, its END or the line budget. The slot it took, 0 when the start failed.
  int Run(const std::string& source, const std::string& name = "TEST") {
    if (!platform::WriteFileAtomic(ProgramPath(name + ".es"), source)) return 0;
    std::vector<int> before = Running();
    if (modPlotEvent_Start(-1, name, 0) == 0) return 0;
    int slot = 0;
    for (int s : Running())
      if (std::find(before.begin(), before.end(), s) == before.end()) slot = s;
    modPlotEvent_Process();
    return slot;
  }

  static std::vector<int> Running() {
    std::vector<int> slots;
    for (int i = 1; i <= ScriptEvents.Upper(); ++i)
      if (ScriptEvents(i).InUse != 0) slots.push_back(i);
    return slots;
  }
  // A global's value; -999 when there is none of that name.
  static std::int32_t Global(const std::string& name) {
    const std::int32_t i = modPlotEvent_Get_Global_Variable_Index(name);
    return i >= 1 ? ScriptGlobals(i).Value : -999;
  }
  // The log lines since the last Clear that begin with the text.
  std::vector<std::string> Logged(std::string_view start) const {
    std::vector<std::string> out;
    for (const std::string& l : world.LogLines())
      if (l.rfind(start, 0) == 0) out.push_back(l);
    return out;
  }
  // The texts a connection was sent since the last Clear.
  std::vector<view_test::Said> Heard(std::int16_t connection) const { return view_test::TextsTo(world, connection); }

  // The live monsters' slots, in slot order.
  static std::vector<int> Monster_Slots() {
    std::vector<int> slots;
    for (int s = 1; s <= Player.Upper(); ++s) {
      const PlayerRecord& p = Player.at(s);
      if (p.InUse != 0 && p.MonsterIndex >= 1 && p.MonsterIndex <= Monsters.Upper()) slots.push_back(s);
    }
    return slots;
  }
  static MonsterRecord& Monster_In(int slot) { return Monsters.at(Player.at(slot).MonsterIndex); }

  SmallWorld world{200};
  FakeClock clock;
  ScriptedRandom random{0.5};
};

inline int ScriptWorldTest::Tagged(std::int16_t slot, std::int16_t n, std::int32_t tag, int x, int y, int z) {
  int m = 1;
  while (m <= Monsters.Upper() && Monsters.at(m).Active != 0) ++m;
  if (m > Monsters.Upper()) Monsters.Grow(kMonstersGrowth);
  PlayerRecord& p = world.Monster(slot, n, x, y, z, MonsterDefs.at(n).Name.Trimmed());
  p.MonsterIndex = static_cast<std::int16_t>(m);
  MonsterRecord& r = Monsters.at(m);
  r = MonsterRecord{};
  r.Active = -1;
  r.MonsterNo = n;
  r.PlayerIndex = slot;
  r.EventId = tag;
  r.HomeX = static_cast<std::int16_t>(x);
  r.HomeY = static_cast<std::int16_t>(y);
  r.HomeZ = static_cast<std::int16_t>(z);
  return m;
}
