/*
 * Checks the rest refresh end to end. The fixture defines a bed with a rest gain of 40 under the
 * hero at (50, 50), drops life, stamina and mana to 1, and dates the last login three game hours
 * back. Each test then runs the finder, the refresh or world entry, and compares the renewals, the
 * bars and the texts sent.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accounts/entering/slot_binding.h"
#include "combat/combat_test_fixture.h"
#include "items/carried_items.h"
#include "items/item_pool.h"
#include "items/map/map_items.h"
#include "world/world_state.h"

using view_test::Said;
using view_test::Told;

namespace {

constexpr std::int16_t kBed = 40, kRock = 41;

class RestGainTest : public CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    // The trailing space in this name does not reach the renewal text, because the refresh trims
    // it.
    Def(kBed, "Bed ", ItemClassNormal).RestGain = 40;
    Def(kRock, "Rock", ItemClassNormal);
    bed = world.Item(kBed, 50, 50);
    Hero().Life = Hero().Stamina = Hero().Mana = 1;
    Hero().MaxLife = 30;
    Hero().MaxStamina = 60;
    Hero().MaxMana = 20;
    Away(3);
  }
  // The character left that many game hours ago.
  static void Away(int hours) {
    WorldState.Year = 3;
    WorldState.Month = 2;
    WorldState.Day = 1;
    WorldState.Hour = 0;
    Hero().LastOnlineYear = 3;
    Hero().LastOnlineMonth = 2;
    Hero().LastOnlineDay = 1;
    // The date matches the world's and the hour is negative, so the last login lies that many
    // hours before the world's hour 0.
    Hero().LastOnlineHour = static_cast<std::int16_t>(-hours);
  }
  // Life, stamina and mana renewals as (amount, passes), then the three bars.
  static std::vector<int> Renewed() {
    const PlayerRecord& p = Hero();
    return {p.LifeRenewal, p.LifeRenewalTime, p.StaminaRenewal, p.StaminaRenewalTime, p.ManaRenewal,
            p.ManaRenewalTime, p.Life, p.Stamina, p.Mana};
  }
  std::int32_t bed = 0;
};

TEST_F(RestGainTest, ARestItemUnderTheCharacterIsFound) {
  EXPECT_EQ(modItem_On_Rest_Gain_Item(kHero), bed);
  Items.at(bed).ItemID = kRock;
  EXPECT_EQ(modItem_On_Rest_Gain_Item(kHero), 0);
  Hero().Xpos = 51;
  EXPECT_EQ(modItem_On_Rest_Gain_Item(kHero), 0);
}

// Gain 40 with no running renewals: life gets 40 / 2 = 20, stamina and mana get 40, each for 0 + 3
// passes, and every bar is filled to its maximum.
TEST_F(RestGainTest, ThreeHoursOnABedOfForty) {
  modItem_Check_Rest_Gain(kHero);
  EXPECT_EQ(Renewed(), (std::vector<int>{20, 3, 40, 3, 40, 3, 30, 60, 20}));
  EXPECT_EQ(Texts(), std::vector<Said>{Told("The Bed has renewed you.", 18)});
}

TEST_F(RestGainTest, RunningRenewalsAreAveragedHalvesToEven) {
  Hero().LifeRenewal = 10;
  Hero().LifeRenewalTime = 4;
  Hero().ManaRenewal = 5;
  Hero().StaminaRenewal = 3;
  modItem_Check_Rest_Gain(kHero);
  EXPECT_EQ(Renewed(), (std::vector<int>{15, 7, 22, 3, 22, 3, 30, 60, 20}))
      << "(20 + 10) / 2, 22.5 and 21.5 both to 22";
}

// Both 200 + 300 and 0 + 300 stop at 255.
TEST_F(RestGainTest, PassesStopAt255) {
  Hero().ManaRenewalTime = 200;
  Away(300);
  modItem_Check_Rest_Gain(kHero);
  EXPECT_EQ(Hero().LifeRenewalTime, 255);
  EXPECT_EQ(Hero().ManaRenewalTime, 255);
}

TEST_F(RestGainTest, NothingWithinTheHourOrWithoutTheBed) {
  // Zero hours away ends the refresh before any change; at x 52 no item lies under the hero, so
  // the bars stay at 1.
  Away(0);
  modItem_Check_Rest_Gain(kHero);
  Away(5);
  Hero().Xpos = 52;
  modItem_Check_Rest_Gain(kHero);
  EXPECT_EQ(Renewed(), (std::vector<int>{0, 0, 0, 0, 0, 0, 1, 1, 1}));
  EXPECT_TRUE(Texts().empty());
}

TEST_F(RestGainTest, EnteringRewardsAReturnFromTheBedButNeverAnAdministrator) {
  const PlayerRecord stored = Hero();
  for (const bool admin : {true, false}) {
    PlayerRecord record = stored;
    record.Admin = admin ? -1 : 0;
    // A stored record with RestExit set makes entry clear the flag and run the refresh, which only
    // the non-administrator receives.
    record.RestExit = -1;
    Player.at(kHero) = BlankPlayer;
    const std::int16_t slot = modPlayer_World_Add_Player(1, record);
    ASSERT_GT(slot, 0);
    EXPECT_EQ(PlayerAt(slot).RestExit, 0);
    EXPECT_EQ(PlayerAt(slot).ManaRenewal, admin ? 0 : 40) << (admin ? "administrator" : "player");
    Player.at(slot) = BlankPlayer;
  }
}

}  // namespace
