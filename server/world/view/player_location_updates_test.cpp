/*
 * Runs modWorld_Send_Player_Update and modWorld_Send_Player_Remove on a small test world and
 * checks the exact location messages each connection receives. Each test places characters and
 * monsters and moves the slot with Step, so its old place is kept. It then sends and compares
 * SentTo with Figure, MonsterFigure or Gone messages. Expected columns and rows follow from a
 * window reaching 7 cells west and 6 north of the viewer: a viewer at (20, 20) has xStart 13 and a
 * top row of 14.
 */
#include "world/view/player_location_updates.h"

#include <gtest/gtest.h>

#include "core/connections/client_record.h"
#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "npcs/tames.h"
#include "players/player_record.h"
#include "world/view/view_test_support.h"

using namespace view_test;

namespace {

class PlayerUpdateTest : public ViewTest {
 protected:
  // Moves the slot as a step does: the old place is remembered.
  static void Step(PlayerRecord& p, int x, int y, int z) {
    // The old place must be saved before the new one is written, because the update also reaches
    // viewers whose window held OldXpos, OldYpos on OldZpos.
    p.OldXpos = p.Xpos;
    p.OldYpos = p.Ypos;
    p.OldZpos = p.Zpos;
    p.Xpos = static_cast<std::int16_t>(x);
    p.Ypos = static_cast<std::int16_t>(y);
    p.Zpos = static_cast<std::int16_t>(z);
  }
};

// The mover steps from (20, 20) to (21, 20). West at 13 has xStart 6, so the new place gives
// column 21 - 6 = 15, past his window edge; he is told only because the old place lay inside. East
// at 28 has xStart 21, so column 0. The mover sees himself at column 21 - 14 = 7, row 20 - 14 = 6.
TEST_F(PlayerUpdateTest, EveryViewerOfTheOldOrNewPlaceGetsTheMoverWhereHisWindowPutsHim) {
  PlayerRecord& mover = world.Character(1, 1, 20, 20, 0, "Mover");
  world.Character(2, 2, 13, 20, 0, "West");   // window x 6..20: held the mover, not any more
  world.Character(3, 3, 28, 20, 0, "East");   // window x 21..35: sees him arrive
  world.Character(4, 4, 31, 20, 0, "Far");    // window x 24..38: never saw him
  world.Character(5, 5, 20, 20, 1, "Below");  // another level
  Step(mover, 21, 20, 0);

  modWorld_Send_Player_Update(1, 1);

  EXPECT_EQ(world.SentTo(1), std::vector<Bytes>{Figure(1, "Mover", 7, 6)});
  EXPECT_EQ(world.SentTo(2), std::vector<Bytes>{Figure(1, "Mover", 15, 6)});  // just outside his window
  EXPECT_EQ(world.SentTo(3), std::vector<Bytes>{Figure(1, "Mover", 0, 6)});
  EXPECT_TRUE(world.SentTo(4).empty());
  EXPECT_TRUE(world.SentTo(5).empty());
}

// The viewer at (20, 20) held the old place (13, 14) on its corner. The new place gives offsets -1
// and -1, and WindowPlace turns any negative column into 24 and any negative row into 22.
TEST_F(PlayerUpdateTest, APlaceLeftOfOrAboveTheWindowIsSentAs24And22) {
  PlayerRecord& mover = world.Character(1, 1, 13, 14, 0, "Mover");
  world.Character(2, 2, 20, 20);  // window x 13..27, y 14..26
  Step(mover, 12, 13, 0);
  modWorld_Send_Player_Update(1, 1);
  EXPECT_EQ(world.SentTo(2), std::vector<Bytes>{Figure(1, "Mover", 24, 22)});
}

// Viewer 2 stays on level 0, where the old place was, so the move reaches him at 250, 250. Viewer
// 3 on level 1 at (22, 21) gets column 20 - 15 = 5 and row 20 - 15 = 5. Viewer 4's window, x
// 28..42, misses x 20. The mover himself is exempt from the 250 rule.
TEST_F(PlayerUpdateTest, ALevelChangeRemovesTheMoverFromTheOldLevelAndShowsHimOnTheNew) {
  PlayerRecord& mover = world.Character(1, 1, 20, 20, 0, "Mover");
  world.Character(2, 2, 21, 20, 0);
  world.Character(3, 3, 22, 21, 1);
  world.Character(4, 4, 35, 35, 1);
  Step(mover, 20, 20, 1);
  modWorld_Send_Player_Update(1, 1);
  EXPECT_EQ(world.SentTo(2), std::vector<Bytes>{Figure(1, "Mover", 250, 250)});
  EXPECT_EQ(world.SentTo(3), std::vector<Bytes>{Figure(1, "Mover", 5, 5)});
  EXPECT_TRUE(world.SentTo(4).empty());
  EXPECT_EQ(world.SentTo(1), std::vector<Bytes>{Figure(1, "Mover", 7, 6)});
}

// Each row rebuilds the figure in slot 1 on connection 1, sets or clears that connection's Secret
// flag, and puts the viewer at (22, 20), inside the window; any nonzero flag counts as set.
// Stealth vision overrides hiding only when the figure has no Admin flag. The secret rules apply
// only to a hidden figure with Admin set, so the visible secret ultra administrator is told.
TEST_F(PlayerUpdateTest, WhoIsToldAboutAHiddenFigure) {
  const struct {
    const char* what;
    bool hidden, admin, superAdmin, ultraAdmin, secret;  // the shown figure
    bool vAdmin, vSuper, vUltra, vStealthVision;         // the viewer
    bool told;
  } table[] = {
      {"visible, anybody", false, false, false, false, false, false, false, false, false, true},
      {"hidden, anybody", true, false, false, false, false, false, false, false, false, false},
      {"hidden, an administrator", true, false, false, false, false, true, false, false, false, true},
      {"hidden, stealth vision", true, false, false, false, false, false, false, false, true, true},
      {"hidden administrator, stealth vision", true, true, false, false, false, false, false, false, true, false},
      {"hidden secret administrator, an administrator", true, true, false, false, true, true, false, false, false,
       false},
      {"hidden secret administrator, a super administrator", true, true, false, false, true, true, true, false, false,
       true},
      {"hidden secret ultra administrator, a super administrator", true, true, true, true, true, true, true, false,
       false, false},
      {"hidden secret ultra administrator, an ultra administrator", true, true, true, true, true, true, true, true,
       false, true},
      {"visible secret ultra administrator, anybody", false, true, true, true, true, false, false, false, false, true},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.what);
    PlayerRecord& s = world.Character(1, 1, 20, 20, 0, "Shown");
    s.Stealth = row.hidden ? 1 : 0;
    s.Admin = row.admin ? -1 : 0;
    s.SuperAdmin = row.superAdmin ? -1 : 0;
    s.UltraAdmin = row.ultraAdmin ? -1 : 0;
    ClientAt(1).Secret = row.secret ? -1 : 0;
    PlayerRecord& v = world.Character(2, 2, 22, 20, 0);
    v.Admin = row.vAdmin ? -1 : 0;
    v.SuperAdmin = row.vSuper ? -1 : 0;
    v.UltraAdmin = row.vUltra ? -1 : 0;
    v.StealthVision = row.vStealthVision ? 3 : 0;
    world.Clear();
    modWorld_Send_Player_Update(1, 1);
    // Only the count matters here: one message or none.
    EXPECT_EQ(world.SentTo(2).size(), row.told ? 1u : 0u);
  }
}

