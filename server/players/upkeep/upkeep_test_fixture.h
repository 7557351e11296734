// Fixture of the upkeep pass: a small world with the settings' defaults, the
// clock and the random draws set by the test, and a fresh pass counter.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/settings/settings.h"
#include "core/time/events.h"
#include "core/time/game_time.h"
#include "platform/console_model.h"
#include "players/player_record.h"
#include "players/player_upkeep.h"
#include "testkit/fake_clock.h"
#include "testkit/scripted_random.h"
#include "testkit/small_world.h"
#include "world/view/view_test_support.h"
#include "world/world_state.h"

class UpkeepTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Settings_Apply_Defaults(Settings);
    Settings.MAPSIZE = 200;
    platform::Console_Init();
    modWorld_Init_State();
    modEvent_Init();
    modPlayer_Init_Upkeep();
    GetTime_Start();
    clock.Advance(1000);
  }
  void TearDown() override {
    modPlayer_Init_Upkeep();
    modEvent_Init();
    modWorld_Init_State();
  }

  // A character in the world, fed and rested, who moved just now.
  PlayerRecord& Walker(std::int16_t slot, const std::string& name = "Walker") {
    PlayerRecord& p = world.Character(slot, slot, 20 + slot, 20, 0, name);
    p.InWorld = -1;
    p.Food = 100;
    p.StaminaRegen = 6;
    p.LastMoveTime = p.LastActionTime = GetTime();
    return p;
  }
  PlayerRecord& Beast(std::int16_t slot, std::int16_t monsterNo = 9) {
    PlayerRecord& p = world.Monster(slot, monsterNo, 20 + slot % 100, 30);
    p.InWorld = -1;
    return p;
  }
  void Pass() { modPlayer_Process_Players(); }
  void Passes(int n) {
    for (int i = 0; i < n; ++i) Pass();
  }
  std::vector<view_test::Said> TextsTo(std::int16_t connection) const { return view_test::TextsTo(world, connection); }
  static view_test::Said Told(const std::string& text, int colour) { return view_test::Told(text, colour); }

  SmallWorld world{200};
  FakeClock clock;
  ScriptedRandom random{0.5};
};
