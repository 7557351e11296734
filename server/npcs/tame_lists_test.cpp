/*
 * Drives the owner commands in a fixture world where the caller, Tamer, owns group 1 and a second
 * character, Rowan, is online in slot 2, and checks the exact texts each side is sent. Each check
 * clears the captured output first, so it sees only the texts from its own call. The case tables
 * run in order on shared state, so later cases rely on what earlier ones left.
 */
#include "npcs/tame_lists.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "npcs/tame_test_fixture.h"
#include "players/store/player_directory.h"

namespace {

// Monster numbers that make a fixture tame a trader or a mule; SetUp installs them as the global
// definitions and TearDown sets those back to 0 for later tests.
constexpr std::int16_t kTraderNo = 11;
constexpr std::int16_t kMuleNo = 13;
constexpr std::int16_t kThem = 2;  // another character, slot, connection and UUID 2

class TameListTest : public TameTest {
 protected:
  void SetUp() override {
    TameTest::SetUp();
    // A TRADERBUYMAX of 1 lets a single bought trader fill the target's trader limit in the
    // transfer test.
    Settings.TRADERBUYMAX = 1;
    Settings.PLAYERACTIVATION = 0;
    Settings.DISABLETAMES = 0;
    TraderDefNo = kTraderNo;
    MuleDefNo = kMuleNo;
    Owner(1, Me().UUID);
    Me().TameGroup = 1;
    // Both characters are entered in the directory so that name lookups find them, and world.Clear
    // drops whatever SetUp itself sent.
    Known(1, "Tamer");
    world.Character(kThem, kThem, 25, 25, 0, "Rowan");
    Known(2, "Rowan");
    world.Clear();
  }
  void TearDown() override {
    TraderDefNo = 0;
    MuleDefNo = 0;
    TameTest::TearDown();
  }
  // Entries are marked in use; a deleted entry carries -1, the directory's true.
  static void Known(std::int32_t uuid, const std::string& name, bool deleted = false) {
    DirectoryEntry& e = PlayerDirectory.at(uuid);
    e.InUse = -1;
    e.Deleted = deleted ? -1 : 0;
    e.Name.Assign(name);
  }
};

TEST_F(TameListTest, TheListSplitsLongTextsAndEndsWithTheTotal) {
  modTame_List(kMe);
  // With no tames, the list is still sent as the heading and a total of 0.
  EXPECT_EQ(Texts(), std::vector<std::string>{"Tamed list: " + std::string(" Total=0")});

  // Each entry "Wolf-3 (30, 30, 0) : " is 21 characters: the ninth passes 200.
  for (int i = 0; i < 11; ++i) Tamed(static_cast<std::int16_t>(100 + i), 1).Level = 3;
  // Slot 120 belongs to group 2, so the total stays 11.
  Tamed(120, 2);  // another's tame is not listed
  world.Clear();
  modTame_List(kMe);
  const std::string entry = "Wolf-3 (30, 30, 0) : ";
  std::string first = "Tamed list: ";
  for (int i = 0; i < 9; ++i) first += entry;
  // 12 + 9 × 21 = 201 characters close the first text; the two remaining entries and the total
  // make up the second.
  EXPECT_EQ(Texts(), (std::vector<std::string>{first, entry + entry + " Total=11"}));
  EXPECT_EQ(Said().front(), view_test::Told(first, 14));
}

// The cases share one list state and run in order, so showing and removing depend on the adds made
// before them.
TEST_F(TameListTest, FriendAndEnemyToggles) {
  Known(3, "Gone", true);
  Known(4, "Hazel");
  struct Case {
    const char* name;
    bool friends;
    std::string text;
    std::string said;
  } cases[] = {
      {"add a friend", true, "/tamefriend rowan", "Player added to friend list"},
      {"add an enemy", false, "/tameenemy  Rowan ", "Player added to enemy list"},
      {"show friends", true, "/tamefriend", "Friend list: Rowan,  Total=1"},
      {"show enemies", false, "/TAMEENEMY", "Enemy list: Rowan,  Total=1"},
      {"take a friend off", true, "/tamefriend ROWAN", "Player removed from friend list"},
      {"a deleted character", true, "/tamefriend gone", "player not found: GONE"},
      {"nobody", false, "/tameenemy nobody", "player not found: NOBODY"},
      {"no name", false, "/tameenemy ", "player not found: "},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    world.Clear();
    (k.friends ? modTame_Friend : modTame_Enemy)(kMe, k.text);
    EXPECT_EQ(Texts(), std::vector<std::string>{k.said});
  }
  // Taking Rowan off zeroed entry 0, where he stood, instead of moving the later entries up.
  EXPECT_EQ(TameOwners.at(1).FriendUUID[0], 0) << "emptied in place";
  EXPECT_EQ(TameOwners.at(1).EnemyUUID[0], 2);

  // A character deleted since he was listed leaves the friend list at the
  // next toggle of anyone, and stays on the enemy list.
  TameOwners.at(1).FriendUUID[5] = 3;
  TameOwners.at(1).EnemyUUID[5] = 3;
  // Hazel fills entry 0, the lowest gap, and the cleanup clears deleted Gone from entry 5 of the
  // friend list only.
  modTame_Friend(kMe, "/tamefriend hazel");
  EXPECT_EQ(TameOwners.at(1).FriendUUID[0], 4);
  EXPECT_EQ(TameOwners.at(1).FriendUUID[5], 0);
  EXPECT_EQ(TameOwners.at(1).EnemyUUID[5], 3);

  // A full list refuses the 22nd name and still lets a listed one go.
  for (int i = 0; i <= 20; ++i) TameOwners.at(1).EnemyUUID[i] = 50 + i;
  TameOwners.at(1).EnemyUUID[7] = 4;
  world.Clear();
  modTame_Enemy(kMe, "/tameenemy rowan");
  modTame_Enemy(kMe, "/tameenemy hazel");
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Sorry, you have no more room in your enemy list",
                                               "Player removed from enemy list"}));
  EXPECT_EQ(Said().front(), view_test::Told("Sorry, you have no more room in your enemy list", 6));

  // Without a tame group, every list command stops at the owner check.
  Me().TameGroup = 0;
  world.Clear();
  modTame_Friend(kMe, "/tamefriend");
  EXPECT_EQ(Texts(), std::vector<std::string>{"You do not have any monsters tamed"});
}

