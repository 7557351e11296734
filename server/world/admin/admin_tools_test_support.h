// A small world with one administrator, Rook, on connection 1 and slot 1 at
// (20, 20) on flat ground (elevation 100) of a 60-cell map, who types his
// commands as a client would, through the dispatcher.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "commands/dispatcher/text_command.h"
#include "core/settings/settings.h"
#include "players/player_record.h"
#include "testkit/scripted_random.h"
#include "testkit/small_world.h"
#include "world/world_maps.h"
#include "world/world_state.h"

class AdminToolsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Settings.MAXELEVATION = 200;
    for (std::uint8_t& e : Elevation_Map.Cells()) e = 100;
    PlayerRecord& p = world.Character(1, 1, kX, kY, 0, "Rook");
    p.SuperAdmin = p.UltraAdmin = -1;
    world.Clear();
  }
  void TearDown() override { WorldState = WorldStateRecord{}; }

  PlayerRecord& Admin() { return PlayerAt(1); }
  // An administrator of the super level only, who may edit everywhere.
  void Super_Only() {
    Admin().UltraAdmin = 0;
    Settings.ALLOWSUPERALLRIGHTS = -1;
  }
  void Type(std::string text) { modMisc_Text_Command(1, text); }

  // The plain texts sent to connection 1 since the last call; the log is cleared too.
  std::vector<std::string> Replies() {
    std::vector<std::string> texts;
    for (const SentMessage& m : world.sent) {
      if (m.connection != 1 || m.bytes.empty()) continue;
      if (std::all_of(m.bytes.begin(), m.bytes.end(), [](std::uint8_t b) { return b >= 32 && b < 127; }))
        texts.emplace_back(m.bytes.begin(), m.bytes.end());
    }
    world.Clear();
    return texts;
  }
  bool Logged(const std::string& text) const {
    const std::vector<std::string> lines = world.LogLines();
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
  }
  static long Ground() {
    long sum = 0;
    for (std::uint8_t e : Elevation_Map.Cells()) sum += e;
    return sum;
  }

  static constexpr int kX = 20;
  static constexpr int kY = 20;
  SmallWorld world{60};
  ScriptedRandom random{0.5};
};
