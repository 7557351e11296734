/*
 * Checks the status message byte by byte, and the three percentage functions. The fixture fills
 * slot 5 with a connected character on connection 9. Each case changes one field, sends, reads
 * that field back at its offset and restores the slot. The log lines confirm that clamped values
 * raise no error while a zero maximum does.
 */
#include "players/player_status.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "players/player_record.h"
#include "players/players_test_fixture.h"

namespace {

class PlayerStatusTest : public PlayersTest {
 protected:
  void SetUp() override {
    PlayersTest::SetUp();
    Settings_Init();
    modPlayer_Init_Slots(200);
    PlayerRecord& p = PlayerAt(5);
    p.InUse = -1;
    p.ConnectionIndex = 9;
    p.Name.Assign("Vera");
    p.Life = 35;
    p.MaxLife = 120;
    p.Stamina = 50;
    p.MaxStamina = 60;
    p.Mana = 7;
    p.MaxMana = 8;
    p.Level = 3;
    p.Vitae = 1.0f;
  }
  void TearDown() override {
    // The deity test changes DEITYRULES; resetting the settings here keeps that change out of
    // later tests.
    Settings_Init();
    PlayersTest::TearDown();
  }
  // The one status message sent, to connection 9.
  std::vector<std::uint8_t> Sent() {
    EXPECT_EQ(sent.size(), 1u);
    // A wrong message count still returns 71 zero bytes, so the indexing that follows stays in
    // bounds while the failure is recorded.
    if (sent.size() != 1) return std::vector<std::uint8_t>(71, 0);
    EXPECT_EQ(sent[0].first, 9);
    EXPECT_EQ(sent[0].second.size(), 71u);
    EXPECT_EQ(sent[0].second[0], 27);
    return sent[0].second;
  }
  // Numeric fields hold one decimal digit per byte, most significant first, so bytes 0,0,3,5 read
  // as 35.
  static std::int64_t Digits(const std::vector<std::uint8_t>& m, int at, int n) {
    std::int64_t v = 0;
    for (int i = 0; i < n; ++i) v = v * 10 + m[static_cast<std::size_t>(at + i)];
    return v;
  }
};

TEST_F(PlayerStatusTest, TheStatusMessageAsTheClientReadsIt) {
  modPlayer_Send_Stats(5);
  const std::vector<std::uint8_t> m = Sent();
  // LIFE 35 and max LIFE 120, four digits each, directly after the first byte.
  EXPECT_EQ(std::vector<std::uint8_t>(m.begin() + 1, m.begin() + 9), (std::vector<std::uint8_t>{0, 0, 3, 5, 0, 1, 2, 0}));
  // Vitae 1.0 scaled by 100.
  EXPECT_EQ(m[56], 100);
}

TEST_F(PlayerStatusTest, FieldsFromTheSlot) {
  struct Case {
    const char* what;
    std::function<void(PlayerRecord&)> set;
    int at, width;  // width 1: a byte
    std::int64_t expected;
  } cases[] = {
      {"vitae 0.375", [](PlayerRecord& p) { p.Vitae = 0.375f; }, 56, 1, 38},
      {"vitae 0.125", [](PlayerRecord& p) { p.Vitae = 0.125f; }, 56, 1, 12},
      {"vitae beyond a byte", [](PlayerRecord& p) { p.Vitae = 3.0f; }, 56, 1, 255},
      {"poison beyond a byte", [](PlayerRecord& p) { p.Poison = 300; }, 70, 1, 255},
      {"negative poison", [](PlayerRecord& p) { p.Poison = -4; }, 70, 1, 0},
      {"negative life", [](PlayerRecord& p) { p.Life = -12; }, 1, 4, 0},
      {"negative stamina", [](PlayerRecord& p) { p.Stamina = -3; }, 9, 4, 0},
      {"life beyond four digits", [](PlayerRecord& p) { p.MaxLife = 12000; }, 5, 4, 9999},
      {"total experience past nine digits", [](PlayerRecord& p) { p.TotalExp = 999999999 + 6; }, 17, 9, 6},
      {"earned experience", [](PlayerRecord& p) { p.EarnedExp = 4321; }, 26, 9, 4321},
      {"next level", [](PlayerRecord& p) { p.NextLevel = 77; }, 47, 9, 77},
      {"vitae experience", [](PlayerRecord& p) { p.VitaeExp = 555; }, 60, 9, 555},
  };
  for (const Case& c : cases) {
    // The copy puts the fixture's values back after each case, so the cases stay independent of
    // each other.
    const PlayerRecord saved = PlayerAt(5);
    c.set(PlayerAt(5));
    sent.clear();
    modPlayer_Send_Stats(5);
    const std::vector<std::uint8_t> m = Sent();
    const std::int64_t got = c.width == 1 ? m[static_cast<std::size_t>(c.at)] : Digits(m, c.at, c.width);
    EXPECT_EQ(got, c.expected) << c.what;
    PlayerAt(5) = saved;
  }
  // Clamping is silent: no case logs an error.
  EXPECT_TRUE(LogLines().empty());
}

TEST_F(PlayerStatusTest, ADeityUnderDeityRulesSeesKarmaForMana) {
  struct Case {
    std::int16_t rules;
    std::int32_t karma;
    std::int64_t mana, maxMana;
  } cases[] = {{-1, 12000, 9999, 9999}, {-1, 0, 0, 1}, {-1, -50, 0, 1}, {-1, 321, 321, 321}, {0, 12000, 7, 8}};
  // Rules of -1 turn the karma display on: karma 12000 is held at 9999, and 0 or -50 show 0 of 1.
  // With rules at 0 the ordinary 7 of 8 is sent even for a deity.
  for (const Case& c : cases) {
    Settings.DEITYRULES = c.rules;
    PlayerAt(5).Deity = -1;
    PlayerAt(5).Karma = c.karma;
    sent.clear();
    modPlayer_Send_Stats(5);
    const std::vector<std::uint8_t> m = Sent();
    EXPECT_EQ(Digits(m, 35, 4), c.mana) << c.karma;
    EXPECT_EQ(Digits(m, 39, 4), c.maxMana) << c.karma;
  }
}

TEST_F(PlayerStatusTest, AMonsterGetsNoStatusMessage) {
  PlayerAt(5).ConnectionIndex = NoConnection;
  modPlayer_Send_Stats(5);
  EXPECT_TRUE(sent.empty());
  // Slot 4000 lies past the 200 slots made in SetUp, so the lookup fails before the name or the
  // stage is set, and the line shows them empty and 0.
  modPlayer_Send_Stats(4000);
  EXPECT_EQ(LogLines(), std::vector<std::string>{"Error: modPlayer_Send_Stats : Subscript out of range :  : stage=0"});
}

TEST_F(PlayerStatusTest, Percentages) {
  struct Case {
    std::int16_t value, maximum, percent;
  } cases[] = {{1, 1000, 1}, {0, 100, 0}, {-5, 100, 0}, {150, 100, 150}, {50, 200, 25}, {1, 8, 12}, {3, 8, 38}};
  // 1 of 1000 is raised to 1, 150 of 100 stays above 100, and 1 and 3 of 8 (12.5 and 37.5) round
  // to the even 12 and 38.
  for (const Case& c : cases) {
    PlayerRecord& p = PlayerAt(5);
    p.Life = p.Stamina = p.Mana = c.value;
    p.MaxLife = p.MaxStamina = p.MaxMana = c.maximum;
    EXPECT_EQ(modPLayer_Life_Percent(5), c.percent) << c.value << "/" << c.maximum;
    EXPECT_EQ(modPLayer_Stamina_Percent(5), c.percent);
    EXPECT_EQ(modPLayer_Mana_Percent(5), c.percent);
  }
  EXPECT_TRUE(LogLines().empty());

  PlayerRecord& p = PlayerAt(5);
  p.Life = p.Stamina = p.Mana = 5;
  // Zero maxima make every function fall back to 0. The LIFE guard writes only its fixed line,
  // while the other two append the error's description.
  p.MaxLife = p.MaxStamina = p.MaxMana = 0;
  EXPECT_EQ(modPLayer_Life_Percent(5), 0);
  EXPECT_EQ(modPLayer_Stamina_Percent(5), 0);
  EXPECT_EQ(modPLayer_Mana_Percent(5), 0);
  EXPECT_EQ(LogLines(), (std::vector<std::string>{"Error_modPLayer_Life_Percent",
                                                  "Error_modPLayer_Stamina_Percent : Division by zero",
                                                  "Error_modPLayer_Mana_Percent : Division by zero"}));
}

}  // namespace