// The cases run in order on slot 112, so a refused case leaves the name the last success set. They
// cover trimming, the 20-character cut, a missing slot, another owner's tame, duplicates in other
// case and empty names, a deleted character's name, and '@' or a control character anywhere, even
// as the command mark.
TEST_F(TameListTest, Renames) {
  Tamed(112, 1);
  Tamed(113, 2);
  Known(5, "Deleted One", true);
  struct Case {
    std::string text;
    std::string said;
    std::string name;  // of slot 112 afterwards
  } cases[] = {
      {"/tamerename Rex, 112", "Tamed monster name changed to Rex", "Rex"},
      {"/tamerename  Fang ,112", "Tamed monster name changed to Fang", "Fang"},
      {"/tamerename Abcdefghijklmnopqrstuvwxy, 112", "Tamed monster name changed to Abcdefghijklmnopqrst",
       "Abcdefghijklmnopqrst"},
      {"/tamerename Rex", "This monster is not tame", "Abcdefghijklmnopqrst"},
      {"/tamerename Rex, 113", "This monster does not belong to you", "Abcdefghijklmnopqrst"},
      {"/tamerename rOWAN, 112", "Cannot rename, duplicate name found", "Abcdefghijklmnopqrst"},
      {"/tamerename , 112", "Cannot rename, duplicate name found", "Abcdefghijklmnopqrst"},
      {"/tamerename Deleted One, 112", "Tamed monster name changed to Deleted One", "Deleted One"},
      {"/tamerename R@x, 112", "Illegal characters used.", "Deleted One"},
      {"@tamerename Rex, 112", "Illegal characters used.", "Deleted One"},
      {"/tamerename R\nx, 112", "Illegal characters used.", "Deleted One"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.text);
    world.Clear();
    modTame_Rename(kMe, k.text);
    EXPECT_EQ(Texts(), std::vector<std::string>{k.said});
    EXPECT_EQ(PlayerAt(112).Name.Trimmed(), k.name);
  }
  // A slot that is not a number sends nothing and leaves a single log line that starts with the
  // guarded procedure's error prefix.
  world.Clear();
  modTame_Rename(kMe, "/tamerename Rex, x");
  EXPECT_TRUE(Texts().empty());
  ASSERT_EQ(world.LogLines().size(), 1u);
  EXPECT_EQ(world.LogLines()[0].rfind("Error_modTame_Rename : ", 0), 0u);
}

