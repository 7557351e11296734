/*
 * Tests the Super administrator's parcel flags on the parcel he stands in, parcel (2, 6). Each
 * toggle replies with the parcel's area and its new value. It also covers how old byte values are
 * read and how the PK mode steps round, both on one parcel and across a 10 by 10 block.
 */
#include "guilds/land_flags.h"

#include <gtest/gtest.h>

#include "guilds/land_test_fixture.h"

namespace {

// The administrator stands on cell (45, 130), parcel (2, 6).
class LandFlagsTest : public LandTest {
 protected:
  void SetUp() override {
    LandTest::SetUp();
    Walker(1, "Warden", 45, 130).SuperAdmin = -1;
  }
};

TEST_F(LandFlagsTest, EachToggleRepliesWithTheAreaAndTheNewValue) {
  const struct {
    void (*command)(std::int16_t);
    const char* first;
    const char* second;
  } table[] = {
      {modMisc_Land_No_Warp, "40,120 to 59,139 No Warp = True", "40,120 to 59,139 No Warp = False"},
      {modMisc_Land_CTF, "40,120 to 59,139 CTF = 1", "40,120 to 59,139 CTF = 0"},
      {modMisc_Land_Explode, "40,120 to 59,139 NoExplodeDamage = 1", "40,120 to 59,139 NoExplodeDamage = 0"},
      {modMisc_Land_Item_Decay, "40,120 to 59,139 No Item Decay = True", "40,120 to 59,139 No Item Decay = False"},
  };
  // The parcel belongs to another character, which shows that the flags change regardless of
  // ownership and leave the owner and rights alone.
  Parcel(2, 6).OwnerUUID = 7;
  Parcel(2, 6).Rights(0) = 8;
  for (const auto& row : table) {
    SCOPED_TRACE(row.first);
    row.command(1);
    // The first reply of each toggle is sent in colour 6.
    EXPECT_EQ(Coloured(1), (std::vector<Text>{{row.first, 6}}));
    EXPECT_NE(Parcel(2, 6), LandParcel{});
    row.command(1);
    EXPECT_EQ(Said(1), std::vector<std::string>{row.second});
  }
  LandParcel fresh;
  fresh.OwnerUUID = 7;
  fresh.Rights(0) = 8;
  // Each flag was toggled twice, so the parcel matches a fresh one with only the owner and rights
  // set.
  EXPECT_EQ(Parcel(2, 6), fresh) << "two toggles give the parcel back as it was; owner and rights untouched";
}

TEST_F(LandFlagsTest, OldFileValuesOfTheByteFlagsCountAsOff) {
  // Only the exact "on" value counts as on. CTF 7 and NoExplodeDamage 255 read as off and become
  // 1, while NoWarp 1 reads as off and becomes ~1 = -2.
  Parcel(2, 6).CTF = 7;
  Parcel(2, 6).NoExplodeDamage = 255;
  Parcel(2, 6).NoWarp = 1;
  modMisc_Land_CTF(1);
  modMisc_Land_Explode(1);
  modMisc_Land_No_Warp(1);
  EXPECT_EQ(Said(1), (std::vector<std::string>{"40,120 to 59,139 CTF = 1", "40,120 to 59,139 NoExplodeDamage = 1",
                                               "40,120 to 59,139 No Warp = True"}));
  EXPECT_EQ(Parcel(2, 6).NoWarp, -2) << "the 16-bit flag is inverted bit by bit";
}

TEST_F(LandFlagsTest, ThePkModeStepsRound) {
  // Starting from mode 0, each step gives 1 (PK), 2 (EQUALIZE), -1 (NO PK) and then 0 (NORMAL)
  // again.
  for (const char* mode : {"PK", "EQUALIZE", "NO PK", "NORMAL"}) {
    modMisc_Land_No_PK(1, "/LANDNOPK");
    EXPECT_EQ(Said(1), std::vector<std::string>{std::string("Land set to: ") + mode});
  }
  EXPECT_EQ(Parcel(2, 6).PkMode, 0);
  // A mode of -5 steps to -4 and has no name in the reply.
  Parcel(2, 6).PkMode = -5;
  modMisc_Land_No_PK(1, "/LANDNOPK");
  EXPECT_EQ(Said(1), std::vector<std::string>{"Land set to: "}) << "a mode no command writes has no name";
  EXPECT_EQ(Parcel(2, 6).PkMode, -4);
}

TEST_F(LandFlagsTest, ThePkModeSpreadsOverTheBlock) {
  PlayerAt(1).Xpos = 5;
  PlayerAt(1).Ypos = 5;
  // With ALL, the parcel underfoot steps from 1 to 2, and that value is written to every parcel of
  // the block, whatever mode each had before.
  Parcel(0, 0).PkMode = 1;
  Parcel(3, 7).PkMode = -1;
  Parcel(9, 9).PkMode = 1;
  modMisc_Land_No_PK(1, "/LANDNOPK ALL");
  EXPECT_EQ(Said(1), std::vector<std::string>{"You set the area ALL to EQUALIZE"});
  for (const LandParcel& parcel : Land_Owner_Map.Cells()) EXPECT_EQ(parcel.PkMode, 2);

  // From parcel row 5 the block reaches past the last row: the visited parcels keep the mode.
  PlayerAt(1).Ypos = 105;
  // Parcel (0, 5) steps from 2 to -1. Only rows 5..9 of column 0 get that mode before row 10
  // fails, and no reply is sent.
  modMisc_Land_No_PK(1, "/LANDNOPK ALL");
  EXPECT_TRUE(Said(1).empty());
  EXPECT_EQ(world.LogLines(), std::vector<std::string>{"Error_modMisc_Land_No_PK : Subscript out of range"});
  int noPk = 0;
  for (const LandParcel& parcel : Land_Owner_Map.Cells()) noPk += parcel.PkMode == -1;
  EXPECT_EQ(noPk, 5);
  EXPECT_EQ(Parcel(0, 9).PkMode, -1);
  EXPECT_EQ(Parcel(1, 5).PkMode, 2);
}

}  // namespace
