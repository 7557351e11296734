/*
 * Tests for the thrall bonds: the bitch.dat image and its reading at start-up, claims and their
 * refusals, table growth, take-over, release, listing, freedom and the daily experience pass. Each
 * test starts from a ten-slot blank table with Ash, Bea and Cid online and Ash's kill of Bea
 * recorded. Checks read the table, the player and directory records, and the texts each connection
 * was sent.
 */
#include "modes/thralls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/byte_image.h"
#include "core/settings/settings.h"
#include "platform/data_folder.h"
#include "players/player_record.h"
#include "players/store/player_directory.h"
#include "testkit/small_world.h"
#include "world/view/view_test_support.h"

namespace {

using view_test::Said;
using view_test::Told;

// Three characters in the world (slot = connection = UUID): the killer Ash,
// the victim Bea and a third, Cid, who owns nobody yet. Ash has recently
// killed Bea.
class ThrallTest : public ::testing::Test {
 protected:
  static constexpr std::int16_t kAsh = 1, kBea = 2, kCid = 3;

  void SetUp() override {
    // Any nonzero value turns the rules on; Start_Request only refuses when it is 0.
    Settings.BITCH = -1;
    Settings.XPFACTOR = 1;
    // These are the same two steps as the module's own fresh table, so no bond left by an earlier
    // test survives into this one.
    Thralls.Redim(0, false);
    Thralls.Redim(kThrallsMinimum, false);
    Online(kAsh, "Ash");
    Online(kBea, "Bea");
    Online(kCid, "Cid");
    Killed(kBea, kAsh);
    world.Clear();
  }
  // Leaves the table at its ten-slot minimum for whatever runs next.
  void TearDown() override { Thralls.Redim(kThrallsMinimum, false); }

