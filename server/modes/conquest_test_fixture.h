// The world of the conquest tests: a map of 200 cells under CONQUEST with
// five team names and flags, the base rooms dug out, a fresh round state and
// shop, the clock at noon and scripted draws. Characters are put in with
// Online (slot = connection = UUID).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "core/settings/settings.h"
#include "core/time/events.h"
#include "core/time/game_time.h"
#include "items/defs/item_defs.h"
#include "items/item_pool.h"
#include "items/map/map_items.h"
#include "modes/conquest.h"
#include "modes/conquest_game.h"
#include "modes/conquest_shop.h"
#include "players/player_record.h"
#include "players/store/pending_characters.h"
#include "players/store/player_directory.h"
#include "testkit/fake_clock.h"
#include "testkit/scripted_random.h"
#include "testkit/small_world.h"
#include "world/view/view_test_support.h"
#include "world/world_maps.h"
#include "world/world_state.h"

class ConquestTest : public ::testing::Test {
 public:
  // The flags of the tests: the neutral one and each team's ten stages.
  static constexpr std::int16_t kNeutral = 901;
  static constexpr std::int16_t kFlag[5] = {901, 910, 920, 930, 940};

  void SetUp() override {
    saved_ = WorldState;
    GetTime_Start();
    WorldState.ConquestGame = 7;
    WorldState.ConquestNextTeam = 1;
    modEvent_Init();
    Pending_Characters_Init();
    for (int t = 0; t <= 4; ++t) ConquestTeamEliminated[t] = 0;
    Conquest_Game_Over = 0;
    modConquest_Init();
    Settings.CONQUEST = -1;
    Settings.TeamNames = {"NOBODY", "RED", "BLUE", "GREEN", "GOLD"};
    for (int t = 0; t <= 4; ++t) Settings.TeamFlags[static_cast<std::size_t>(t)] = kFlag[t];
    Dig_Bases();
    world.Clear();
  }
  void TearDown() override {
    WorldState = saved_;
    for (int t = 0; t <= 4; ++t) ConquestTeamEliminated[t] = 0;
    Conquest_Game_Over = 0;
    modEvent_Init();
    Pending_Characters_Init();
  }

  static void Dig_Bases() {
    for (const ConquestCell& b : kConquestBases) {
      for (int i = 0; i <= 10; ++i) {
        for (int j = 0; j <= 10; ++j) Grass_Map(b.x + i, b.y + j, 1) = 118;
      }
    }
  }

  // A character of the current round in the team, standing on the surface.
  PlayerRecord& Online(std::int16_t slot, const std::string& name, std::int16_t team, int x = 60, int y = 60,
                       int z = 0, std::int16_t connection = 0) {
    PlayerRecord& p = world.Character(connection != 0 ? connection : slot, slot, x, y, z, name);
    p.ConquestTeam = team;
    p.ConquestGame = WorldState.ConquestGame;
    return p;
  }
  // A flag definition of the stage chain: Data1, Data2 and Data3 as given.
  ItemDef& Stage(std::int16_t d, std::int16_t data1, std::int16_t data2, std::int16_t team) {
    ItemDef& def = world.Definition(d);
    def.Name.Assign("Flag " + std::to_string(d));
    def.Data1 = data1;
    def.Data2 = data2;
    def.Data3 = team;
    return def;
  }
  // A flag of definition d lying at (x, y) on the surface, with its stage data.
  std::int32_t Flag(std::int16_t d, int x, int y) {
    const std::int32_t i = world.Item(d, x, y, 0);
    const ItemDef& def = ItemDefs.at(d);
    Items.at(i).Data1 = def.Data1;
    Items.at(i).Data2 = def.Data2;
    Items.at(i).Data3 = def.Data3;
    return i;
  }
  static std::int16_t Item_At(int x, int y, int z) {
    const std::int32_t i = MapItems(x, y, z);
    return i > 0 ? Items.at(i).ItemID : 0;
  }

  std::vector<view_test::Said> Texts(std::int16_t c) const { return view_test::TextsTo(world, c); }
  bool Logged(const std::string& text) const {
    const auto lines = world.LogLines();
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l == text; });
  }
  int Logged_Starting(const std::string& text) const {
    const auto lines = world.LogLines();
    return static_cast<int>(
        std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(text, 0) == 0; }));
  }

  SmallWorld world{200};
  FakeClock clock{FakeClock::Noon()};
  // Reset by a test whose world creation needs the real generator.
  std::optional<ScriptedRandom> draws{std::in_place, std::initializer_list<double>{0.5}};

 private:
  WorldStateRecord saved_;
};
