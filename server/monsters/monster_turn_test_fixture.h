// Test fixture of a monster's turn (steps, homing, targets, attacks): a
// 60-cell world whose clock and draws the test sets, live monsters put in by
// hand, and the trace of the stand-ins they call.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "core/time/game_time.h"
#include "items/defs/item_defs.h"
#include "monsters/monster_defs.h"
#include "monsters/monster_record.h"
#include "monsters/monster_test_support.h"
#include "players/player_record.h"
#include "testkit/fake_clock.h"
#include "testkit/scripted_random.h"
#include "testkit/small_world.h"
#include "world/world_maps.h"

class MonsterTurnTest : public ::testing::Test {
 protected:
  static constexpr std::int16_t kKind = 3;  // the definition of the monsters put in

  explicit MonsterTurnTest(std::int16_t mapSize = 60) : world(mapSize) {}
  void SetUp() override {
    GetTime_Start();
    clock.Advance(100);
    modMonster_Reset_Load_Globals();
    modMonster_Init_Monsters();
    Def().Active = -1;
  }
  void TearDown() override { Monsters.Redim(0, false); }

  static MonsterDef& Def(std::int16_t no = kKind) {
    if (MonsterDefs.Upper() < no) MonsterDefs.Redim(no, true);
    return MonsterDefs.at(no);
  }

  // Live monster m of definition no in slot, standing at (x, y) with its home there.
  std::int16_t Add(std::int16_t m, std::int16_t slot, int x, int y, std::int16_t no = kKind) {
    Def(no).Active = -1;
    PlayerRecord& p = world.Monster(slot, no, x, y);
    p.InWorld = -1;
    p.MonsterIndex = m;
    if (Monsters.Upper() < m) Monsters.Redim(m, true);
    MonsterRecord& r = Monsters.at(m);
    r.Active = -1;
    r.MonsterNo = no;
    r.PlayerIndex = slot;
    r.HomeX = static_cast<std::int16_t>(x);
    r.HomeY = static_cast<std::int16_t>(y);
    return m;
  }
  // Someone who only stands in the way.
  void Block(std::int16_t slot, int x, int y) { world.Monster(slot, 9, x, y, 0, "Post"); }
  // A wall of that item number on the cell.
  std::int32_t Wall(int x, int y, std::int16_t id = 40) {
    world.Definition(id).BlockMovement = -1;
    return world.Item(id, x, y);
  }

  static PlayerRecord& Slot(std::int16_t slot) { return PlayerAt(slot); }
  static bool At(std::int16_t slot, int x, int y) { return Slot(slot).Xpos == x && Slot(slot).Ypos == y; }
  bool Logged(const std::string& line) const {
    const auto lines = world.LogLines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }

  FakeClock clock;
  SmallWorld world;
  ScriptedRandom random;
  StubCalls stubs;
};