  PlayerRecord& Online(std::int16_t slot, const std::string& name) {
    Stored(slot, name);
    return world.Character(slot, slot, 10 + slot, 10, 0, name);
  }
  // InUse -1 with Deleted untouched makes the entry a living character for Find_Living and keeps
  // Gone from treating it as deleted.
  static DirectoryEntry& Stored(std::int32_t uuid, const std::string& name, int level = 1) {
    DirectoryEntry& e = PlayerDirectory.at(uuid);
    e.InUse = -1;
    e.Name.Assign(name);
    e.Level = static_cast<std::int16_t>(level);
    return e;
  }
  // The killer goes into the first empty place of the victim's twenty; with all twenty taken
  // nothing is recorded.
  static void Killed(std::int32_t victim, std::int32_t killer) {
    DirectoryEntry& e = PlayerDirectory.at(victim);
    for (int i = 1; i <= 20; ++i) {
      if (e.KilledBy(i) == 0) {
        e.KilledBy(i) = killer;
        return;
      }
    }
  }
  // Sets the table slot directly; the thrall's player record is not touched, so tests that need it
  // set ThrallOwnerUUID and ThrallBond themselves.
  static ThrallRecord& Bond(int slot, std::int32_t thrall, std::int32_t owner) {
    ThrallRecord& r = Thralls.at(slot);
    r.InUse = -1;
    r.ThrallUUID = thrall;
    r.OwnerUUID = owner;
    return r;
  }
  std::vector<Said> To(std::int16_t c) const { return view_test::TextsTo(world, c); }
  static std::string Path() { return platform::DataPath(kThrallFile); }
  static void Write(const std::vector<std::uint8_t>& bytes) {
    std::ofstream(Path(), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  // The prefix includes the dot, so bitch.dat itself is never listed, only files moved aside next
  // to it.
  static std::vector<std::string> Aside() {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(platform::DataPath(""))) {
      const std::string n = e.path().filename().string();
      if (n.rfind(std::string(kThrallFile) + ".", 0) == 0) out.push_back(n);
    }
    return out;
  }
  // True when every slot from one index to the other, both included, is unused.
  static bool Free(int from, int to) {
    for (int i = from; i <= to; ++i) {
      if (Thralls.at(i).InUse != 0) return false;
    }
    return true;
  }

  SmallWorld world;
};

TEST_F(ThrallTest, FileHoldsTheBoundAndEveryBondFieldByField) {
  ThrallRecord& r = Bond(1, 0x01020304, 7);
  r.TotalXP = 300;
  r.LastXP = 128;
  const std::vector<std::uint8_t> image = Thralls_Image();
  // 4 bytes of upper bound plus ten records of 119 bytes each: 4 + 10 * 119 = 1194.
  ASSERT_EQ(image.size(), 1194u);
  EXPECT_EQ(std::vector<std::uint8_t>(image.begin(), image.begin() + 4), (std::vector<std::uint8_t>{0x0A, 0, 0, 0}));
  ByteReader in(std::span<const std::uint8_t>(image).subspan(4));
  EXPECT_EQ(in.I16(), -1);
  EXPECT_EQ(in.I32(), 0x01020304);
  EXPECT_EQ(in.I32(), 7);
  EXPECT_EQ(in.I32(), 300);
  EXPECT_EQ(in.I32(), 128);
  // A record is 2 + 4 * 4 = 18 bytes of fields followed by the 101 reserved bytes, which must all
  // be zero.
  for (int i = 0; i < 101; ++i) EXPECT_EQ(image[4 + 18 + i], 0) << i;

  Write(image);
  // Empties the table, so the values checked after modBitch_Init can only have come from the file.
  Thralls.Redim(0, false);
  modBitch_Init();
  ASSERT_EQ(Thralls.Upper(), 10);
  EXPECT_EQ(Thralls.at(1).ThrallUUID, 0x01020304);
  EXPECT_EQ(Thralls.at(1).TotalXP, 300);
  EXPECT_EQ(Thralls_Image(), image);
  EXPECT_TRUE(Aside().empty());
}

TEST_F(ThrallTest, DamagedFileGoesAsideAndTheTableStartsBlank) {
  // Builds a file announcing a bound and holding that many zeroed records, then lengthens or
  // shortens it by extra bytes.
  auto with = [](std::int32_t bound, std::size_t records, int extra = 0) {
    ByteWriter out;
    out.I32(bound);
    out.Zeros(records * kThrallRecordSize);
    std::vector<std::uint8_t> bytes = out.Take();
    bytes.resize(static_cast<std::size_t>(static_cast<int>(bytes.size()) + extra));
    // A nonzero InUse in slot 1 would show up as a bond if a damaged file were ever read.
    if (records > 0) bytes[4] = 0xFF;  // a bond in slot 1 that must not be read
    return bytes;
  };
  const struct {
    const char* what;
    std::vector<std::uint8_t> bytes;
  } cases[] = {
      {"bound below ten", with(5, 5)},
      {"one byte short", with(10, 10, -1)},
      {"one byte over", with(10, 10, 1)},
      {"shorter than its bound", {0x07, 0, 0}},
      {"negative bound", with(-1, 0)},
  };
  for (const auto& c : cases) {
    Write(c.bytes);
    // A bond placed before each start-up; Free(1, 10) then proves that modBitch_Init blanked the
    // table.
    Bond(3, 2, 1);
    modBitch_Init();
    EXPECT_EQ(Thralls.Upper(), 10) << c.what;
    EXPECT_TRUE(Free(1, 10)) << c.what;
    EXPECT_FALSE(std::filesystem::exists(Path())) << c.what;
    ASSERT_EQ(Aside().size(), 1u) << c.what;
    // Removes the moved file, so every case can expect exactly one.
    std::filesystem::remove(platform::DataPath(Aside()[0]));
  }
  // Missing and empty files are a fresh start, not damage.
  modBitch_Init();
  // The loop removed every moved file and modBitch_Init left no bitch.dat in place, so the call
  // above saw no file at all; this one sees an empty one.
  Write({});
  modBitch_Init();
  EXPECT_EQ(Thralls.Upper(), 10);
  EXPECT_TRUE(Aside().empty());
}

TEST_F(ThrallTest, ClaimTellsBothAndMarksTheOnlineThrall) {
  // Typed_Name drops the first ten characters, "/BITCHADD ", and trims and uppercases the rest to
  // BEA, which the owner's reply echoes; Bea's message uses Ash's stored name instead.
  modBitch_Add(kAsh, "/BITCHADD   bea  ");
  EXPECT_EQ(To(kAsh), (std::vector<Said>{Told("BEA is now your bitch", 14)}));
  EXPECT_EQ(To(kBea), (std::vector<Said>{Told("You are now Ash's bitch!", 4)}));
  EXPECT_EQ(Thralls.at(1).InUse, -1);
  EXPECT_EQ(Thralls.at(1).ThrallUUID, kBea);
  EXPECT_EQ(Thralls.at(1).OwnerUUID, kAsh);
  EXPECT_EQ(PlayerAt(kBea).ThrallOwnerUUID, kAsh);
  EXPECT_EQ(PlayerAt(kBea).ThrallBond, 1);
  std::int32_t bond = 99;
  EXPECT_EQ(modBitch_Get_Owner(kBea, bond), kAsh);
  EXPECT_EQ(bond, 1);
  bond = 99;
  EXPECT_EQ(modBitch_Get_Owner(kCid, bond), 0);
  // With no bond found, the bond argument keeps the 99 it came in with.
  EXPECT_EQ(bond, 99);
}

TEST_F(ThrallTest, ClaimRefusals) {
  const struct {
    const char* text;
    void (*setup)();
    const char* told;
  } cases[] = {
      {"/BITCHADD Bea", [] { Settings.BITCH = 0; }, "Bitch rules are not enabled on this server"},
      {"/BITCHADD nobody", [] {}, "Player not found : NOBODY"},
      {"/BITCHADD Cid", [] {}, "You need to have recently killed this player in order to claim them."},
      {"/BITCHADD Bea", [] { PlayerDirectory.at(kBea).Deleted = -1; }, "Player not found : BEA"},
      {"/BITCHADD Bea", [] { PlayerDirectory.at(kBea).ThrallProtect = 540; },
       "Add failed. This player has bitch protection."},
      {"/BITCHADD Ash", [] { Killed(kAsh, kAsh); }, "You can't add yourself, fool."},
      {"/BITCHADD Bea", [] { Bond(4, kBea, kCid); }, "Sorry, BEA is already Cid's bitch."},
      {"/BITCHADD Bea",
       [] {
         for (int i = 1; i <= 5; ++i) Bond(i, 10 + i, kAsh);
       },
       "You may only have up to 5 bitches"},
      // Even a take-over is refused to an owner of five.
      {"/BITCHADD Bea",
       [] {
         for (int i = 1; i <= 5; ++i) Bond(i, 10 + i, kAsh);
         Bond(6, kBea, kCid);
         Killed(kCid, kAsh);
       },
       "You may only have up to 5 bitches"},
  };
  for (const auto& c : cases) {
    // Each case starts from a fresh fixture, then sets up its own refusal; the table image must
    // come out unchanged.
    SetUp();
    c.setup();
    const std::vector<std::uint8_t> before = Thralls_Image();
    modBitch_Add(kAsh, c.text);
    EXPECT_EQ(To(kAsh), (std::vector<Said>{Told(c.told, 6)})) << c.told;
    EXPECT_EQ(Thralls_Image(), before) << c.told;
    EXPECT_TRUE(To(kBea).empty()) << c.told;
    // SetUp's Stored does not clear Deleted, ThrallProtect or the kill list, so the three entries
    // are reset before the next case.
    PlayerDirectory.at(kBea) = DirectoryEntry{};
    PlayerDirectory.at(kAsh) = DirectoryEntry{};
    PlayerDirectory.at(kCid) = DirectoryEntry{};
  }
}

TEST_F(ThrallTest, ShortCommandEndsInItsErrorLineAndChangesNothing) {
  for (const char* text : {"/BITCHADD", "/BITCHDEL"}) {
    world.Clear();
    // Index 6 is the A of BITCHADD or the D of BITCHDEL; both texts are under ten characters, so
    // Typed_Name raises inside the guard.
    if (text[6] == 'A') {
      modBitch_Add(kAsh, text);
    } else {
      modBitch_Del(kAsh, text);
    }
    const std::vector<std::string> log = world.LogLines();
    ASSERT_EQ(log.size(), 1u) << text;
    EXPECT_EQ(log[0].rfind(text[6] == 'A' ? "Error_modBitch_Add : " : "Error_modBitch_Del : ", 0), 0u) << log[0];
    EXPECT_TRUE(To(kAsh).empty());
    EXPECT_TRUE(Free(1, 10));
  }
}

// With all ten slots taken the table grows to 20, and the bond goes to Upper() - 8 = 12, leaving
// 11 free for the next claim.
TEST_F(ThrallTest, FullTableGrowsByTenAndUsesItsSecondNewSlotFirst) {
  for (int i = 1; i <= 10; ++i) Bond(i, 20 + i, 40 + i);
  modBitch_Add(kAsh, "/BITCHADD Bea");
  ASSERT_EQ(Thralls.Upper(), 20);
  EXPECT_EQ(Thralls.at(12).ThrallUUID, kBea);
  EXPECT_EQ(Thralls.at(11).InUse, 0);
  EXPECT_EQ(PlayerAt(kBea).ThrallBond, 12);
  Stored(4, "Dee");
  Killed(4, kAsh);
  modBitch_Add(kAsh, "/BITCHADD Dee");
  EXPECT_EQ(Thralls.at(11).ThrallUUID, 4);
  EXPECT_EQ(Thralls.at(20).InUse, 0);
}

TEST_F(ThrallTest, TakeOverKeepsTheSlotAndStartsTheCountersAgain) {
  // Ash has killed both Bea and Cid, her owner, so the claim takes over slot 7; Blank resets the
  // counters from 500/50 to 0/0.
  ThrallRecord& r = Bond(7, kBea, kCid);
  r.TotalXP = 500;
  r.LastXP = 50;
  Killed(kCid, kAsh);
  modBitch_Add(kAsh, "/BITCHADD Bea");
  EXPECT_EQ(Thralls.at(7).OwnerUUID, kAsh);
  EXPECT_EQ(Thralls.at(7).TotalXP, 0);
  EXPECT_EQ(Thralls.at(7).LastXP, 0);
  EXPECT_TRUE(Free(1, 6));
  EXPECT_TRUE(To(kCid).empty());
  EXPECT_EQ(To(kBea), (std::vector<Said>{Told("You are now Ash's bitch!", 4)}));
}

TEST_F(ThrallTest, ReleaseFreesOnlyTheCallersOwnBond) {
  Bond(2, kBea, kAsh);
  PlayerAt(kBea).ThrallOwnerUUID = kAsh;
  PlayerAt(kBea).ThrallBond = 2;
  // Cid owns no bond on Bea, so the release is refused and slot 2 is left holding it.
  modBitch_Del(kCid, "/BITCHDEL Bea");
  EXPECT_EQ(To(kCid), (std::vector<Said>{Told("BEA is not your bitch", 6)}));
  EXPECT_EQ(Thralls.at(2).InUse, -1);
  modBitch_Del(kAsh, "/BITCHDEL nobody");
  // The name is matched in upper case, so any mix of cases finds Bea.
  modBitch_Del(kAsh, "/bitchdel bEa");
  EXPECT_EQ(To(kAsh), (std::vector<Said>{Told("Player not found : NOBODY", 6), Told("BEA is no longer your bitch.", 14)}));
  EXPECT_EQ(To(kBea), (std::vector<Said>{Told("You are no longer a bitch", 14)}));
  EXPECT_EQ(Thralls.at(2).InUse, 0);
  EXPECT_EQ(PlayerAt(kBea).ThrallOwnerUUID, 0);
  EXPECT_EQ(PlayerAt(kBea).ThrallBond, 0);
}

TEST_F(ThrallTest, ListingShowsOwnedThrallsAndTheCallersOwnerAndDropsTheDeleted) {
  modBitch_List(kCid);
  // Even with no bonds the heading is still sent, because the line is never empty.
  EXPECT_EQ(To(kCid), (std::vector<Said>{Told("The following players are your bitch(es)(TotalXP/LastXP): ", 14)}));

  ThrallRecord& r = Bond(1, kBea, kAsh);
  r.TotalXP = 256;
  r.LastXP = 128;
  // The deleted character and the UUID beyond the directory both count as gone; their bonds are
  // blanked and left out of the listing.
  Bond(2, 5, kAsh);  // a deleted character
  Stored(5, "Gone").Deleted = -1;
  Bond(3, 150000, kAsh);  // a UUID the directory does not hold
  Bond(4, kAsh, kCid);
  modBitch_List(kAsh);
  EXPECT_EQ(To(kAsh), (std::vector<Said>{
                          Told("The following players are your bitch(es)(TotalXP/LastXP): Bea(256/128), ", 14),
                          Told("You are Cid's bitch.", 4)}));
  EXPECT_EQ(Thralls.at(1).InUse, -1);
  EXPECT_TRUE(Free(2, 3));
}

TEST_F(ThrallTest, LongListingGoesOutInPieces) {
  // The heading and six entries pass 200 characters; the seventh goes out alone.
  for (int i = 1; i <= 7; ++i) {
    Bond(i, 10 + i, kAsh);
    Stored(10 + i, std::string(20, static_cast<char>('A' + i)));
  }
  modBitch_List(kAsh);
  const std::vector<Said> said = To(kAsh);
  ASSERT_EQ(said.size(), 2u);
  EXPECT_EQ(said[0].text.size(), 58u + 6 * 27);
  EXPECT_EQ(said[1], Told(std::string(20, 'H') + "(0/0), ", 14));
}

TEST_F(ThrallTest, KillingTheOwnerFreesTheThrallAndProtectsHim) {
  Bond(3, kBea, kAsh);
  PlayerAt(kBea).ThrallOwnerUUID = kAsh;
  PlayerAt(kBea).ThrallBond = 3;
  // Freeing sets Bea's protection to 540, which then refuses Ash's new claim even though his kill
  // of Bea is still recorded.
  modBitch_Freedom(kBea, kAsh);
  EXPECT_EQ(To(kBea), (std::vector<Said>{Told("You have gained your freedom!", 14)}));
  EXPECT_EQ(To(kAsh), (std::vector<Said>{Told("You have lost a bitch!", 4)}));
  EXPECT_EQ(Thralls.at(3).InUse, 0);
  EXPECT_EQ(PlayerAt(kBea).ThrallOwnerUUID, 0);
  EXPECT_EQ(PlayerDirectory.at(kBea).ThrallProtect, 540);
  world.Clear();
  modBitch_Add(kAsh, "/BITCHADD Bea");
  EXPECT_EQ(To(kAsh), (std::vector<Said>{Told("Add failed. This player has bitch protection.", 6)}));
}

TEST_F(ThrallTest, DailyPassPaysOnlineOwnersAtOnceAndKeepsTheRestOwed) {
  // Bea's amount is 10 * 12 + 8 = 128; Far, at level 4 with no ThrallData, yields 40 for the
  // offline owner 7.
  PlayerDirectory.at(kBea).Level = 12;
  PlayerDirectory.at(kBea).ThrallData = 3 + 5;
  Bond(1, kBea, kAsh);
  Stored(6, "Far", 4);
  Bond(2, 6, 7);  // both offline
  Stored(7, "Owner");
  Bond(3, 150000, kAsh);  // names nobody: blanked, not paid
  const std::int32_t before = PlayerAt(kAsh).EarnedExp;
  modBitch_Calc_XP();
  EXPECT_EQ(Thralls.at(1).LastXP, 128);
  EXPECT_EQ(Thralls.at(1).TotalXP, 128);
  EXPECT_EQ(PlayerDirectory.at(kBea).ThrallData, 0);
  EXPECT_EQ(PlayerAt(kAsh).EarnedExp - before, 128);
  EXPECT_EQ(PlayerDirectory.at(kAsh).ThrallExp, 0);
  const std::vector<Said> said = To(kAsh);
  ASSERT_FALSE(said.empty());
  EXPECT_EQ(said.back(), Told("You have earned 128 Xp from your bitch(es)!", 14));
  const std::vector<std::string> log = world.LogLines();
  EXPECT_NE(std::find(log.begin(), log.end(), "Bitch_XP_Note : Ash earned 128"), log.end());
  // Owner 7 is not online, so the 40 stays owed in ThrallExp instead of being paid.
  EXPECT_EQ(PlayerDirectory.at(7).ThrallExp, 40);
  EXPECT_EQ(Thralls.at(3).InUse, 0);
}

TEST_F(ThrallTest, DailyAmountsStopAtTheLargest32BitValue) {
  // 10 * 100 + 2147483000 = 2147484000 exceeds 2147483647, so the amount, the bond's total and the
  // owner's 2000 + amount all saturate at the 32-bit maximum.
  PlayerDirectory.at(kBea).Level = 100;
  PlayerDirectory.at(kBea).ThrallData = 2147483000;
  ThrallRecord& r = Bond(1, kBea, 7);
  r.TotalXP = 2147483000;
  Stored(7, "Owner").ThrallExp = 2000;
  modBitch_Calc_XP();
  EXPECT_EQ(r.LastXP, 2147483647);
  EXPECT_EQ(r.TotalXP, 2147483647);
  EXPECT_EQ(PlayerDirectory.at(7).ThrallExp, 2147483647);
}

}  // namespace
