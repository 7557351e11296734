/*
 * Tests the administrators' rename, item clear and clone fix against a real record file in a
 * temporary data folder. Set-up writes five stored characters, builds the directory with
 * modPlayer_Init_UUID, and places the issuing administrator and Ann online. Each test issues a
 * command, then checks the issuer's replies, the online slot, the directory entry and the record
 * on disk. Replies drains the sent texts, so successive commands in one test are checked in
 * isolation. The last test goes through the command interpreters to check which rights level may
 * issue each command.
 */
#include "players/store/character_repairs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/dispatcher/interpreters.h"
#include "items/item_record.h"
#include "platform/data_folder.h"
#include "players/player_record.h"
#include "players/store/player_dat.h"
#include "players/store/player_directory.h"
#include "testkit/temp_folder.h"
#include "world/view/view_test_support.h"
#include "world/world_maps.h"

using namespace view_test;

namespace {

// The administrator uses the same number for his connection and his slot, which Issuer_Name relies
// on to find "Warden".
constexpr std::int16_t kIssuer = 7;  // connection and slot of the administrator
constexpr std::int16_t kAnnSlot = 3;

// Stored: bob (deleted), Ann, bob (living), Cy, ABCDEFGHIJKLMNOPQRST as
// records and UUIDs 1..5; Ann is online in slot 3 on connection 3.
class CharacterRepairsTest : public ViewTest {
 protected:
  void SetUp() override {
    platform::SetDataFolder(folder.Path());
    const struct {
      const char* name;
      bool deleted;
    } rows[] = {{"bob", true}, {"Ann", false}, {"bob", false}, {"Cy", false}, {"ABCDEFGHIJKLMNOPQRST", false}};
    PlayerDat file;
    // Record numbers and UUIDs both run from 1 in row order, so the deleted bob is record 1 and
    // the living bob record 3.
    std::int32_t uuid = 0;
    for (const auto& r : rows) {
      PlayerRecord p;
      p.InUse = r.deleted ? 0 : -1;
      p.Deleted = r.deleted ? -1 : 0;
      p.ClientName.Assign("acct");
      p.Name.Assign(r.name);
      p.UUID = ++uuid;
      // Every stored record carries items in inventory, weapon and a spare spot, so a clear can be
      // seen on disk and the spare can be seen to stay.
      p.Inventory.at(1).ItemID = 11;
      p.Weapon.ItemID = 12;
      p.Spare1.ItemID = 13;
      file.Write(uuid, p);
    }
    modPlayer_Init_UUID();
    // The administrator gets UUID 0 so that no directory entry matches him.
    world.Character(kIssuer, kIssuer, 10, 10, 0, "Warden").UUID = 0;
    PlayerRecord& ann = world.Character(kAnnSlot, kAnnSlot, 12, 10, 0, "Ann");
    ann.UUID = 2;
    ann.Inventory.at(50).ItemID = 21;
    ann.Jewelry5.ItemID = 22;
    ann.Spare2.ItemID = 23;
    // Drops what the set-up sent, so each test starts with no texts or log lines.
    world.Clear();
  }
  // Shrinks the directory, resets NextUUID and restores the data folder, because these are shared
  // across tests.
  void TearDown() override {
    PlayerDirectory.Redim(10, false);
    NextUUID = 0;
    platform::DataFolder_Init();
  }
  static PlayerRecord Stored(std::int64_t recordNo) {
    PlayerDat file;
    PlayerRecord p;
    file.Read(recordNo, p);
    return p;
  }
  // Returns only the issuer's texts, then empties everything sent.
  std::vector<std::string> Replies() {
    std::vector<std::string> texts;
    for (const Said& s : TextsTo(world, kIssuer)) texts.push_back(s.text);
    world.sent.clear();
    return texts;
  }

