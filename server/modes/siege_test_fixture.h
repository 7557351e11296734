// The world of the siege tests: a map of 200 cells with the siege point at
// (100, 100, 0), fresh siege slots and schedule, the host clock at noon and
// scripted draws. Characters are put in with Online (slot = connection =
// UUID, name in the directory too).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/connections/client_record.h"
#include "core/settings/settings.h"
#include "modes/sieges.h"
#include "monsters/monster_defs.h"
#include "monsters/monster_record.h"
#include "npcs/traders.h"
#include "players/player_record.h"
#include "players/store/player_directory.h"
#include "testkit/fake_clock.h"
#include "testkit/scripted_random.h"
#include "testkit/small_world.h"
#include "world/view/view_test_support.h"
#include "world/world_state.h"

// Each siege test starts from an empty siege table, a zeroed schedule and no character activation,
// and gets back the WorldState it began with when it ends.
class SiegeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Saved before anything is cleared, so that TearDown can put back the exact WorldState the
    // test found.
    saved_ = WorldState;
    Clear_Schedule();
    modMonster_Init_Monsters();
    modWar_Init();
    Settings.PLAYERACTIVATION = 0;
    // The siege point is set after Clear_Schedule because that call zeroes WarSpotX, WarSpotY and
    // WarSpotZ along with the schedule.
    WorldState.WarSpotX = 100;
    WorldState.WarSpotY = 100;
    WorldState.WarSpotZ = 0;
    world.Clear();
  }
  void TearDown() override {
    // Empties the monster table and the trader list, then empties the siege slots again, so
    // nothing a test spawned or started reaches the next test.
    Monsters.Redim(0, false);
    modMonster_Forget_Traders();
    modWar_Init();
    Settings.PLAYERACTIVATION = 0;
    WorldState = saved_;
  }

  // Zeroes the siege number counter, the rotation counter and the hour, started mark and level
  // range of all four schedule slots. A test must set a slot's hour before that slot can start.
  static void Clear_Schedule() {
    WorldStateRecord& w = WorldState;
    w.NextSiegeID = 0;
    w.SiegeHourCounter = 0;
    for (std::int16_t* f : {&w.WarTime1, &w.WarTime2, &w.WarTime3, &w.WarTime4, &w.WarStarted1, &w.WarStarted2,
                            &w.WarStarted3, &w.WarStarted4, &w.WarLevelMin1, &w.WarLevelMin2, &w.WarLevelMin3,
                            &w.WarLevelMin4, &w.WarLevelMax1, &w.WarLevelMax2, &w.WarLevelMax3, &w.WarLevelMax4,
                            &w.WarSpotX, &w.WarSpotY, &w.WarSpotZ, &w.WarResX, &w.WarResY, &w.WarResZ}) {
      *f = 0;
    }
  }

  // Marks the name in the directory and blanks the live record before placing the character. Each
  // character stands at x = 50 + slot, y 50, so two characters never share a cell.
  PlayerRecord& Online(std::int16_t slot, const std::string& name, int level = 20) {
    DirectoryEntry& e = PlayerDirectory.at(slot);
    e.InUse = -1;
    e.Deleted = 0;
    e.Name.Assign(name);
    e.Level = static_cast<std::int16_t>(level);
    Player.at(slot) = BlankPlayer;
    PlayerRecord& p = world.Character(slot, slot, 50 + slot, 50, 0, name);
    p.Level = static_cast<std::int16_t>(level);
    return p;
  }
  // Every kind made here has 10 life.
  MonsterDef& Kind(std::int16_t n, const std::string& name, int level) {
    MonsterDef& d = world.MonsterKind(n);
    d.Active = -1;
    d.Name.Assign(name);
    d.Level = static_cast<std::int16_t>(level);
    d.Life = 10;
    return d;
  }
  // Texts connection c was sent since the last Clear.
  std::vector<view_test::Said> To(std::int16_t c) const { return view_test::TextsTo(world, c); }
  std::vector<std::string> Texts(std::int16_t c) const {
    std::vector<std::string> out;
    for (const auto& s : To(c)) out.push_back(s.text);
    return out;
  }
  // Needs a whole log line to match; Logged_Part also accepts a line that only contains the text.
  bool Logged(const std::string& text) const {
    const auto lines = world.LogLines();
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l == text; });
  }
  bool Logged_Part(const std::string& text) const {
    const auto lines = world.LogLines();
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
  }
  // Live monsters of an owner code.
  static int Alive(std::int32_t owner) {
    int n = 0;
    // Monster slots are counted from 1. A siege's monsters carry its owner code in SiegeIndex, so
    // Alive(-1) counts the monsters of schedule slot 1.
    for (int m = 1; m <= Monsters.Upper(); ++m) {
      if (Monsters.at(m).Active != 0 && Monsters.at(m).SiegeIndex == owner) ++n;
    }
    return n;
  }
  static SiegeRecord& Slot(int s) { return Sieges.at(s); }

  SmallWorld world{200};
  FakeClock clock{FakeClock::Noon()};
  // With 0.5 as the default draw, a rotating range comes out as 20 to 40, because 0.5 × 100 = 50
  // lies in the 26..50 band.
  ScriptedRandom draws{0.5};

 private:
  WorldStateRecord saved_;
};