// Hidden and without Admin, the character is hidden even from himself. StealthVision 1 on his own
// level lets the second send through, and the hiding still shows in the look he receives.
TEST_F(PlayerUpdateTest, AHiddenCharacterIsToldAboutHimselfOnlyWithRightsOrStealthVision) {
  PlayerRecord& me = world.Character(1, 1, 20, 20, 0, "Sneak");
  me.Stealth = 1;
  modWorld_Send_Player_Update(1, 1);
  EXPECT_TRUE(world.SentTo(1).empty());
  me.StealthVision = 1;
  modWorld_Send_Player_Update(1, 1);
  Look hidden;
  hidden.stealth = 1;
  EXPECT_EQ(world.SentTo(1), std::vector<Bytes>{Figure(1, "Sneak", 7, 6, hidden)});
}

// The hidden tame in slot 10 has no connection, so only the plain hiding rule applies. The seer at
// (35, 35) has xStart 28 and top row 29; the offsets -8 and -9 go out as 24 and 22. The owner at
// (5, 5) has xStart -2 and top row -1, giving 22 and 21. Slot 4 is held back by the hiding, and
// slot 5 is on level 1.
TEST_F(PlayerUpdateTest, StealthVisionAndTameOwnersFollowAFigureAcrossTheirLevel) {
  TameOwners.Redim(1, false);
  TameOwners.at(1).OwnerUUID = 3;  // the character in slot 3
  PlayerRecord& tame = world.Monster(10, 6, 20, 20, 0, "Hound");
  tame.TameOwnerIndex = 1;
  tame.Stealth = 1;
  PlayerRecord& seer = world.Character(2, 2, 35, 35);
  seer.StealthVision = 5;
  world.Character(3, 3, 5, 5, 0);                      // the owner, far away
  world.Character(4, 4, 21, 20, 0);                    // beside the tame, but neither owner nor seer
  world.Character(5, 5, 20, 20, 1).StealthVision = 5;  // stealth vision does not reach another level

  modWorld_Send_Player_Update(NoConnection, 10);

  Look look;
  look.stealth = 1;
  look.tame = 1;
  look.pType = 1;
  EXPECT_EQ(world.SentTo(2), std::vector<Bytes>{Figure(10, "Hound", 24, 22, look)});
  EXPECT_EQ(world.SentTo(3), std::vector<Bytes>{Figure(10, "Hound", 22, 21, look)});
  EXPECT_TRUE(world.SentTo(4).empty());
  EXPECT_TRUE(world.SentTo(5).empty());
}

