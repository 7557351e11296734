/*
 * Tests the land-gift commands through the shared land fixture: LANDGIVE moving the parcel under
 * the giver to another character, LANDRIGHTS filling, listing and revoking the parcel's eleven
 * rights slots, and EXTRALAND stepping a character's extra parcels. Each test runs a command as
 * connection 1, then checks what each connection was sent, the parcel record, the log and the
 * players' LandClaims counts. LandGiftTest puts the giver on a parcel he owns. LandRightsTest adds
 * twelve known characters with long names, so that a rights list spills into a second message.
 */
#include "guilds/land_gifts.h"

#include <gtest/gtest.h>

#include <functional>

#include "guilds/land_test_fixture.h"

namespace {

// The giver stands on cell (45, 130), parcel (2, 6), which he owns; the
// taker is online on connection 2.
class LandGiftTest : public LandTest {
 protected:
  // Cell (45, 130) lies on parcel (2, 6), since 45 / 20 = 2 and 130 / 20 = 6. The giver's
  // LandClaims starts at 1 to match his one parcel, so the tests can see it fall to 0 on a gift
  // and stay at 1 on a refusal.
  void SetUp() override {
    LandTest::SetUp();
    Walker(1, "Giver", 45, 130).LandClaims = 1;
    Walker(2, "Taker", 5, 5);
    Parcel(2, 6).OwnerUUID = 1;
  }
  // AdminList is a shared setting. Clearing it keeps a staff list set in one test from silencing
  // rights grants in the next.
  void TearDown() override {
    Settings.AdminList.clear();
    LandTest::TearDown();
  }
};

// The owner, the rights and the guild change with the gift, while PkMode, CTF and ReservedBy stay.
// The expected record is therefore a default parcel with owner 2 and those three fields set. The
// giver's count goes from 1 to 0 and the taker's from 0 to 1.
TEST_F(LandGiftTest, TheParcelChangesHandsWithoutRightsOrGuildButKeepsItsRules) {
  Parcel(2, 6).Rights(3) = 9;
  Parcel(2, 6).GuildID = 2;
  Parcel(2, 6).PkMode = 1;
  Parcel(2, 6).CTF = 1;
  Parcel(2, 6).ReservedBy = 4;
  modMisc_Land_Give(1, "/LANDGIVE taker");
  EXPECT_EQ(Coloured(1), (std::vector<Text>{{"You give land parsel (40,120 to 59,139) to Taker", 6}}));
  EXPECT_EQ(Coloured(2), (std::vector<Text>{{"Giver gives you land parsel (40,120 to 59,139)", 6}}));
  LandParcel expected;
  expected.OwnerUUID = 2;
  expected.PkMode = 1;
  expected.CTF = 1;
  expected.ReservedBy = 4;
  EXPECT_EQ(Parcel(2, 6), expected);
  EXPECT_EQ(PlayerAt(1).LandClaims, 0);
  EXPECT_EQ(PlayerAt(2).LandClaims, 1);
}

// Rat is a monster, so a gift to that name must fail the same way as a gift to an unknown name.
TEST_F(LandGiftTest, RefusedGifts) {
  world.Monster(150, 3, 7, 7, 0, "Rat");
  const struct {
    const char* what;
    std::string text;
    std::function<void()> setUp;
    std::vector<std::string> toGiver, toTaker;
  } cases[] = {
      {"not his parcel",
       "/LANDGIVE Taker",
       [] { Parcel(2, 6).OwnerUUID = 7; },
       {"This land parsel (40,120 to 59,139) is not owned by you"},
       {}},
      {"nobody of that name", "/LANDGIVE Nobody", [] {}, {"You fail to give land parsel (40,120 to 59,139)"}, {}},
      {"a monster", "/LANDGIVE Rat", [] {}, {"You fail to give land parsel (40,120 to 59,139)"}, {}},
      {"no name", "/LANDGIVE", [] {}, {"You fail to give land parsel (40,120 to 59,139)"}, {}},
      {"a free slot",
       "/LANDGIVE ",
       [] { PlayerAt(3).Name.Assign(""); },
       {"You fail to give land parsel (40,120 to 59,139)"},
       {}},
      {"below the protection level",
       "/LANDGIVE Taker",
       [] { PlayerAt(2).Level = 5; },
       {"Taker cannot own any land until level 6"},
       {}},
      {"at his allowance",
       "/LANDGIVE Taker",
       [] {
         // Two parcels held elsewhere put the taker at his allowance, so both the giver and the
         // taker are told.
         Parcel(7, 7).OwnerUUID = 2;
         Parcel(8, 8).OwnerUUID = 2;
       },
       {"Taker cannot own anymore land"},
       {"You cannot own anymore land"}},
  };
  // Each case starts again from the giver owning the parcel and the taker at level 6, the level
  // the refusal text names. The case's own change is applied after that. A refused gift must leave
  // the parcel and the giver's count as they were.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Parcel(2, 6).OwnerUUID = 1;
    PlayerAt(2).Level = 6;
    c.setUp();
    const LandParcel before = Parcel(2, 6);
    modMisc_Land_Give(1, c.text);
    EXPECT_EQ(Said(1), c.toGiver);
    EXPECT_EQ(Said(2), c.toTaker);
    EXPECT_EQ(Parcel(2, 6), before);
    EXPECT_EQ(PlayerAt(1).LandClaims, 1);
  }
  // The at-allowance case runs last, so the taker's count here is the recount made while that gift
  // was refused.
  EXPECT_EQ(PlayerAt(2).LandClaims, 2) << "the receiver at his allowance was recounted";
}

