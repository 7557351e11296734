/*
 * Tests the parcel list, the clean pass, the account count, the owner report and the freeing of
 * one character's land. The player stands on parcel (2, 6). The directory holds an alternate
 * character of his account (8) and a deleted character of another account (9). Slot 2 of the guild
 * table is "Builders" and slot 3 of the faction table is "Red Hand". Results are read from what
 * connection 1 was sent, the log, the parcel records and LandClaims.
 */
#include "guilds/land_lists.h"

#include <gtest/gtest.h>

#include "guilds/guild_records.h"
#include "guilds/land_test_fixture.h"
#include "modes/factions.h"

namespace {

// The player stands on cell (45, 130), parcel (2, 6). UUID 8 is another
// character of his account, 9 a deleted character of another account; UUID
// 999 lies past the directory's end.
class LandListTest : public LandTest {
 protected:
  void SetUp() override {
    LandTest::SetUp();
    Walker(1, "Lander", 45, 130);
    Known(8, "Alt", " acct1 ");
    Known(9, "Ghost", "ACCT9", true);
    guild.Redim(2, false);
    guild.at(2).Name.Assign("Builders");
    Factions.Redim(3, false);
    Factions.at(3).Name.Assign("Red Hand");
  }
  void TearDown() override {
    // Re-dimensioning the guild table to 0 keeps Builders from carrying into other tests.
    guild.Redim(0, false);
    LandTest::TearDown();
  }
};

// With nothing owned, the total and the default allowance of 2 are still shown, and LandClaims is
// corrected from 5 to 0.
TEST_F(LandListTest, AListOfNothingStillCountsAndShowsTheAllowance) {
  PlayerAt(1).LandClaims = 5;
  modMisc_Land_List(1, false);
  EXPECT_EQ(Coloured(1), (std::vector<Text>{
                             {"You own:", 6},
                             {"You have a total of 0 land parsels owned and may claim up to 2", 6},
                         }));
  EXPECT_EQ(PlayerAt(1).LandClaims, 0);
}

// Column order puts (1, 4) before (3, 1) before (5, 5). The guild parcel counts here, and UUID 8's
// parcel does not. The allowance is 2 + 1 + 1 = 4. With the level rule on and no perks it becomes
// 6.
TEST_F(LandListTest, TheListGoesColumnByColumnAndIncludesGuildParcels) {
  Parcel(3, 1).OwnerUUID = 1;
  Parcel(1, 4).OwnerUUID = 1;
  Parcel(5, 5).OwnerUUID = 1;
  Parcel(5, 5).GuildID = 2;
  Parcel(6, 6).OwnerUUID = 8;
  PlayerAt(1).Perks = -1;
  PlayerAt(1).ExtraLand = 1;
  modMisc_Land_List(1, false);
  EXPECT_EQ(Said(1), (std::vector<std::string>{"You own:", "20,80 to 39,99", "60,20 to 79,39", "100,100 to 119,119",
                                               "You have a total of 3 land parsels owned and may claim up to 4"}));
  EXPECT_EQ(PlayerAt(1).LandClaims, 3);
  Settings.USELEVELFORMAXLANDCLAIM = -1;
  PlayerAt(1).Perks = 0;
  modMisc_Land_List(1, false);
  EXPECT_EQ(Said(1).back(), "You have a total of 3 land parsels owned and may claim up to 6");
}

// The count is (0, 0) plus the alternate's two parcels, 3. The guild parcel, the other account's
// parcel and the negative owner are left out. As a top administrator the player counts only (0,
// 0).
TEST_F(LandListTest, TheCountTakesTheAccountsOtherCharactersButNeverGuildLand) {
  Parcel(0, 0).OwnerUUID = 1;
  Parcel(0, 1).OwnerUUID = 1;
  Parcel(0, 1).GuildID = 2;
  Parcel(4, 0).OwnerUUID = 8;
  Parcel(4, 1).OwnerUUID = 8;
  Parcel(5, 0).OwnerUUID = 9;  // another account
  Parcel(6, 0).OwnerUUID = -1;
  EXPECT_EQ(modMisc_Land_Total(1, 1), 3);
  PlayerAt(1).UltraAdmin = -1;
  EXPECT_EQ(modMisc_Land_Total(1, 1), 1) << "a top administrator's count is his own land";
  EXPECT_TRUE(world.LogLines().empty());

  PlayerAt(1).UltraAdmin = 0;
  Parcel(1, 0).OwnerUUID = 999;
  // The 999 parcel is logged once and not counted, so the total stays 3.
  EXPECT_EQ(modMisc_Land_Total(1, 1), 3) << "an owner past the directory is logged and passed over";
  EXPECT_EQ(world.LogLines(),
            std::vector<std::string>{"Error_modMisc_Land_Total : Subscript out of range : OwnerUUID = 999"});
}

// Deleted UUID 9's character-held parcels (2, 2) and (7, 1) are freed in column order. Its guild
// parcel, the living alternate's parcel and the 999 parcel are kept. The 999 parcel is logged at
// stage 2.
TEST_F(LandListTest, TheCleanPassFreesDeletedCharactersLandButNotGuildLand) {
  Parcel(1, 1).OwnerUUID = 999;
  Parcel(2, 2).OwnerUUID = 9;
  Parcel(2, 2).PkMode = 1;
  Parcel(2, 2).Rights(0) = 1;
  Parcel(3, 3).OwnerUUID = 9;
  Parcel(3, 3).GuildID = 2;
  Parcel(4, 4).OwnerUUID = 8;
  Parcel(7, 1).OwnerUUID = 9;
  modMisc_Land_List(1, true);
  EXPECT_EQ(Said(1), (std::vector<std::string>{"Freed Land (2, 2) from Ghost", "Freed Land (7, 1) from Ghost"}));
  EXPECT_EQ(world.LogLines(), (std::vector<std::string>{
                                  "Error_modMisc_Land_List : Subscript out of range, stage=2: "
                                  "Land_Owner_Map(i, j).OwnerUUID = 999",
                                  "LANDNOTE: Freed Land (2, 2) from Ghost",
                                  "LANDNOTE: Freed Land (7, 1) from Ghost",
                              }));
  EXPECT_EQ(Parcel(2, 2), LandParcel{});
  EXPECT_EQ(Parcel(7, 1), LandParcel{});
  EXPECT_EQ(Parcel(3, 3).OwnerUUID, 9);
  EXPECT_EQ(Parcel(4, 4).OwnerUUID, 8);
  EXPECT_EQ(Parcel(1, 1).OwnerUUID, 999);

  // A deletion cleans with nobody to tell.
  world.Clear();
  Parcel(5, 5).OwnerUUID = 9;
  // Connection 30000 is the deletion path: nothing is sent, but the LANDNOTE line is still logged.
  modMisc_Land_List(30000, true);
  EXPECT_TRUE(world.sent.empty());
  EXPECT_TRUE(Logged("LANDNOTE: Freed Land (5, 5) from Ghost"));
}

// The rows follow the order of precedence. Guild 300 names no guild, so that row falls through to
// the owner. An owner of -3 reads as unclaimed, like 0.
TEST_F(LandListTest, WhoOwnsTheParcelUnderTheCharacter) {
  const struct {
    std::int32_t owner, guild, faction;
    bool factions;
    const char* reply;
  } table[] = {
      {8, 2, 3, true, "This land parsel (40,120 to 59,139) is owned by faction Red Hand"},
      {8, 2, 3, false, "This land parsel (40,120 to 59,139) is owned by guild Builders"},
      {8, 300, 3, false, "This land parsel (40,120 to 59,139) is owned by Alt"},
      {-1, 0, 0, true, "This land parsel (40,120 to 59,139) is owned by PLOT"},
      {0, 0, 0, false, "This land parsel (40,120 to 59,139) is un-claimed"},
      {-3, 0, 0, false, "This land parsel (40,120 to 59,139) is un-claimed"},
      {8, 0, 3, false, "This land parsel (40,120 to 59,139) is owned by Alt"},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.reply);
    Settings.FACTIONRULES = row.factions ? -1 : 0;
    Parcel(2, 6).OwnerUUID = row.owner;
    Parcel(2, 6).GuildID = row.guild;
    Parcel(2, 6).FactionID = row.faction;
    modMisc_Land_Owner(1);
    EXPECT_EQ(Coloured(1), (std::vector<Text>{{row.reply, 6}}));
  }
  Parcel(2, 6) = LandParcel{};
  // Owner 999 is past the directory, so the lookup fails, the guard logs its fixed name, and
  // nothing is said.
  Parcel(2, 6).OwnerUUID = 999;
  modMisc_Land_Owner(1);
  EXPECT_TRUE(Said(1).empty());
  EXPECT_EQ(world.LogLines(), std::vector<std::string>{"Error_modMisc_Land_Owner"});
}

