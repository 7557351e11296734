// Players wake event scripts on the real server at once, without waiting for
// the next pass of the interpreter: by saying "hello there" in an area a
// script records, and by giving bread to a monster a script armed.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <string>

#include "players/player_record.h"
#include "protocol/messages/item_messages.h"
#include "protocol/messages/location_messages.h"
#include "testkit/client_file.h"
#include "testkit/server_fixture.h"
#include "testkit/stored_players.h"
#include "testkit/stored_world_edits.h"
#include "testkit/world_entry.h"

namespace {

// EVENTSTART names the script the server starts at launch, and the hour-long spawn interval keeps
// spawn passes out of the test's few minutes.
const std::string kSettings = "EVENTSTART=LISTEN\r\nMONSTERSPAWNPROCESSSECONDS=3600";

class EventChatRecordingE2E : public ServerTest {};

TEST_F(EventChatRecordingE2E, ASpokenGreetingIsAnsweredAtOnce) {
  // The first start creates the folder's stores; it is stopped so that client.dat and listen.es
  // can be written before the second start reads them.
  StartServer(kSettings);
  ASSERT_EQ(server.Signal(SIGTERM), 0);
  Write_Client_File(server.Folder().File("client.dat"), {{"Pat", "pw", nullptr}});
  // The area covers the whole surface; the answer goes to the speaker's place.
  server.Folder().Write("listen.es",
                        "DIM X\nDIM Y\nDIM Z\nBEGIN\nRECORDCHATON 250, 250, 0, 300, 5\n"
                        ":LOOP\nIFPLAYERCHAT 5,hello, ANSWER\nWAIT 100\nGOTO LOOP\n"
                        ":ANSWER\nPLAYERLOCATION GETCHATUUID(), X, Y, Z\nLOCALCHAT X, Y, Z, 3,Hello yourself!\n"
                        "WAIT 100\nGOTO LOOP\n");
  StartServer(kSettings);
  EXPECT_TRUE(WaitForOutput("Event Started : LISTEN")) << Output();

  auto pat = Logged_On(Port(), "127.0.0.3", "Pat", false);
  ASSERT_TRUE(pat);
  ASSERT_TRUE(Create_Character(*pat, "Pilgrim")) << Output();
  ASSERT_TRUE(Enter_World(*pat, "Pilgrim")) << Output();
  // The first pass opens the area; the next one is 100 passes away.
  AdvanceClock(20);
  // Waiting for the server's own confirmation puts the clock step before the chat, so the recorded
  // area is already open when the greeting arrives.
  ASSERT_TRUE(WaitForOutput("Time advanced by 20 s")) << Output();

  pat->SendText("hello there");
  bool said = false, answered = false;
  // The loop ends on the answer, when Receive yields nothing, or after ten seconds of real time;
  // only messages with id 41 carry the texts compared here.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!answered && std::chrono::steady_clock::now() < deadline) {
    const auto in = pat->Receive();
    if (!in) break;
    if (in->id != 41) continue;
    // The echo of the speaker's own line shows the chat reached the server.
    if (in->text == "Pilgrim says: hello there") said = true;
    if (in->text == "Hello yourself!") answered = true;
  }
  EXPECT_TRUE(said) << Output();
  EXPECT_TRUE(answered) << Output();
  // The console line shows the script's LOCALCHAT ran on the server, not only that a client got
  // some text.
  EXPECT_TRUE(WaitForOutput("Event Local : Hello yourself!")) << Output();
  ASSERT_EQ(server.Signal(SIGTERM), 0);
}

// A map of MAPSIZE 500 spans the coordinates 0 to 500 on each side, 501 cells.
constexpr int kSide = 501;  // the demo world's MAPSIZE 500
// The hero stands beside the elder the script places at 101,100, and where its LOCALCHAT speaks.
constexpr int kHeroX = 100, kHeroY = 100;
constexpr std::int16_t kBread = 14;
constexpr std::int16_t kElder = 9;  // the demo world's Village Elder
constexpr int kBreadSlot = 48;

TEST_F(EventChatRecordingE2E, AGiftToAnArmedMonsterRunsItsEventAtOnce) {
  const std::string settings = "EVENTSTART=THANKS\r\nMONSTERSPAWNPROCESSSECONDS=3600";
  StartServer(settings);
  {
    auto c = Logged_On(Port(), "127.0.0.1", "Alice", true);
    ASSERT_TRUE(c);
    ASSERT_TRUE(Create_Character(*c, "Hero")) << Output();
  }
  ASSERT_EQ(server.Signal(SIGTERM), 0);
  PlayerRecord hero;
  ASSERT_TRUE(Read_Stored_Player(server.Folder(), 0, hero));
  hero.Xpos = kHeroX;
  hero.Ypos = kHeroY;
  // The slot is reset first, so that only the ID and quantity set below describe the item.
  hero.Inventory[kBreadSlot] = ItemRecord{};
  hero.Inventory[kBreadSlot].ItemID = kBread;
  hero.Inventory[kBreadSlot].Quantity = 5;
  ASSERT_TRUE(Write_Stored_Player(server.Folder(), 0, hero));
  // The square from 97,97 to 103,103 takes in both the hero's cell and the elder's cell at
  // 101,100.
  Level_Stored_Ground(server.Folder(), kSide, kHeroX, kHeroY, kHeroX - 3, kHeroY - 3, kHeroX + 3, kHeroY + 3);
  server.Folder().Write("thanks.es",
                        "BEGIN\nMONSTERADD Village Elder, 101, 100, 0, 1, 9\nMONSTERACCEPTITEM 9, Bread\n"
                        ":LOOP\nWAIT 100\nLOCALCHAT 100, 100, 0, 5,Thank you for the bread!\nGOTO LOOP\n");
  StartServer(settings);
  EXPECT_TRUE(WaitForOutput("Event Started : THANKS")) << Output();

  auto c = Logged_On(Port(), "127.0.0.1", "Alice", false);
  ASSERT_TRUE(c);
  ASSERT_TRUE(Enter_World(*c, "Hero")) << Output();
  AdvanceClock(20);  // the first pass makes and arms the elder
  int elder = 0;
  const auto seen = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // The elder's index on the server comes from a monster location message, id 72, carrying its
  // monster ID 9.
  while (elder == 0 && std::chrono::steady_clock::now() < seen) {
    const auto in = c->Receive();
    if (!in) break;
    if (in->id == 72 && in->As<clsPktMonsterLocation>().MonsterID() == kElder) elder = in->As<clsPktMonsterLocation>().pIndex();
  }
  ASSERT_GE(elder, 100) << Output();

  clsPktMoveItem give;
  // Type 4 with the bread slot, the hero's place and the elder's index is a gift; the reply
  // checked below confirms that all five breads were given.
  give.MoveType(4);
  give.iIndex(kBreadSlot);
  give.Xpos(kHeroX);
  give.Ypos(kHeroY);
  give.pIndex(static_cast<std::int16_t>(elder));
  c->Send(give);
  bool given = false, thanked = false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // The clock is not advanced again, so the script's WAIT 100 cannot run out; the thanks can only
  // come from the accepted gift waking the event.
  while (!thanked && std::chrono::steady_clock::now() < deadline) {
    const auto in = c->Receive();
    if (!in) break;
    if (in->id != 41) continue;
    if (in->text == "You give Village Elder 5 Bread") given = true;
    if (in->text == "Thank you for the bread!") thanked = true;
  }
  EXPECT_TRUE(given) << Output();
  EXPECT_TRUE(thanked) << "the event ran at once\n" << Output();
  ASSERT_EQ(server.Signal(SIGTERM), 0);
}

}  // namespace