// The refusals come in the order modTame_Transfer checks them, and slot 112 stays in group 1 each
// time; the target hears only the acceptance refusal.
TEST_F(TameListTest, TransfersRefuseInOrderAndTellTheTarget) {
  Settings.MAXTAMECOUNT = 3;
  // With activation required, Rowan's Active of 0 becomes the next refusal once he accepts
  // transfers.
  Settings.PLAYERACTIVATION = -1;
  Tamed(112, 1);
  Tamed(114, 1).MonsterNo = kMuleNo;
  Tamed(115, 1).MonsterNo = kTraderNo;
  PlayerRecord& them = PlayerAt(kThem);
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> said, toThem;
  } cases[] = {
      {"not tame", "/tametransfer rowan, 20", {"This monster is not tame"}, {}},
      {"a mule", "/tametransfer rowan, 114", {"Mules can not be transfered"}, {}},
      {"a trader", "/tametransfer rowan, 115", {"Traders can not be transfered"}, {}},
      {"offline", "/tametransfer hazel, 112", {"Player not found or not online: HAZEL"}, {}},
      {"to himself", "/tametransfer tamer,112", {"You cannot transfer a tame to yourself."}, {}},
      {"not accepting",
       "/tametransfer rowan, 112",
       {"This player is not accepting any tames."},
       {"Tamer tried to transfer a tame to you but currently you are not accepting tames. Type "
        "/tameallowtransfer to toggle transfers of tames."}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    world.Clear();
    modTame_Transfer(kMe, k.text);
    EXPECT_EQ(Texts(), k.said);
    EXPECT_EQ(Texts(kThem), k.toThem);
    EXPECT_EQ(PlayerAt(112).TameOwnerIndex, 1);
  }

  world.Clear();
  // Three toggles from 0 end with transfers open, and each reply goes to Rowan.
  modTame_AllowTransfer(kThem);
  modTame_AllowTransfer(kThem);
  modTame_AllowTransfer(kThem);
  EXPECT_EQ(Texts(kThem), (std::vector<std::string>{"You can now have tames transfered to you.",
                                                    "You no longer can have tames transfered to you.",
                                                    "You can now have tames transfered to you."}));
  world.Clear();
  modTame_Transfer(kMe, "/tametransfer rowan, 112");
  EXPECT_EQ(Texts(), std::vector<std::string>{"This player must be active to accept any tames."});
  them.Active = -1;

  // Two tames of three: one more is accepted; then he is full.
  Owner(2, kThem);
  them.TameGroup = 2;
  Tamed(120, 2);
  PlayerRecord& bought = Tamed(121, 2);
  world.Clear();
  modTame_Transfer(kMe, "/tametransfer Rowan, 112");
  EXPECT_EQ(Texts(), std::vector<std::string>{"Tamed monster transfered to ROWAN"});
  EXPECT_EQ(Texts(kThem), std::vector<std::string>{"Tamer transfered a tame to you."});
  // The transferred tame moves to Rowan's group, and its record is expected to name him as Leader.
  EXPECT_EQ(PlayerAt(112).TameOwnerIndex, 2);
  EXPECT_EQ(Record(112).Leader, kThem);
  Tamed(116, 1);
  world.Clear();
  modTame_Transfer(kMe, "/tametransfer rowan, 116");
  EXPECT_EQ(Texts(), std::vector<std::string>{"The target owner has the MAX tames allowed."});

  // A target who owns his limit of bought traders takes no tame at all.
  Settings.MAXTAMECOUNT = 10;
  bought.MonsterNo = kTraderNo;
  bought.OwnerUUID = kThem;
  world.Clear();
  modTame_Transfer(kMe, "/tametransfer rowan, 116");
  EXPECT_EQ(Texts(), std::vector<std::string>{"The target owner has the MAX traders allowed."});
  // The refused tame stays in group 1.
  EXPECT_EQ(PlayerAt(116).TameOwnerIndex, 1);
}

}  // namespace
