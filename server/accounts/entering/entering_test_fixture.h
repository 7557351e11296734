// Test fixture of entering the world in-process: a clock set by the test,
// fresh settings (the defaults of world.ini), connections, slots, directory
// and skills, and the texts sent to a connection read back in order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/connections/client_record.h"
#include "core/settings/settings.h"
#include "core/time/game_time.h"
#include "modes/sieges.h"
#include "players/player_record.h"
#include "players/players_test_fixture.h"
#include "players/skills/skill_defs.h"
#include "players/store/player_directory.h"
#include "testkit/fake_clock.h"
#include "world/world_state.h"

class EnteringTest : public PlayersTest {
 protected:
  void SetUp() override {
    PlayersTest::SetUp();
    GetTime_Start();
    Settings_Init();
    Settings_Apply_Defaults(Settings);
    Settings.MAPSIZE = 1001;
    Clients_Init();
    modWorld_Init_State();
    modPlayer_Init_Slots(200);
    modPlayer_Reset_Skills();
    PlayerDirectory.Redim(20, false);
    Sieges.Redim(kSiegeSlots, false);
  }
  void TearDown() override {
    Settings_Init();
    Clients_Init();
    modPlayer_Reset_Skills();
    PlayersTest::TearDown();
  }

  // A stored character of the account, with the directory entry its UUID needs.
  static PlayerRecord Character(const std::string& name, std::int32_t uuid = 1) {
    PlayerRecord p;
    p.InUse = -1;
    p.Name.Assign(name);
    p.ClientName.Assign("ACCOUNT");
    p.UUID = uuid;
    p.Level = 10;
    p.NextLevel = 1000;
    p.Vitae = 1.0f;
    p.Life = p.MaxLife = 30;
    p.Stamina = p.MaxStamina = 60;
    p.Mana = p.MaxMana = 20;
    p.Strength = p.Dexterity = p.Quickness = p.Intelligence = p.Wisdom = 20;
    p.Xpos = p.ResXpos = 300;
    p.Ypos = p.ResYpos = 300;
    PlayerDirectory.at(uuid).InUse = -1;
    return p;
  }
  // The account's connection 3 in character selection.
  static std::int16_t Connection(const std::string& account = "ACCOUNT") {
    ClientRecord& c = ClientAt(3);
    c.ClientName.Assign(account);
    c.ClientState = ClientLoggedOn;
    return 3;
  }

  // The texts sent to the connection, in order: a header, then the text's
  // bytes unless the header gives the length 0.
  std::vector<std::string> Texts(std::int16_t connection) const {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < sent.size(); ++i) {
      const auto& [to, bytes] = sent[i];
      if (to != connection || bytes.size() != 6 || bytes[0] != 41) continue;
      if (bytes[4] == 0 || i + 1 == sent.size()) {
        out.emplace_back();
        continue;
      }
      out.emplace_back(sent[i + 1].second.begin(), sent[i + 1].second.end());
      ++i;
    }
    return out;
  }

  FakeClock clock;
};
