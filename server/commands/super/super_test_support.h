// A super administrator's commands as his interpreter takes them, in a small
// world; what each command said, logged and left in the stand-ins' trace.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "commands/dispatcher/interpreters.h"
#include "core/connections/client_record.h"
#include "core/settings/settings.h"
#include "moderation/deity_karma.h"
#include "monsters/monster_test_support.h"
#include "players/player_record.h"
#include "testkit/scripted_random.h"
#include "world/view/view_test_support.h"
#include "world/world_maps.h"
#include "world/world_state.h"

// A super administrator who is also an ultra administrator (so he holds the
// edit right everywhere), Rook of account Rookery, at (40, 40) of an 80-cell
// map with the simulation layers.
class SuperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Settings.SIMRULES = -1;
    Settings.MAXELEVATION = 200;
    modWorld_Redim_Maps();
    for (std::uint8_t& e : Elevation_Map.Cells()) e = 100;
    PlayerRecord& p = world.Character(1, 1, kX, kY, 0, "Rook");
    p.SuperAdmin = p.UltraAdmin = -1;
    ClientAt(1).ClientName.Assign("Rookery");
    world.Clear();
    stubs.Take();
  }
  void TearDown() override { WorldState = WorldStateRecord{}; }

  PlayerRecord& Me() { return PlayerAt(1); }
  // Super administrator alone: the edit right only where the land allows it.
  void Super_Only() { Me().UltraAdmin = 0; }

  struct Run {
    bool taken = false;
    std::vector<view_test::Said> said;  // to connection 1
    std::vector<std::string> notes;     // the administrators' note lines logged
    std::vector<std::string> log;
    std::vector<std::string> stubs;
    std::size_t sent = 0;  // messages of any kind to connection 1
    bool Said_Text(const std::string& text) const {
      return std::any_of(said.begin(), said.end(), [&](const view_test::Said& s) { return s.text == text; });
    }
    bool Log_Has(const std::string& text) const {
      return std::any_of(log.begin(), log.end(),
                         [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }
    bool Stubbed(const std::string& name) const { return std::find(stubs.begin(), stubs.end(), name) != stubs.end(); }
  };
  Run Super(const std::string& text) {
    Run r;
    r.taken = modMisc_Super_Admin_Text_Command(1, text);
    r.said = view_test::TextsTo(world, 1);
    r.log = world.LogLines();
    for (const std::string& l : r.log) {
      if (l.rfind("@@ NOTE: ", 0) == 0 || l.rfind("@@ ADMIN_NOTE: ", 0) == 0) r.notes.push_back(l);
    }
    r.stubs = stubs.Take();
    world.Clear();
    return r;
  }
  std::string Placed_Note(const std::string& prefix, const std::string& text) {
    return prefix + text + " :: by Rookery at (" + std::to_string(Me().Xpos) + ", " + std::to_string(Me().Ypos) + ")";
  }

  static constexpr int kX = 40;
  static constexpr int kY = 40;
  SmallWorld world{80};
  StubCalls stubs;
  // Commands that draw (caves, forests, streams) draw from the test's script.
  ScriptedRandom random{0.5};
};