// Rights() runs LANDRIGHTS as connection 1 and returns the lines that connection was told.
class LandRightsTest : public LandGiftTest {
 protected:
  void SetUp() override {
    LandGiftTest::SetUp();
    // UUIDs 20 to 31 make twelve characters, one more than the eleven rights slots, and each has
    // its own account.
    for (int uuid = 20; uuid <= 31; ++uuid) Known(uuid, Friend(uuid), "ACCT" + std::to_string(uuid));
  }
  // Names of 19 characters, so that a list of eleven passes 180 characters.
  static std::string Friend(int uuid) { return "Longfellow Friend" + std::to_string(uuid); }
  // The replies echo the given name upper-cased, so the expected strings are built from this form.
  static std::string FRIEND(int uuid) { return "LONGFELLOW FRIEND" + std::to_string(uuid); }
  std::vector<std::string> Rights(const std::string& text) {
    modMisc_Land_Rights(1, text);
    return Said(1);
  }
};

// Eleven grants fill slots 0 through 10 in order, and the twelfth grant is refused.
TEST_F(LandRightsTest, ElevenSlotsThoughTheRefusalSaysTen) {
  for (int uuid = 20; uuid <= 30; ++uuid) {
    EXPECT_EQ(Rights("/LANDRIGHTS " + Friend(uuid)),
              std::vector<std::string>{"You give land parsel (40,120 to 59,139) rights to " + FRIEND(uuid)});
  }
  for (int slot = 0; slot <= 10; ++slot) EXPECT_EQ(Parcel(2, 6).Rights(slot), 20 + slot);
  EXPECT_EQ(Rights("/LANDRIGHTS " + Friend(31)),
            std::vector<std::string>{"Failed: You have no space left (10 MAX) or player not found"});

  // The heading (49 characters) and seven names of 21 pass 180: that text
  // goes out, and the other four follow in a second.
  std::string first = "The following have rights to 40,120 to 59,139 : ", second;
  // Each name is 19 characters plus two spaces, 21 in all. The heading and six names make 49 + 126
  // = 175, which does not pass 180. A seventh name makes 196, so the first message ends after the
  // seventh name.
  for (int uuid = 20; uuid <= 26; ++uuid) first += Friend(uuid) + "  ";
  for (int uuid = 27; uuid <= 30; ++uuid) second += Friend(uuid) + "  ";
  EXPECT_EQ(Rights("/LANDRIGHTS"), (std::vector<std::string>{first, second}));

  // Revoking UUID 25 empties slot 5. The next grant fills that slot instead of being refused,
  // because it takes the first empty slot.
  EXPECT_EQ(Rights("/LANDRIGHTS " + Friend(25)), std::vector<std::string>{"You revoke rights from " + FRIEND(25)});
  EXPECT_EQ(Parcel(2, 6).Rights(5), 0);
  EXPECT_EQ(Rights("/LANDRIGHTS " + Friend(31)),
            std::vector<std::string>{"You give land parsel (40,120 to 59,139) rights to " + FRIEND(31)});
  EXPECT_EQ(Parcel(2, 6).Rights(5), 31) << "the first empty slot";
}

