/*
 * Drives the chat and gift commands through whole scripts in the ScriptWorldTest fixture:
 * characters are placed, events are started with Run, and chat or gifts are fed in through
 * modPlotEvent_RecordChat and modPlotEvent_Give_Monster_Item before globals, the ChatRecordings
 * rows and the log are checked. Each chat line is stored in the areas that hear it and wakes their
 * events at once, and a monster armed by MONSTERACCEPTITEM takes gifts into its marker slot.
 */
#include "scripts/chat_gift_commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "items/defs/item_defs.h"
#include "scripts/chat_listeners.h"
#include "scripts/monster_gifts.h"
#include "scripts/script_world_test_fixture.h"

namespace {

using view_test::Said;

constexpr std::int16_t kWolf = 1;
constexpr std::int16_t kApple = 105;
constexpr std::int16_t kRock = 106;

// Records around (50, 50) on level 0 within 5 cells under tag 7, counts its
// runs and takes the speaker of a line holding "hello".
const std::string kListener =
    "GDIM RUNS\nGDIM WHO\nBEGIN\nRECORDCHATON 50, 50, 0, 5, 7\n:LOOP\nLET RUNS = RUNS + 1\n"
    "IFPLAYERCHAT 7,hello, HEARD\nWAIT 100\nGOTO LOOP\n:HEARD\nLET WHO = GETCHATUUID()\nWAIT 100\nGOTO LOOP\n";

class ScriptChatGiftTest : public ScriptWorldTest {
 protected:
  // Names the wolf kind and both items, so scripts can name Apple and the giver's message can name
  // Grey Wolf.
  void SetUp() override {
    ScriptWorldTest::SetUp();
    Kind(kWolf, "Grey Wolf");
    world.Definition(kApple).Name.Assign("Apple");
    world.Definition(kRock).Name.Assign("Rock");
  }
  static int Stored(int area) {
    int n = 0;
    for (std::int32_t s : ChatRecordings(area).Speakers) n += s != 0 ? 1 : 0;
    return n;
  }
  static std::vector<int> Areas() {
    std::vector<int> in_use;
    for (int i = 1; i <= ChatRecordings.Upper(); ++i)
      if (ChatRecordings(i).InUse != 0) in_use.push_back(i);
    return in_use;
  }
};

TEST_F(ScriptChatGiftTest, ALineSpokenInTheAreaRunsTheEventAtOnceAndIsConsumedByOneMatch) {
  world.Character(1, 3, 55, 50);      // exactly the range away
  world.Character(2, 4, 56, 50);      // one further
  world.Character(3, 5, 50, 50, 1);   // below
  // The event passes the loop once before its first WAIT, so RUNS starts at 1.
  Run(kListener);
  ASSERT_EQ(Global("RUNS"), 1);
  // Speaker 4 is one cell past the range and speaker 5 is on another level, so neither line is
  // stored or wakes the event.
  modPlotEvent_RecordChat(4, "hello from afar");
  modPlotEvent_RecordChat(5, "hello from below");
  EXPECT_EQ(Global("RUNS"), 1) << "neither is recorded";
  // HELLO matches hello because IFPLAYERCHAT upper-cases both; the run takes speaker 3 into WHO
  // and clears the line.
  modPlotEvent_RecordChat(3, "Well, HELLO there");
  EXPECT_EQ(Global("RUNS"), 2);
  EXPECT_EQ(Global("WHO"), 3);
  EXPECT_EQ(Stored(1), 0) << "the matched line is consumed";
  modPlotEvent_RecordChat(3, "nothing to see");
  EXPECT_EQ(Global("RUNS"), 3);
  EXPECT_EQ(Global("WHO"), 3);
  EXPECT_EQ(Stored(1), 1) << "a line that matched nothing stays";
  EXPECT_EQ(ChatRecordingCount, 1);
}

TEST_F(ScriptChatGiftTest, AFullAreaLosesTheLineAndRunsNothing) {
  world.Character(1, 3, 50, 50);
  Run("GDIM RUNS\nBEGIN\nRECORDCHATON 50, 50, 0, 5, 7\n:LOOP\nLET RUNS = RUNS + 1\nIFPLAYERCHAT 7,zzz, LOOP\n"
      "WAIT 100\nGOTO LOOP\n");
  // Each of the 101 lines wakes the event and matches nothing, so RUNS goes from 1 to 102 and
  // entries 0 to 100 fill up.
  for (int i = 0; i < 101; ++i) modPlotEvent_RecordChat(3, "line " + std::to_string(i));
  EXPECT_EQ(Global("RUNS"), 102);
  EXPECT_EQ(Stored(1), 101);
  modPlotEvent_RecordChat(3, "one too many");
  EXPECT_EQ(Global("RUNS"), 102);
  EXPECT_EQ(ChatRecordings(1).Texts[100], "line 100");
}

TEST_F(ScriptChatGiftTest, RecordChatOnAgainMovesTheAreaResetEmptiesItAndOffClosesIt) {
  world.Character(1, 3, 80, 80);
  world.Character(2, 4, 50, 50);
  Run("GDIM G\nBEGIN\nRECORDCHATON 50, 50, 0, 5, 7\n:LOOP\nWAIT 100\nIFEQUALS G, 1, MOVE\nIFEQUALS G, 2, RESET\n"
      "IFEQUALS G, 3, OFF\nGOTO LOOP\n:MOVE\nRECORDCHATON 80, 80, 0, 2, 7\nGOTO LOOP\n:RESET\nRECORDCHATRESET 7\n"
      "GOTO LOOP\n:OFF\nRECORDCHATOFF 7\nGOTO LOOP\n");
  modPlotEvent_RecordChat(4, "first");
  ASSERT_EQ(Stored(1), 1);
  // With G at 1, the run that the second line wakes moves the area to (80, 80) with range 2; the
  // line was stored before the move.
  ScriptGlobals(modPlotEvent_Get_Global_Variable_Index("G")).Value = 1;
  modPlotEvent_RecordChat(4, "second");  // the run it makes moves the area
  EXPECT_EQ(Stored(1), 2) << "the lines stay with the moved area";
  EXPECT_EQ(ChatRecordingCount, 1);
  EXPECT_EQ((std::vector<int>{ChatRecordings(1).Xpos, ChatRecordings(1).Ypos, ChatRecordings(1).Range}),
            (std::vector<int>{80, 80, 2}));
  // Speaker 4 stays at (50, 50), 30 cells from the moved area, so it is no longer heard.
  modPlotEvent_RecordChat(4, "not heard there any more");
  EXPECT_EQ(Stored(1), 2);
  ScriptGlobals(modPlotEvent_Get_Global_Variable_Index("G")).Value = 2;
  // Speaker 3 at (80, 80) is heard; its line wakes the run that resets the area, leaving 0 stored.
  modPlotEvent_RecordChat(3, "reset");
  EXPECT_EQ(Stored(1), 0);
  ScriptGlobals(modPlotEvent_Get_Global_Variable_Index("G")).Value = 0;
  modPlotEvent_RecordChat(3, "still heard");
  EXPECT_EQ(Stored(1), 1) << "a reset area goes on recording";
  ScriptGlobals(modPlotEvent_Get_Global_Variable_Index("G")).Value = 3;
  modPlotEvent_RecordChat(3, "off");
  EXPECT_TRUE(Areas().empty());
  EXPECT_EQ(ChatRecordingCount, 0);
  EXPECT_EQ(ChatRecordings(1).Texts[0], "") << "a closed area is blank";
}

TEST_F(ScriptChatGiftTest, EventsSharingATagHearEachOthersLines) {
  world.Character(1, 3, 50, 50);
  world.Character(2, 4, 90, 90);
  Run(kListener, "FIRST");
  Run("GDIM OTHER\nBEGIN\nRECORDCHATON 90, 90, 0, 3, 7\n:LOOP\nWAIT 100\nGOTO LOOP\n", "SECOND");
  EXPECT_EQ(Areas().size(), 2u);
  // Only the second event's area hears speaker 4, so only the second event runs and the first's
  // WHO stays 0.
  modPlotEvent_RecordChat(4, "hello from the other square");
  EXPECT_EQ(Global("WHO"), 0) << "the second event ran, not the first";
  // Speaker 3 wakes the first event, whose IFPLAYERCHAT scans every tag-7 area and takes the
  // earlier line from the second event's area.
  modPlotEvent_RecordChat(3, "just passing");
  EXPECT_EQ(Global("WHO"), 4) << "the first event found the line in the other's area";
}

TEST_F(ScriptChatGiftTest, ARefusedTagWritesItsLine) {
  struct Case {
    std::string line, logged;
  };
  // Each refused tag must log exactly one line; the unknown item Pebble is reported with Arg1 as
  // written, hence the two spaces.
  const std::vector<Case> cases = {
      {"RECORDCHATON 50, 50, 0, 5, 0", "SCRIPT_ERROR: RecordChatOn Tag=0"},
      {"RECORDCHATOFF 0", "SCRIPT_ERROR: RecordChatOff Tag=0"},
      {"RECORDCHATRESET -4", "SCRIPT_ERROR: RecordChatReset Tag=-4 : TEST : RECORDCHATRESET -4 : tag=-4"},
      {"IFPLAYERCHAT 0,hi, YES", "SCRIPT_ERROR: IfPlayerChat Tag=0"},
      {"MONSTERACCEPTITEM 0, Apple", "SCRIPT_ERROR: MonsterAcceptItem Tag=0"},
      {"MONSTERSTOPACCEPTITEM 0, Apple", "SCRIPT_ERROR: MonsterStopAcceptItem Tag=0"},
      {"MONSTERACCEPTITEM 7, Pebble", "Warning_modPlotEvent_MonsterAcceptItem : item not found :  Pebble"},
      {"MONSTERSTOPACCEPTITEM 7, Pebble", "Warning_modPlotEvent_MonsterStopAcceptItem : item not found :  Pebble"},
  };
  for (const Case& c : cases) {
    modPlotEvent_Reset();
    modPlotEvent_Init();
    world.Clear();
    Run("BEGIN\n" + c.line + "\nEND\n");
    std::vector<std::string> lines = Logged("SCRIPT_ERROR");
    for (const std::string& w : Logged("Warning_")) lines.push_back(w);
    EXPECT_EQ(lines, std::vector<std::string>{c.logged}) << c.line;
    EXPECT_EQ(ChatRecordingCount, 0) << c.line;
  }
}

TEST_F(ScriptChatGiftTest, AnArmedMonsterTakesAWholeStackAndRunsItsEventOnce) {
  world.Character(1, 1, 50, 50);
  PlayerRecord& p = Player.at(1);
  p.Inventory[4].ItemID = kApple;
  p.Inventory[4].Quantity = 5;
  p.Inventory[5].ItemID = kRock;
  p.Inventory[5].Quantity = 1;
  Tagged(100, kWolf, 7, 50, 51);
  // Slot 1 is taken, so arming puts the marker in slot 2.
  Player.at(100).Inventory[1].ItemID = kRock;  // any slot before the marker
  Run("GDIM GOT\nBEGIN\nMONSTERACCEPTITEM 7, Apple\nMONSTERACCEPTITEM 7, Apple\n:LOOP\nWAIT 100\n"
      "LET GOT = GOT + 1\nGOTO LOOP\n");
  ASSERT_EQ(Player.at(100).Inventory[2].ItemID, kApple) << "the marker in the first empty slot";
  world.Clear();
  // The whole stack of 5 moves from giver slot 4 into the marker, the giver's slot is emptied and
  // the event runs once.
  modPlotEvent_Give_Monster_Item(1, 4, 100);
  EXPECT_EQ(Player.at(100).Inventory[2].Quantity, 5);
  EXPECT_EQ(Player.at(100).Inventory[2].Data5, 1);
  EXPECT_EQ(Player.at(1).Inventory[4].ItemID, 0);
  EXPECT_EQ(Global("GOT"), 1);
  const std::vector<Said> heard = Heard(1);
  ASSERT_FALSE(heard.empty());
  EXPECT_EQ(heard.front(), view_test::Told("You give Grey Wolf 5 Apple", 6));

  // Armed again, the stock is 0; a kind it does not take stays with the giver.
  Run("BEGIN\nMONSTERACCEPTITEM 7, 105\nEND\n", "REARM");
  EXPECT_EQ(Player.at(100).Inventory[2].Quantity, 0);
  world.Clear();
  // Slot 1 is emptied so no slot of the monster holds a rock before one is offered.
  Player.at(100).Inventory[1] = ItemRecord{};
  modPlotEvent_Give_Monster_Item(1, 5, 100);
  EXPECT_EQ(Player.at(1).Inventory[5].ItemID, kRock);
  ASSERT_FALSE(Heard(1).empty());
  EXPECT_EQ(Heard(1).front(), view_test::Told("Grey Wolf does not accept this item.", 6));
  // Slot 0, slot 51 past the 50 inventory slots, and the empty slot 7 must all fail without an
  // Error_ log line.
  for (int bad : {0, 51, 7}) modPlotEvent_Give_Monster_Item(1, bad, 100);  // 7 is empty
  EXPECT_TRUE(Logged("Error_").empty());
}

TEST_F(ScriptChatGiftTest, AGiftRunsOnlyTheStartThatArmedTheMonster) {
  world.Character(1, 1, 50, 50);
  Tagged(100, kWolf, 7, 50, 51);
  const int armer = Run("BEGIN\nMONSTERACCEPTITEM 7, Apple\nEND\n", "ARMER");
  ASSERT_EQ(Player.at(100).AcceptItem, armer);
  // The armer has ended: its slot is empty and a gift runs nothing.
  Player.at(1).Inventory[2].ItemID = kApple;
  Player.at(1).Inventory[2].Quantity = 1;
  // The gift still lands in the marker even though the arming event has ended.
  modPlotEvent_Give_Monster_Item(1, 2, 100);
  EXPECT_EQ(Player.at(100).Inventory[1].Quantity, 1);
  // The slot the armer left is taken by another event that would count a run.
  ASSERT_EQ(Run("GDIM OTHER\nBEGIN\n:LOOP\nWAIT 100\nLET OTHER = OTHER + 1\nGOTO LOOP\n", "OTHER"), armer);
  Player.at(1).Inventory[3].ItemID = kApple;
  Player.at(1).Inventory[3].Quantity = 2;
  modPlotEvent_Give_Monster_Item(1, 3, 100);
  EXPECT_EQ(Player.at(100).Inventory[1].Quantity, 3) << "the gift is taken";
  EXPECT_EQ(Global("OTHER"), 0) << "but the event in the slot is not the one that armed the monster";
  EXPECT_TRUE(Logged("Error_").empty());
}

TEST_F(ScriptChatGiftTest, AnEventRunByChatMayOpenAndCloseAreasAndTheLineGoesOnToThem) {
  world.Character(1, 3, 50, 50);
  Run("GDIM RUNS\nBEGIN\nRECORDCHATON 50, 50, 0, 5, 7\n:LOOP\nWAIT 100\nLET RUNS = RUNS + 1\n"
      "IFEQUALS RUNS, 2, DONE\nRECORDCHATOFF 7\nRECORDCHATON 50, 50, 0, 5, 8\nRECORDCHATON 50, 50, 0, 5, 9\n"
      "GOTO LOOP\n:DONE\nEND\n");
  // Stored in the area of tag 7, whose run closes it and opens two more; the
  // second of them, further on in the table, takes the line and runs the event again.
  modPlotEvent_RecordChat(3, "change");
  // Tag 8 reuses row 1, which the scan over areas has already passed, and tag 9 lands in row 2,
  // where the line is stored and the second run reaches DONE.
  EXPECT_EQ(Global("RUNS"), 2);
  EXPECT_TRUE(Areas().empty()) << "the event ended and took its areas";
  EXPECT_EQ(ChatRecordingCount, 0);
  EXPECT_TRUE(Logged("Error_").empty());
}

}  // namespace
