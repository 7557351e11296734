/*
 * Drives modPlayer_Temp_Effect through its bands, its place and spell adjustments, its exemptions
 * and its notice rules, reading the texts sent to connection 3. The fixture saves the settings,
 * maps and world temperature, swaps in small 21 by 21 maps and restores everything in TearDown.
 * Ann stands at (5, 5) without clothes.
 */
#include "players/body_temperature.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accounts/entering/entering_test_fixture.h"
#include "core/settings/settings.h"
#include "world/world_maps.h"
#include "world/world_state.h"

namespace {

class BodyTemperatureTest : public EnteringTest {
 protected:
  void SetUp() override {
    EnteringTest::SetUp();
    // The small maps and the terrain settings here must not reach the next test.
    savedSettings_ = Settings;
    savedElevation_ = Elevation_Map;
    savedTerrain_ = Terrain_Map;
    savedTemp_ = WorldState.Temp;
    Elevation_Map.Redim({0, 20}, {0, 20});
    Terrain_Map.Redim({0, 20}, {0, 20});
    PlayerRecord& p = PlayerAt(1);
    p = Character("Ann");
    p.ConnectionIndex = 3;
    p.Xpos = p.Ypos = 5;
    // At elevation 115 the surface term 115 minus elevation is 0, so the felt value equals the
    // world temperature.
    Elevation_Map.at(5, 5) = 115;
  }
  void TearDown() override {
    Settings = savedSettings_;
    Elevation_Map = savedElevation_;
    Terrain_Map = savedTerrain_;
    WorldState.Temp = savedTemp_;
    EnteringTest::TearDown();
  }

 private:
  ServerSettings savedSettings_;
  CheckedGrid<std::uint8_t> savedElevation_;
  CheckedGrid<std::uint8_t> savedTerrain_;
  std::int16_t savedTemp_ = 0;
};

TEST_F(BodyTemperatureTest, FeltTemperatureBands) {
  struct Band {
    std::int16_t world;
    std::int16_t level, loss;
    const char* text;
  };
  // On the surface at elevation 115 without clothes the world's temperature is felt as it is.
  const Band bands[] = {{-1000, -2, 6, "You are very cold!"}, {30, -2, 6, "You are very cold!"},
                        {31, -1, 3, "You are cold."},         {40, -1, 3, "You are cold."},
                        {41, 0, 0, "You are cool."},          {60, 0, 0, "You are comfortable."},
                        {81, 0, 0, "You are warm."},          {91, 1, 1, "You are hot."},
                        {101, 2, 2, "You are very hot."},     {1000, 2, 2, "You are very hot."}};
  // Rows probe both ends of each band, so an off-by-one in a bound moves a row into its
  // neighbour's level.
  for (const Band& b : bands) {
    SCOPED_TRACE(b.world);
    sent.clear();
    WorldState.Temp = b.world;
    modPlayer_Temp_Effect(1, 0);
    EXPECT_EQ(PlayerAt(1).TempLevel, b.level);
    EXPECT_EQ(PlayerAt(1).TempStaminaLoss, b.loss);
    EXPECT_EQ(Texts(3), std::vector<std::string>{b.text});
  }
  sent.clear();
  WorldState.Temp = 1001;  // outside every band: the level stays and the text is empty
  modPlayer_Temp_Effect(1, 0);
  EXPECT_EQ(PlayerAt(1).TempLevel, 2);
  EXPECT_EQ(Texts(3), std::vector<std::string>{""});
}

TEST_F(BodyTemperatureTest, PlaceClothesFireAndCold) {
  WorldState.Temp = 60;
  PlayerRecord& p = PlayerAt(1);
  // The felt value is 60 + (0 + 115 - 145) = 30, the top of the very cold band.
  Elevation_Map.at(5, 5) = 145;
  modPlayer_Temp_Effect(1, 0);
  EXPECT_EQ(p.TempLevel, -2) << "30 degrees up high";
  // Underground ignores elevation: 60 - 10 = 50, the top of the cool band.
  p.Zpos = 1;
  modPlayer_Temp_Effect(1, 0);
  EXPECT_EQ(Texts(3).back(), "You are cool.") << "50 underground";
  p.Cold = 5;
  p.Warmth = 5;
  modPlayer_Temp_Effect(1, 0);
  EXPECT_EQ(Texts(3).back(), "You are cool.") << "fire and frost cancel out";
  p.Zpos = 0;
  // With terrain on the surface, type 2's 95 replaces the world's 60 and elevation no longer
  // counts, which lands in the hot band.
  Settings.USETERRAIN = -1;
  Settings.TerrainTypes.at(2).Temp = 95;
  Terrain_Map.at(5, 5) = 2;
  modPlayer_Temp_Effect(1, 0);
  EXPECT_EQ(p.TempLevel, 1) << "the terrain's own temperature";
}

TEST_F(BodyTemperatureTest, ExemptAndIgnoringPlayers) {
  WorldState.Temp = 60;
  PlayerRecord& p = PlayerAt(1);
  p.Level = 6;
  p.TempLevel = -2;
  // Level 6 falls in the exempt branch under these settings, so even a forced call zeroes the
  // level and sends nothing.
  modPlayer_Temp_Effect(1, -1);
  EXPECT_EQ(p.TempLevel, 0);
  EXPECT_TRUE(Texts(3).empty()) << "protected newcomers feel nothing";
  p.Level = 10;
  // At level 10 the exemption ends. Comfortable is level 0, so ignoring notices silences it unless
  // the call is forced.
  p.IgnoreNotices = -1;
  modPlayer_Temp_Effect_All();
  EXPECT_TRUE(Texts(3).empty()) << "comfort is not news to one who ignores notices";
  modPlayer_Temp_Effect(1, -1);
  EXPECT_EQ(Texts(3), std::vector<std::string>{"You are comfortable."}) << "but is told on request";
  WorldState.Temp = 20;
  sent.clear();
  PlayerAt(150) = PlayerAt(1);  // the hourly pass finds characters in any slot
  modPlayer_Temp_Effect_All();
  // At 20 the level is -2, which reaches even a player ignoring notices. Both slots share
  // connection 3, so two texts arrive.
  EXPECT_EQ(Texts(3).size(), 2u);
}

}  // namespace