// For an ordinary owner, "*" is refused with the same message as a full list. A top administrator
// may grant it even on a guild parcel he does not own. When the list is shown, "*" comes first.
TEST_F(LandRightsTest, EveryoneIsATopAdministratorsStarAndDeletedHoldersGo) {
  EXPECT_EQ(Rights("/LANDRIGHTS *"),
            std::vector<std::string>{"Failed: You have no space left (10 MAX) or player not found"});
  PlayerAt(1).UltraAdmin = -1;
  Parcel(2, 6).OwnerUUID = 7;  // a top administrator manages any parcel
  Parcel(2, 6).GuildID = 2;
  EXPECT_EQ(Rights("/LANDRIGHTS *"), std::vector<std::string>{"You give land parsel (40,120 to 59,139) rights to *"});
  Parcel(2, 6).Rights(4) = 21;
  Parcel(2, 6).Rights(6) = 22;
  // Deleted -1 marks a deleted directory entry. The listing leaves that holder out and empties
  // slot 6.
  PlayerDirectory.at(22).Deleted = -1;
  EXPECT_EQ(Rights("/LANDRIGHTS"),
            std::vector<std::string>{"The following have rights to 40,120 to 59,139 : *  " + Friend(21) + "  "});
  EXPECT_EQ(Parcel(2, 6).Rights(6), 0);
  EXPECT_EQ(Rights("/LANDRIGHTS *"), std::vector<std::string>{"You revoke rights from *"});
  EXPECT_EQ(Parcel(2, 6).Rights(0), 0);
}

// The cases in order: a parcel he does not own, a guild parcel, a staff account (silently given
// nothing), a name held by several entries, and a rights slot outside the directory.
TEST_F(LandRightsTest, RefusalsAndQuietOnes) {
  Parcel(2, 6).OwnerUUID = 7;
  EXPECT_EQ(Rights("/LANDRIGHTS " + Friend(20)),
            std::vector<std::string>{"This land parsel (40,120 to 59,139) is not owned by you"});
  Parcel(2, 6).OwnerUUID = 1;
  Parcel(2, 6).GuildID = 2;
  EXPECT_EQ(Rights("/LANDRIGHTS " + Friend(20)),
            std::vector<std::string>{
                "This land parsel (40,120 to 59,139) is owned by a guild and cannot be rights given out"});
  Parcel(2, 6).GuildID = 0;

  Settings.AdminList = {"ACCT20"};
  EXPECT_TRUE(Rights("/LANDRIGHTS " + Friend(20)).empty()) << "staff get no rights, and nothing is said";
  EXPECT_EQ(Parcel(2, 6).Rights(0), 0);

  Known(40, "Twin", "ACCT40");
  Known(41, "Twin", "ACCT41");
  Known(42, "Twin", "ACCT42", true);
  EXPECT_EQ(Rights("/LANDRIGHTS twin"),
            std::vector<std::string>{"You give land parsel (40,120 to 59,139) rights to TWIN"});
  // Of the three Twins, 42 is deleted, so the last living entry of that name, 41, is chosen over
  // 40.
  EXPECT_EQ(Parcel(2, 6).Rights(0), 41) << "the last living entry of the name";

  // UUID 999 lies past the directory's end. The listing stops, says nothing, and logs only its
  // fixed error name.
  Parcel(2, 6).Rights(9) = 999;
  EXPECT_TRUE(Rights("/LANDRIGHTS").empty());
  EXPECT_EQ(world.LogLines(), std::vector<std::string>{"Error_modMisc_Land_Rights"});
}

// UltraAdmin -1 makes the caller a top administrator. Starting from 0, each call steps the value
// 1, 2, 0, 1, and both sides are told in colour 18.
TEST_F(LandGiftTest, ExtraLandStepsRoundInCream) {
  PlayerAt(1).UltraAdmin = -1;
  for (int value : {1, 2, 0, 1}) {
    modMisc_Extra_Land(1, "/EXTRALAND taker");
    EXPECT_EQ(Coloured(1), (std::vector<Text>{{"TAKER extra land = " + std::to_string(value), 18}}));
    EXPECT_EQ(Coloured(2), (std::vector<Text>{{"Extra land = " + std::to_string(value), 18}}));
  }
  modMisc_Extra_Land(1, "/EXTRALAND Nobody");
  EXPECT_EQ(Coloured(1), (std::vector<Text>{{"Not found : NOBODY", 18}}));
}

}  // namespace
