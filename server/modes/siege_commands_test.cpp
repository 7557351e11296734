/*
 * Tests the siege commands on the siege test base. It covers the order of joining checks, the
 * forced siege and the average level, the owner commands of a siege started by modWar_Start, chat,
 * the report's splitting and the schedule report. The final case follows a join fee kept through a
 * server stop and given back once at the next entry. Item 1 is made stackable money worth 1, so
 * Gold and Gold_Of write and read a coin count in inventory slot 1. world.Clear runs between steps
 * so each check sees only the latest command's messages.
 */
#include "modes/siege_commands.h"

#include "accounts/entering/entry_checks.h"
#include "items/defs/item_defs.h"
#include "modes/siege_test_fixture.h"
#include "players/returned_gold.h"

namespace {

using view_test::Said;
using view_test::Told;

constexpr std::int16_t kGold = 1;

// True when one equals any message in said.
bool Has(const std::vector<Said>& said, const Said& one) {
  return std::find(said.begin(), said.end(), one) != said.end();
}

// Gold coins are item 1; every character starts with none.
class SiegeCommandsTest : public SiegeTest {
 protected:
  void SetUp() override {
    SiegeTest::SetUp();
    stackLimit_ = Settings.ITEMSTACKLIMIT;
    Settings.ITEMSTACKLIMIT = 100000;
    // Item 1 becomes stackable money worth 1 each, so a quantity is a coin count.
    ItemDef& gold = world.Definition(kGold);
    gold.Class = ItemClassMoney;
    gold.Value = 1;
    gold.Stackable = -1;
  }
  void TearDown() override {
    Settings.ITEMSTACKLIMIT = stackLimit_;
    SiegeTest::TearDown();
  }
  static void Gold(std::int16_t slot, std::int32_t amount) {
    PlayerRecord& p = PlayerAt(slot);
    p.MaxBurden = 30000;
    // An amount of 0 or less leaves slot 1 empty, so Gold_Of reads 0.
    p.Inventory[1].ItemID = amount > 0 ? kGold : 0;
    p.Inventory[1].Quantity = amount;
  }
  static std::int32_t Gold_Of(std::int16_t slot) {
    const PlayerRecord& p = PlayerAt(slot);
    return p.Inventory[1].ItemID == kGold ? p.Inventory[1].Quantity : 0;
  }
  // An automatic siege in slot s.
  static SiegeRecord& Auto(int s, std::int32_t owner, std::int16_t min, std::int16_t max, std::int16_t minutes = 45) {
    SiegeRecord& r = Sieges.at(s);
    r = SiegeRecord{};
    // ID is 700 plus the slot, so slot 2 gives the 702 checked after joining.
    r.ID = 700 + s;
    r.Owner = owner;
    r.OwnerIndex = kAutoSiegeOwnerIndex;
    r.Cost = 500;
    r.MinutesLeft = minutes;
    r.MinLevel = min;
    r.MaxLevel = max;
    return r;
  }
  // Enters playerSlot directly: sets the entry, marks and count, without charging a fee.
  static void Member(SiegeRecord& s, int slot, int entry, std::int16_t playerSlot) {
    s.MemberUUID[entry] = PlayerAt(playerSlot).UUID;
    s.MemberIndex[entry] = playerSlot;
    PlayerAt(playerSlot).WarID = s.ID;
    PlayerAt(playerSlot).WarSlot = static_cast<std::int16_t>(slot);
    ++s.MemberCount;
  }