  TempFolder folder;
};

TEST_F(CharacterRepairsTest, RenameKeepsToTheNameRules) {
  const struct {
    const char* text;
    const char* reply;
  } cases[] = {
      {"/RENAME ann,SeRvEr", "You cannot use that name: SERVER is the server's own name"},
      {"/RENAME ann,Se@n", "You cannot use that name: a name may not hold @"},
      {"/RENAME ann,Ann_2", "You cannot use that name: a name holds only the letters A to Z, digits and blanks"},
      {"/RENAME ann, 9223372036854775808", "You cannot use that name: a name needs a letter"},
      {"/RENAME ann,Ann\r\nX", "You cannot use that name: a name holds only the letters A to Z, digits and blanks"},
      {"/RENAME ann,", "Failed, no names given"},
      {"/RENAME ,Zed", "Failed, no names given"},
      {"/RENAME", "Failed, no names given"},
      {"/RENAME ann,ANN", "Cannot rename, duplicate name found"},
      {"/RENAME ann,cy", "Cannot rename, duplicate name found"},
      // Longer than the 20 characters a record holds: not cut to somebody else's name.
      {"/RENAME ann,ABCDEFGHIJKLMNOPQRSTUV", "You cannot use that name: a name has at most 20 characters"},
      {"/RENAME  nobody ,Zed", "old name not found : nobody"},
      {"/RENAME cy,Zed", "Player must be online to change"},
  };
  for (const auto& c : cases) {
    modPlayer_Rename(kIssuer, c.text);
    EXPECT_EQ(Replies(), std::vector<std::string>{c.reply}) << c.text;
  }
  // None of the refused renames may have changed a name anywhere.
  EXPECT_EQ(PlayerAt(kAnnSlot).Name.Trimmed(), "Ann");
  EXPECT_EQ(PlayerDirectory(2).Name.Trimmed(), "Ann");
  EXPECT_EQ(PlayerDirectory(4).Name.Trimmed(), "Cy");
}

TEST_F(CharacterRepairsTest, RenameChangesTheOnlineCharacterAndItsEntry) {
  // A deleted character's name is free; what follows a second comma is not read.
  modPlayer_Rename(kIssuer, "/RENAME ann , Bobby ,junk");
  EXPECT_EQ(Replies(), std::vector<std::string>{"Online change successful"});
  EXPECT_EQ(PlayerAt(kAnnSlot).Name.Raw(), Name20("Bobby"));
  EXPECT_EQ(PlayerDirectory(2).Name.Trimmed(), "Bobby");
  // Only the slot and the directory change; the stored record keeps "Ann".
  EXPECT_EQ(Stored(2).Name.Trimmed(), "Ann") << "the record follows at the next save";
}

TEST_F(CharacterRepairsTest, ItemClearOnlineClearsTheSlotButItsSpareSpots) {
  modPlayer_Item_Clear(kIssuer, "/ITEMCLEAR ann");
  EXPECT_EQ(TextsTo(world, kAnnSlot), std::vector<Said>{Told("Your items have been cleared", 6)});
  EXPECT_EQ(Replies(), std::vector<std::string>{"Online clear succesful"});
  const PlayerRecord& ann = PlayerAt(kAnnSlot);
  EXPECT_EQ(ann.Inventory.at(50).ItemID, 0);
  EXPECT_EQ(ann.Jewelry5.ItemID, 0);
  // Spare spots are not cleared.
  EXPECT_EQ(ann.Spare2.ItemID, 23);
  // Clearing an online character leaves her stored record as it was.
  EXPECT_EQ(Stored(2).Weapon.ItemID, 12) << "the stored record is not touched";
  EXPECT_EQ(world.LogLines().back(), "Warden Item Cleared ANN");
}

TEST_F(CharacterRepairsTest, ItemClearOfflineClearsTheLivingNamesakeOnly) {
  modPlayer_Item_Clear(kIssuer, "/ITEMCLEAR bob");
  EXPECT_EQ(Replies(), std::vector<std::string>{"Offline clear succesful"});
  // Of the two stored bobs, only the living one, record 3, is cleared.
  const PlayerRecord living = Stored(3);
  EXPECT_EQ(living.Inventory.at(1).ItemID, 0);
  EXPECT_EQ(living.Weapon.ItemID, 0);
  EXPECT_EQ(living.Spare1.ItemID, 13);
  EXPECT_EQ(living.Name.Trimmed(), "bob");
  EXPECT_EQ(Stored(1).Weapon.ItemID, 12) << "the deleted bob keeps his items for an undelete";

  // A trailing blank, an unknown name and no name at all each fail.
  for (const char* text : {"/ITEMCLEAR cy ", "/ITEMCLEAR nobody", "/ITEMCLEAR"}) {
    modPlayer_Item_Clear(kIssuer, text);
    EXPECT_EQ(Replies(), std::vector<std::string>{"Clear UN-succesful"}) << text;
  }
  EXPECT_EQ(Stored(4).Weapon.ItemID, 12);
}

TEST_F(CharacterRepairsTest, FixCloneClearsOnlyMarksOfSlotsStandingElsewhere) {
  modPlayer_Fix_Clones();
  // Set-up left each online character's mark on his own cell, so nothing is logged.
  EXPECT_TRUE(world.LogLines().empty()) << "a consistent map is left alone";

  Presence_Map(30, 30, 0) = kAnnSlot + 1;  // Ann stands at (12, 10)
  Presence_Map(12, 10, 1) = kAnnSlot + 1;  // the right cell on the wrong level
  // 250 names slot 249, which is past the player table.
  Presence_Map(40, 40, 1) = 250;           // no such slot
  modPlayer_Fix_Clones();
  EXPECT_EQ(Presence_Map(30, 30, 0), 0);
  EXPECT_EQ(Presence_Map(12, 10, 1), 0);
  EXPECT_EQ(Presence_Map(40, 40, 1), 0);
  // The two correct marks survive.
  EXPECT_EQ(Presence_Map(12, 10, 0), kAnnSlot + 1);
  EXPECT_EQ(Presence_Map(10, 10, 0), kIssuer + 1);
  EXPECT_EQ(world.LogLines(),
            (std::vector<std::string>{"CLONEFIX2: " + Name20("Ann"), "CLONEFIX2: " + Name20("Ann"), "CLONEFIX2: "}));
}

TEST_F(CharacterRepairsTest, TheRightsLevelsTakeTheirRepairCommands) {
  PlayerRecord& issuer = PlayerAt(kIssuer);
  issuer.Mod = -1;
  // A moderator's interpreter takes the lowercase rename.
  EXPECT_TRUE(modMisc_Mod_Text_Command(kIssuer, "/rename ann,Anna"));
  EXPECT_EQ(Replies(), std::vector<std::string>{"Online change successful"});
  issuer.Mod = 0;
  issuer.Admin = -1;
  EXPECT_TRUE(modMisc_Admin_Text_Command(kIssuer, "/RENAME anna,Ann"));
  EXPECT_EQ(Replies(), std::vector<std::string>{"Online change successful"});
  // An ordinary administrator's interpreter refuses ITEMCLEAR and FIXCLONE; only the
  // ultra-administrator's interpreter takes them.
  EXPECT_FALSE(modMisc_Admin_Text_Command(kIssuer, "/ITEMCLEAR ANN"));
  EXPECT_FALSE(modMisc_Ultra_Admin_Text_Command(kIssuer, "/FIXCLONE"));

  issuer.UltraAdmin = -1;
  EXPECT_TRUE(modMisc_Ultra_Admin_Text_Command(kIssuer, "/FIXCLONE"));
  EXPECT_EQ(TextsTo(world, kIssuer), std::vector<Said>{Told("Fixed clones", 6)});
  world.sent.clear();
  EXPECT_TRUE(modMisc_Ultra_Admin_Text_Command(kIssuer, "/ITEMCLEAR ANN"));
  EXPECT_EQ(Replies(), std::vector<std::string>{"Online clear succesful"});
}

}  // namespace