// Both of UUID 8's parcels are freed, the guild parcel (3, 0) included. The deleted Ghost is not
// found. An empty name gives "Player  NOT found" with two spaces, and Ghost's parcel is untouched.
TEST_F(LandListTest, FreeingOneCharactersLand) {
  Parcel(1, 1).OwnerUUID = 8;
  Parcel(1, 1).CTF = 1;
  Parcel(3, 0).OwnerUUID = 8;
  Parcel(3, 0).GuildID = 2;
  Parcel(4, 0).OwnerUUID = 9;
  modMisc_Free_Players_Land(1, "/FREEPLAYERSLAND alt");
  EXPECT_EQ(Coloured(1), (std::vector<Text>{{"Freeing land...", 6},
                                            {"20,20 to 39,39 has been freed", 6},
                                            {"60,0 to 79,19 has been freed", 6},
                                            {"Done freeing land", 6}}));
  EXPECT_EQ(Parcel(1, 1), LandParcel{});
  EXPECT_EQ(Parcel(3, 0), LandParcel{});
  modMisc_Free_Players_Land(1, "/FREEPLAYERSLAND Ghost");
  EXPECT_EQ(Said(1), std::vector<std::string>{"Player GHOST NOT found"}) << "a deleted character is not looked up";
  modMisc_Free_Players_Land(1, "/FREEPLAYERSLAND");
  EXPECT_EQ(Said(1), std::vector<std::string>{"Player  NOT found"});
  EXPECT_EQ(Parcel(4, 0).OwnerUUID, 9);
  EXPECT_TRUE(world.LogLines().empty());
}

}  // namespace
