/*
 * Tests the zone texts with a walker who steps from (19, 5) in parcel (0, 0) to (20, 5) in parcel
 * (1, 0). Each row sets the PK mode or faction of both parcels, then reads the texts back with
 * TextsTo as text and colour pairs. The world is 80 cells wide, so parcel (1, 0) lies within it.
 */
#include "world/view/zone_messages.h"

#include <gtest/gtest.h>

#include "guilds/land_parcels.h"
#include "modes/factions.h"
#include "players/player_record.h"
#include "world/view/view_test_support.h"
#include "world/world_maps.h"

using namespace view_test;

namespace {

// Parcels are 20 cells wide: the walker steps from parcel (0, 0) to parcel (1, 0).
class ZoneMessageTest : public ViewTest {
 public:
  ZoneMessageTest() : ViewTest(80) {}
  void SetUp() override {
    // Only OldXpos changes, so the step crosses a single parcel border.
    PlayerRecord& p = world.Character(1, 1, 20, 5, 0, "Walker");
    p.OldXpos = 19;
  }
  static LandParcel& From() { return Land_Owner_Map.at(0, 0); }
  static LandParcel& To() { return Land_Owner_Map.at(1, 0); }
};

// The last row moves from Forced to the unknown mode 5, which matches no text.
TEST_F(ZoneMessageTest, EnteringLandOfAnotherPkMode) {
  const struct {
    int from, to;
    std::vector<Said> told;
  } table[] = {
      {0, 0, {}},
      {0, -1, {Told("You have entered a Safe PK zone.", 14)}},
      {0, 1, {Told("You have entered a Forced PK zone.", 4)}},
      {-1, 0, {Told("You have entered a Normal PK zone.", 17)}},
      {1, 5, {}},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(testing::Message() << row.from << " -> " << row.to);
    world.Clear();
    From().PkMode = static_cast<std::int16_t>(row.from);
    To().PkMode = static_cast<std::int16_t>(row.to);
    modWorld_PK_Change_Message(1);
    EXPECT_EQ(TextsTo(world, 1), row.told);
  }
}

TEST_F(ZoneMessageTest, AnEqualizedZoneEqualizesAndLeavingItUndoesThat) {
  PlayerRecord& p = PlayerAt(1);
  // Defines item 5, so the equalizing step can move the weapon into the pack.
  world.Definition(5);
  p.Weapon.ItemID = 5;
  p.Weapon.Quantity = 1;
  To().PkMode = 2;
  modWorld_PK_Change_Message(1);
  EXPECT_EQ(p.Equalized, -1);
  EXPECT_EQ(p.Weapon.ItemID, 0) << "the weapon goes into the pack";
  EXPECT_EQ(p.Inventory.at(1).ItemID, 5);
  EXPECT_EQ(TextsTo(world, 1), std::vector<Said>{Told("You have entered an Equalized PK zone.", 4)});

  world.Clear();
  // The same step is reused, and swapping the modes turns it into leaving the Equalized zone.
  From().PkMode = 2;
  To().PkMode = 0;
  modWorld_PK_Change_Message(1);
  EXPECT_EQ(p.Equalized, 0);
  EXPECT_EQ(p.Weapon.ItemID, 0) << "and is not given back";
  EXPECT_EQ(p.Inventory.at(1).ItemID, 5);
  EXPECT_EQ(TextsTo(world, 1), std::vector<Said>{Told("You have entered a Normal PK zone.", 17)});
}

TEST_F(ZoneMessageTest, FactionLand) {
  Factions.Redim(3, false);
  // The padding is trimmed, so the texts read Red Hand.
  Factions.at(2).Name.Assign(" Red Hand ");
  Factions.at(3).Name.Assign("Blue");
  const struct {
    const char* what;
    int own, from, to;
    std::vector<Said> told;
  } table[] = {
      {"no faction onto faction land", 0, 0, 2, {Told("You have entered Faction Red Hand's land!", 4)}},
      {"no faction off faction land", 0, 2, 0, {Told("You have left Faction Red Hand's land!", 17)}},
      {"a member comes home",
       2,
       3,
       2,
       {Told("You have left Faction Blue's land!", 17), Told("You have entered your Faction's land.", 14)}},
      {"a member leaves home", 2, 2, 0, {Told("You have left your Faction's land.", 17)}},
      {"a member between his own parcels", 2, 2, 2, {}},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.what);
    world.Clear();
    PlayerAt(1).FactionID = static_cast<std::int16_t>(row.own);
    From().FactionID = row.from;
    To().FactionID = row.to;
    modWorld_Faction_Change_Message(1);
    EXPECT_EQ(TextsTo(world, 1), row.told);
  }
}

TEST_F(ZoneMessageTest, MonstersGetNoFactionTextsAndAMissingFactionIsAnError) {
  // Faction 9 lies beyond the three the table sizes, so its name lookup fails.
  To().FactionID = 9;
  PlayerAt(1).MonsterNo = 4;
  modWorld_Faction_Change_Message(1);
  EXPECT_TRUE(world.sent.empty());
  PlayerAt(1).MonsterNo = 0;
  // The lookup fails before any text is sent, so only the log line shows it.
  modWorld_Faction_Change_Message(1);
  EXPECT_TRUE(world.sent.empty());
  EXPECT_EQ(world.LogLines(),
            std::vector<std::string>{"Error_modWorld_Faction_Change_Message : Subscript out of range"});
}

TEST_F(ZoneMessageTest, APositionOffTheParcelsIsAnError) {
  // x 200 gives parcel column 10, which no parcel covers in this world, so the guard logs and
  // sends nothing.
  PlayerAt(1).Xpos = 200;
  modWorld_PK_Change_Message(1);
  EXPECT_EQ(world.LogLines(), std::vector<std::string>{"Error_modWorld_PK_Change_Message : Subscript out of range"});
}

}  // namespace