// Index 4 lies above the empty table's upper bound, so Sees clears it for the same-level viewer
// without raising an error. The monster then goes out in the short form at column 20 - 14 = 6, row
// 6.
TEST_F(PlayerUpdateTest, ATameWhoseOwnerRecordIsGoneStopsBeingATame) {
  PlayerRecord& tame = world.Monster(10, 6, 20, 20, 0, "Hound");
  tame.TameOwnerIndex = 4;  // the table is empty
  world.Character(1, 1, 21, 20);
  modWorld_Send_Player_Update(NoConnection, 10);
  EXPECT_EQ(tame.TameOwnerIndex, 0);
  EXPECT_EQ(world.SentTo(1), std::vector<Bytes>{MonsterFigure(10, 6, 6, 6)});
  EXPECT_TRUE(world.LogLines().empty());
}

// The same rat is sent twice, first with CONQUEST off and then with it set; only the second send
// uses the full figure form.
TEST_F(PlayerUpdateTest, MonstersGoOutShortExceptInConquest) {
  world.Monster(10, 6, 20, 20, 0, "Rat");
  world.Character(1, 1, 21, 20);
  modWorld_Send_Player_Update(NoConnection, 10);
  Settings.CONQUEST = -1;
  modWorld_Send_Player_Update(NoConnection, 10);
  EXPECT_EQ(world.SentTo(1), (std::vector<Bytes>{MonsterFigure(10, 6, 6, 6), Figure(10, "Rat", 6, 6)}));
}

// Player index 999 makes PlayerAt fail for connection 2 before Sees sets stage 2. The log line
// therefore carries stage 1 with column, row and xStart still 0, plus the mover's own level and
// Xpos. Connection 3 is still served.
TEST_F(PlayerUpdateTest, ABrokenViewerRecordCostsThatViewerOnly) {
  world.Character(1, 1, 20, 20, 0, "Mover").Level = 3;
  world.Character(2, 2, 21, 20);
  world.Character(3, 3, 22, 20);
  ClientAt(2).PlayerIndex = 999;
  modWorld_Send_Player_Update(1, 1);
  EXPECT_EQ(world.SentTo(3).size(), 1u);
  EXPECT_EQ(world.LogLines(),
            std::vector<std::string>{"Error: modWorld_Send_Player_Update : Subscript out of range, errorstage=1, "
                                     "playerlevel=3, newxpos=0, newypos=0 Player(pIndex).Xpos=20 xStart=0"});
}

class FarMapUpdateTest : public ViewTest {
 protected:
  FarMapUpdateTest() : ViewTest(300) {}
};

// The viewer at (5, 5) sees through stealth vision. The offsets 290 - (-2) = 292 and 280 - (-1) =
// 281 both clamp to 250.
TEST_F(FarMapUpdateTest, APlaceBeyond250IsSentAs250) {
  world.Character(1, 1, 290, 280, 0, "Far");
  world.Character(2, 2, 5, 5).StealthVision = 1;
  modWorld_Send_Player_Update(1, 1);
  EXPECT_EQ(world.SentTo(2), std::vector<Bytes>{Figure(1, "Far", 250, 250)});
}

// Remove sends to a viewer on the figure's level or whose window holds the place. Viewer 1
// qualifies by level, viewer 2 by window (x 14..28 holds 20), and viewer 3 by neither. Connection
// 4 is skipped because its client is not in the world, though it stands on the place.
TEST_F(PlayerUpdateTest, ARemovedFigureLeavesTheViewOfItsLevelAndOfWindowsOverItsPlace) {
  world.Character(1, 1, 35, 35, 0);  // same level, far away
  world.Character(2, 2, 21, 20, 1);  // other level, window over the place
  world.Character(3, 3, 35, 35, 1);  // other level, elsewhere
  world.Character(4, 4, 20, 20, 0).ConnectionIndex = 4;
  ClientAt(4).ClientState = 4;  // not in the world
  modWorld_Send_Player_Remove(10, 20, 20, 0);
  EXPECT_EQ(world.SentTo(1), std::vector<Bytes>{Gone(10)});
  EXPECT_EQ(world.SentTo(2), std::vector<Bytes>{Gone(10)});
  EXPECT_TRUE(world.SentTo(3).empty());
  EXPECT_TRUE(world.SentTo(4).empty());
}

}  // namespace