 private:
  std::int32_t stackLimit_ = 0;
};

// Each case changes one thing from a base in which Ann, level 20 with 500 gold, can join the
// automatic siege in slot 2. A refusal case expects exactly the first failing check's line with
// nothing changed. A join case expects all 500 taken, the first entry filled and a warp to within
// one tile of 100,100.
TEST_F(SiegeCommandsTest, JoiningTestsInOrderAndTakesTheExactFee) {
  struct Case {
    const char* what;
    void (*prepare)(PlayerRecord& ann);
    const char* refusal;  // nullptr: joins
  };
  const Case cases[] = {
      {"not yet active",
       [](PlayerRecord& a) {
         Settings.PLAYERACTIVATION = -1;
         a.Active = 0;
         // WarID is set too, to prove activation is checked before the siege mark.
         a.WarID = 5;
       },
       "You must be active(off Dirar Ozivir) before joining a siege/war."},
      {"in a siege", [](PlayerRecord& a) { a.WarID = 5; }, "You are already in a seige"},
      {"no automatic siege", [](PlayerRecord&) { Sieges.at(2) = SiegeRecord{}; },
       "Sorry, there are no auto-seiges in progress."},
      {"a level under", [](PlayerRecord& a) { a.Level = 9; }, "Sorry, you must be level 12 to 28 for this siege"},
      {"a level over", [](PlayerRecord& a) { a.Level = 31; }, "Sorry, you must be level 12 to 28 for this siege"},
      {"the lowest level", [](PlayerRecord& a) { a.Level = 10; }, nullptr},
      {"the highest level", [](PlayerRecord& a) { a.Level = 30; }, nullptr},
      {"an administrator of any level",
       [](PlayerRecord& a) {
         a.Level = 1;
         a.Admin = -1;
       },
       nullptr},
      {"closing time", [](PlayerRecord&) { Sieges.at(2).MinutesLeft = 29; },
       "Sorry, this seige is less than 30 minutes to go and is now closed to new players."},
      {"short of the fee", [](PlayerRecord&) { Gold(1, 499); }, "You lack 500 gold to join an auto-seige"},
      {"full", [](PlayerRecord&) {
         // Gives entries 0 through 100 each a UUID, so no entry is free.
         for (int i = 0; i <= 100; ++i) Sieges.at(2).MemberUUID[i] = 1000 + i;
       },
       "This war is full."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Settings.PLAYERACTIVATION = 0;
    modWar_Init();
    Sieges.at(1).ID = 9;
    // A positive owner, so slot 1 is passed over for slot 2.
    Sieges.at(1).Owner = 77;  // an owned siege is never joined this way
    // The schedule's range is what is tested; the text shows the announced one.
    Auto(2, -2, 12, 28);
    // The schedule's 10..30 is wider than the siege's 12..28, so levels 10 and 30 join while the
    // refusal text quotes 12 to 28.
    WorldState.WarLevelMin2 = 10;
    WorldState.WarLevelMax2 = 30;
    PlayerRecord& ann = Online(1, "Ann", 20);
    ann.Active = -1;
    Gold(1, 500);
    c.prepare(ann);
    world.Clear();
    modWar_Join(1);
    const auto said = To(1);
    if (c.refusal != nullptr) {
      EXPECT_EQ(said, (std::vector{Told(c.refusal, 6)}));
      EXPECT_EQ(Sieges.at(2).MemberCount, 0);
      // Only the fee case lowered the gold, to 499; every refusal leaves the gold untouched.
      EXPECT_EQ(Gold_Of(1), c.what == std::string("short of the fee") ? 499 : 500);
      continue;
    }
    EXPECT_TRUE(Has(said, Told("You have been added to an auto-seige", 14)));
    EXPECT_EQ(Gold_Of(1), 0);
    EXPECT_EQ(ann.WarID, 702);
    EXPECT_EQ(ann.WarSlot, 2);
    EXPECT_EQ(Sieges.at(2).MemberUUID[0], 1);
    EXPECT_EQ(Sieges.at(2).MemberIndex[0], 1);
    EXPECT_EQ(Sieges.at(2).MemberCount, 1);
    EXPECT_LE(std::abs(ann.Xpos - 100), 1);
    EXPECT_LE(std::abs(ann.Ypos - 100), 1);
  }
}

// Slot 3 is taken over slot 5 because it is lower, and the forced siege admits level 99. The fee
// leaves 600 - 500 = 100.
TEST_F(SiegeCommandsTest, AForcedSiegeTakesAnyLevelAndTheLowerOfTwoIsJoined) {
  Auto(3, kForcedSiegeOwner, 0, 0);
  Auto(5, -1, 1, 5);
  PlayerRecord& ann = Online(1, "Ann", 99);
  Gold(1, 600);
  modWar_Join(1);
  EXPECT_EQ(ann.WarSlot, 3);
  EXPECT_EQ(Gold_Of(1), 100);
}

// Bob (23) and the administrator Rook (90) are members when Ann (20) joins, so the average is (23
// + 20) / 2 = 21.5, which becomes 22.
TEST_F(SiegeCommandsTest, TheAverageCountsOnlyMembersWhoAreNoAdministrators) {
  SiegeRecord& s = Auto(1, kForcedSiegeOwner, 0, 0);
  Online(2, "Bob", 23);
  Member(s, 1, 0, 2);
  PlayerRecord& rook = Online(3, "Rook", 90);
  rook.Admin = -1;
  Member(s, 1, 1, 3);
  Online(1, "Ann", 20);
  Gold(1, 500);
  modWar_Join(1);
  ASSERT_EQ(PlayerAt(1).WarSlot, 1) << ::testing::PrintToString(Texts(1));
  EXPECT_EQ(s.AverageLevel, 22) << "21.5 goes to the even 22";

  // Only administrators: the average stands and the joiner is still warped.
  modWar_Init();
  SiegeRecord& t = Auto(1, kForcedSiegeOwner, 0, 0);
  // A new ID, so Ann and Bob, who still carry 701, do not count; only the administrator Sam joins,
  // and 17 stays.
  t.ID = 800;  // Ann and Bob still carry the first siege's number
  t.AverageLevel = 17;
  PlayerRecord& sam = Online(4, "Sam", 50);
  sam.Admin = -1;
  Gold(4, 500);
  world.Clear();
  modWar_Join(4);
  EXPECT_EQ(t.AverageLevel, 17);
  EXPECT_EQ(sam.WarSlot, 1);
  EXPECT_LE(std::abs(sam.Xpos - 100), 1);
  EXPECT_FALSE(Logged_Part("Error_modWar_Join"));
}

// Ann, an administrator, owns the siege in slot 1. Bob starts with 2500 gold and Cid with none,
// and the later cases show the cost is 1000.
class OwnedSiegeTest : public SiegeCommandsTest {
 protected:
  void SetUp() override {
    SiegeCommandsTest::SetUp();
    Online(1, "Ann").Admin = -1;
    Online(2, "Bob");
    Online(3, "Cid");
    Gold(2, 2500);
    modWar_Start(1);
    world.Clear();
  }
  SiegeRecord& S() { return Sieges.at(1); }
};

// Each owner command gets its single answer. Bob is added for 1000, leaving 1500, and Cid lacks
// the gold. A member who is not the owner gets silence, and "/WARADD" at 7 characters logs an
// error.
TEST_F(OwnedSiegeTest, AddingAMember) {
  struct Case {
    const char* text;
    std::vector<Said> toAnn;
    std::vector<Said> toBob;
  };
  // Bob is in no siege yet, so he gets the refusal.
  modWar_Add(2, "/WARADD Cid");
  EXPECT_EQ(To(2), (std::vector{Told("You are not in a seige", 6)}));
  // Names are trimmed and uppercased, so "  bob " finds Bob and "nobody" is echoed back as NOBODY.
  const Case cases[] = {
      {"/WARADD nobody", {Told("Player not found: NOBODY", 6)}, {}},
      {"/WARADD ", {Told("Player not found: ", 6)}, {}},
      {"/WARADD ann", {Told("You cannot add yourself", 6)}, {}},
      {"/WARADD cid", {Told("That player lacks the gold", 6)}, {}},
      {"/WARADD  bob ", {Told("Player added.", 6)}, {Told("You have been added to Ann's seige", 14)}},
      {"/WARADD Bob", {Told("That player has already been added", 6)}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    world.Clear();
    modWar_Add(1, c.text);
    EXPECT_EQ(To(1), c.toAnn);
    const auto bob = To(2);
    for (const Said& s : c.toBob) EXPECT_TRUE(Has(bob, s));
  }
  EXPECT_EQ(Texts(3), (std::vector<std::string>{}));
  EXPECT_EQ(S().MemberUUID[0], 2);
  EXPECT_EQ(S().MemberCount, 1);
  EXPECT_EQ(PlayerAt(2).WarID, S().ID);
  EXPECT_EQ(PlayerAt(2).WarSlot, 1);
  EXPECT_EQ(Gold_Of(2), 1500);
  world.Clear();
  modWar_Add(1, "/WARADD cid");
  EXPECT_EQ(To(3), (std::vector{Told("You lack 1000 gold to join Ann's seige", 6)}));

  // A member who is not the owner gets no answer; a text too short fails.
  world.Clear();
  modWar_Add(2, "/WARADD cid");
  EXPECT_TRUE(To(2).empty());
  modWar_Add(1, "/WARADD");
  EXPECT_TRUE(Logged_Part("Error_modWar_Add : "));
}

// The owner removes Bob by his uppercase name, and Bob is told. A second, stale entry names Bob's
// UUID with slot 3, where Cid now stands: Cid is left marked and untold while the entry is still
// cleared.
TEST_F(OwnedSiegeTest, RemovingAMemberClearsOnlyASlotThatStillHoldsHim) {
  modWar_Add(1, "/WARADD bob");
  world.Clear();
  modWar_Remove(2, "/WARREMOVE bob");
  EXPECT_EQ(To(2), (std::vector{Told("You do not own the seige", 6)}));
  modWar_Remove(3, "/WARREMOVE bob");
  EXPECT_EQ(To(3), (std::vector{Told("You are not in a seige", 6)}));
  world.Clear();
  modWar_Remove(1, "/WARREMOVE nobody");
  EXPECT_EQ(To(1), (std::vector{Told("Player not found: NOBODY", 6)}));
  world.Clear();
  modWar_Remove(1, "/WARREMOVE cid");
  EXPECT_EQ(To(1), (std::vector{Told("Player not found in seige", 6)}));
  world.Clear();
  modWar_Remove(1, "/WARREMOVE BOB");
  EXPECT_EQ(To(1), (std::vector{Told("Player removed from seige", 14)}));
  EXPECT_EQ(To(2), (std::vector{Told("You have been removed from the seige", 14)}));
  EXPECT_EQ(PlayerAt(2).WarID, 0);
  EXPECT_EQ(S().MemberUUID[0], 0);
  EXPECT_EQ(S().MemberCount, 0);

  // Bob's entry names slot 3, where Cid now stands: Cid is left alone.
  S().MemberUUID[4] = 2;
  S().MemberIndex[4] = 3;
  PlayerAt(3).WarID = S().ID;
  PlayerAt(3).WarSlot = 1;
  world.Clear();
  modWar_Remove(1, "/WARREMOVE bob");
  EXPECT_TRUE(To(3).empty());
  EXPECT_EQ(PlayerAt(3).WarID, S().ID);
  EXPECT_EQ(S().MemberUUID[4], 0);
}

// A bare "/WARCOST" tells a member the cost, a non-owner's change is ignored, and -1 is refused.
// Setting 0 is announced even to Cid, who is outside the siege. A non-number logs an error and
// keeps the cost. After that, the owner sets the resurrect point and Bob quits, which leaves the
// count at 1.
TEST_F(OwnedSiegeTest, FeeResurrectPointAndQuitting) {
  modWar_Add(1, "/WARADD bob");
  world.Clear();
  modWar_Cost(2, "/WARCOST");
  EXPECT_EQ(To(2), (std::vector{Told("The cost to join this seige is 1000", 14)}));
  world.Clear();
  modWar_Cost(2, "/WARCOST 5");
  EXPECT_TRUE(To(2).empty());
  EXPECT_EQ(S().Cost, 1000);
  modWar_Cost(1, "/WARCOST -1");
  EXPECT_EQ(To(1), (std::vector{Told("Cost must be >= 0", 14)}));
  world.Clear();
  modWar_Cost(1, "/WARCOST 0");
  EXPECT_EQ(S().Cost, 0);
  EXPECT_TRUE(Has(To(1), Told("The cost to join this seige is now 0", 14)));
  EXPECT_TRUE(Has(To(3), Told("Ann seige now costs 0 to join", 14)));
  world.Clear();
  modWar_Cost(1, "/WARCOST lots");
  EXPECT_TRUE(Logged_Part("Error_modWar_Cost : "));
  EXPECT_EQ(S().Cost, 0);

  world.Clear();
  modWar_LS(2);
  EXPECT_EQ(To(2), (std::vector{Told("You do not own the seige", 6)}));
  modWar_LS(1);
  EXPECT_EQ(To(1), (std::vector{Told("War resurrect set", 14)}));
  EXPECT_EQ(S().ResX, PlayerAt(1).Xpos);
  EXPECT_EQ(S().ResY, PlayerAt(1).Ypos);

  world.Clear();
  modWar_Quit(2);
  EXPECT_EQ(To(2), (std::vector{Told("You have quit the seige", 14)}));
  EXPECT_EQ(To(1), (std::vector{Told("Bob has left the seige", 14)}));
  EXPECT_EQ(PlayerAt(2).WarID, 0);
  EXPECT_EQ(S().MemberUUID[0], 0);
  EXPECT_EQ(S().MemberCount, 1) << "quitting leaves the count";
  world.Clear();
  modWar_Quit(2);
  EXPECT_EQ(To(2), (std::vector{Told("You are not in a seige", 6)}));

  // The owner has no entry: he is cleared and can no longer stop the siege.
  world.Clear();
  // The owner has no entry, so quitting takes the error branch. The siege remains, but he no
  // longer carries it and cannot stop it.
  modWar_Quit(1);
  EXPECT_EQ(To(1), (std::vector{Told("Error quiting, but you are clear", 14)}));
  EXPECT_NE(S().ID, 0);
  world.Clear();
  modWar_Stop(1);
  EXPECT_EQ(To(1), (std::vector{Told("You have no war to stop.", 6)}));
}

// Bob's line reaches Ann and himself, with the marks in his text stripped as the expected line
// shows. Cid holds an entry but carries no WarID, so he hears nothing, and his own chat is
// refused.
TEST_F(OwnedSiegeTest, SiegeChatReachesTheOwnerAndMembersStillMarked) {
  modWar_Add(1, "/WARADD bob");
  S().MemberUUID[5] = 3;  // Cid's entry, but he carries no mark
  S().MemberIndex[5] = 3;
  world.Clear();
  modWar_Chat(2, " hello @@\\\\//there");
  const Said line = Told("Bob says:  hello there", 14);
  EXPECT_EQ(To(1), (std::vector{line}));
  EXPECT_EQ(To(2), (std::vector{line}));
  EXPECT_TRUE(To(3).empty());
  EXPECT_TRUE(Logged("Bob says:  hello there"));
  world.Clear();
  modWar_Chat(3, " hi");
  EXPECT_EQ(To(3), (std::vector{Told("You are not in a seige", 6)}));
}

// Twelve members (4..15) and one stale entry make the report run over several lines. Every line
// but the last is over 200 characters, all are under 240, and all use colour 14.
TEST_F(OwnedSiegeTest, TheReportSplitsItsMembersPastTwoHundredCharacters) {
  for (int k = 4; k <= 15; ++k) {
    PlayerRecord& p = Online(static_cast<std::int16_t>(k), "Member" + std::to_string(k), k);
    S().MemberUUID[k] = p.UUID;
    S().MemberIndex[k] = static_cast<std::int16_t>(k);
    p.WarID = S().ID;
    p.WarSlot = 1;
  }
  // An entry whose slot now holds somebody else shows the directory level.
  S().MemberUUID[20] = 30;
  S().MemberIndex[20] = 4;
  DirectoryEntry& gone = PlayerDirectory.at(30);
  gone.InUse = -1;
  gone.Name.Assign("Gone");
  gone.Level = 33;
  S().MonstersSpawned = 12;
  world.Clear();
  modWar_War_Stats(4);
  const auto said = Texts(4);
  ASSERT_GE(said.size(), 2u);
  const std::string head = "Seige #" + std::to_string(S().ID) +
                           " : Owner Ann : Monsters Spawned:12 : Monsters Alive:0 : Average Player Level:0 : "
                           "Minutes Left:0 : Players: Member4(4) , ";
  EXPECT_EQ(said[0].substr(0, head.size()), head);
  std::string all;
  for (std::size_t i = 0; i < said.size(); ++i) {
    if (i + 1 < said.size()) {
      EXPECT_GT(said[i].size(), 200u);
    }
    EXPECT_LT(said[i].size(), 240u);
    all += said[i];
  }
  EXPECT_NE(all.find("Member15(15) , "), std::string::npos);
  EXPECT_NE(all.find("Gone(33) , "), std::string::npos);
  for (const auto& s : To(4)) EXPECT_EQ(s.colour, Told("", 14).colour);
}

// The fixed-hours form prints 9:05 as "9:5". The counter form gives 4 and 16 with "9:05" and adds
// the running siege's limits, and at 29 minutes left that last line reports the siege closed.
TEST_F(SiegeCommandsTest, TheScheduleReportOfSomeoneInNoSiege) {
  Online(1, "Ann");
  clock.SetLocal(FakeClock::At(2011, 3, 15, 9, 5, 0));
  WorldState.WarTime1 = 3;
  WorldState.WarTime2 = 20;
  modWar_War_Stats(1);
  EXPECT_EQ(To(1), (std::vector{Told("You are not in a seige. The auto-sieges are scheduled at 3, 20, 0 and 0 hour. "
                                     "The current server time is 9:5",
                                     6)}));
  WorldState.WarTime1 = -100;
  WorldState.SiegeHourCounter = 4;
  WorldState.WarStarted1 = -1;
  Auto(1, -1, 10, 20).Cost = 500;
  world.Clear();
  modWar_War_Stats(1);
  EXPECT_EQ(To(1), (std::vector{Told("You are not in a seige. The auto-sieges are scheduled at 4 and 16 hour. The "
                                     "current server time is 9:05",
                                     6),
                                Told("The current auto seige level limits are 10 to 20 and costs 500 gold.", 6)}));
  Sieges.at(1).MinutesLeft = 29;
  world.Clear();
  modWar_War_Stats(1);
  EXPECT_EQ(To(1).back(), Told("The current auto seige is closed to new players.", 6));
}

// The fee a member paid stays in his record while his siege runs. Quitting,
// or the siege ending in play, drops it; the server's stop ends the siege in
// silence and keeps it, and his entry after the restart gives it back, told,
// into his pack, once.
TEST_F(SiegeCommandsTest, TheFeeComesBackOnlyForASiegeTheServersStopEnded) {
  // Restores GoldItemID when the case ends, since the case sets it to item 1.
  struct CoinKept {
    std::int16_t was = GoldItemID;
    ~CoinKept() { GoldItemID = was; }
  } coin;
  GoldItemID = kGold;
  // Counts coins in every inventory slot, not only slot 1.
  const auto carried = [](std::int16_t slot) {
    std::int32_t gold = 0;
    for (const ItemRecord& item : PlayerAt(slot).Inventory) gold += item.ItemID == kGold ? item.Quantity : 0;
    return gold;
  };
  Auto(1, kForcedSiegeOwner, 0, 0);
  Online(1, "Ann");
  Online(2, "Bob");
  for (const std::int16_t slot : {1, 2}) {
    Gold(slot, 500);
    modWar_Join(slot);
    EXPECT_EQ(Returned_Gold_Of(PlayerAt(slot)).SiegeFee, 500);
  }
  // Quitting drops Bob's fee, so nothing is owed to him later.
  modWar_Quit(2);
  EXPECT_EQ(Returned_Gold_Of(PlayerAt(2)).SiegeFee, 0);

  world.Clear();
  // The stop clears the siege's ID but tells no one. Ann keeps WarID 701 and her fee.
  modWar_End_At_Stop();
  EXPECT_EQ(Sieges.at(1).ID, 0);
  EXPECT_EQ(PlayerAt(1).WarID, 701);
  EXPECT_TRUE(To(1).empty());
  EXPECT_TRUE(Logged("Sieges ended by the server's stop: 1; their members get their fees back at their next entry"));

  // Entry clears a WarID whose siege is gone.
  Entry_Siege(1);  // the restart: the siege he carries is gone
  Entry_Siege(2);
  EXPECT_EQ(PlayerAt(1).WarID, 0);
  world.Clear();
  Pay_Returned_Gold(1);
  Pay_Returned_Gold(2);
  EXPECT_EQ(To(1), (std::vector{Told("The seige you were in ended when the server stopped. Your join fee of 500 "
                                     "gold is given back to you.",
                                     14)}));
  EXPECT_TRUE(To(2).empty()) << "he quit: nothing to give back";
  EXPECT_EQ(carried(1), 500);
  EXPECT_EQ(carried(2), 0);
  world.Clear();
  // A second payment gives nothing: the fee comes back once.
  Pay_Returned_Gold(1);
  EXPECT_TRUE(To(1).empty());
  EXPECT_EQ(carried(1), 500);

  // A siege that runs its course keeps what was paid.
  Auto(2, kForcedSiegeOwner, 0, 0);
  modWar_Join(1);
  EXPECT_EQ(carried(1), 0);
  modWar_Stop(static_cast<std::int16_t>(kForcedSiegeOwner));
  EXPECT_EQ(Returned_Gold_Of(PlayerAt(1)).SiegeFee, 0);
  Entry_Siege(1);
  Pay_Returned_Gold(1);
  EXPECT_EQ(carried(1), 0);
}

}  // namespace
