/*
 * Checks JAIL on characters and the NPC jail on tamed creatures, with the jail point set to (60,
 * 60, 0). The At, Res and Home helpers read a position, a resurrect spot and a monster's home.
 */
#include "moderation/jail_commands.h"

#include <gtest/gtest.h>

#include <utility>

#include "base/text.h"
#include "moderation/moderation_test_fixture.h"
#include "world/world_maps.h"

namespace {

using Texts = std::vector<std::pair<int, std::string>>;
using Cell = std::pair<int, int>;

class JailTest : public ModerationTest {
 protected:
  void SetUp() override {
    ModerationTest::SetUp();
    JailRecord.JailX = 60;
    JailRecord.JailY = 60;
    JailRecord.JailZ = 0;
  }
  static Cell At(int slot) { return {PlayerAt(slot).Xpos, PlayerAt(slot).Ypos}; }
  static Cell Res(int slot) { return {PlayerAt(slot).ResXpos, PlayerAt(slot).ResYpos}; }
  // Takes a monster index, and the tests reach it by subtracting 100 from a creature's slot.
  static Cell Home(int monster) { return {Monsters.at(monster).HomeX, Monsters.at(monster).HomeY}; }
};

TEST_F(JailTest, ACharacterGoesToTheJailWhichBecomesHisResurrectSpot) {
  Player(2, 2, "Bob");
  const Outcome o = Do([] { modMisc_Jail(1, "/JAIL bob"); });
  EXPECT_EQ(At(2), Cell(60, 60));
  EXPECT_EQ(Res(2), Cell(60, 60));
  EXPECT_EQ(o.To(1), std::vector<std::string>{"You jailed BOB"});
  EXPECT_EQ(o.To(2).back(), "You have been jailed!");
  EXPECT_TRUE(o.Logs("JAILNOTE: @@Rook jailed BOB"));
}

TEST_F(JailTest, WithTheJailFullTheCharacterStaysAndComesBackWhereHeStands) {
  Player(2, 2, "Bob", 30, 31);
  int slot = 101;
  // Nine guards fill the jail point and all its neighbours, so the warp finds no free cell.
  for (int dx = -1; dx <= 1; ++dx) {
    for (int dy = -1; dy <= 1; ++dy) Creature(static_cast<std::int16_t>(slot++), "Guard", 60 + dx, 60 + dy);
  }
  const Outcome o = Do([] { modMisc_Jail(1, "/JAIL bob"); });
  // Bob stays at (30, 31) and that cell becomes his resurrect spot, but he is still told, and the
  // deed is logged, as if he were jailed.
  EXPECT_EQ(At(2), Cell(30, 31));
  EXPECT_EQ(Res(2), Cell(30, 31));
  EXPECT_EQ(o.To(2), (std::vector<std::string>{"Warp blocked!", "You have been jailed!"}));
  EXPECT_EQ(o.To(1), std::vector<std::string>{"You jailed BOB"});
  EXPECT_TRUE(o.Logs("JAILNOTE: @@Rook jailed BOB"));
}

TEST_F(JailTest, OnlyCharactersInTheWorldAreJailed) {
  Stored(50, "Far", 1);
  PlayerRecord& eve = Player(5, 5, "Eve", 33, 33);
  ClientAt(5).ClientState = ClientEnteringWorld;
  // A stored character, one still entering the world and an unknown name all get the same reply,
  // and nothing is logged.
  for (const char* name : {"far", "eve", "nobody"}) {
    SCOPED_TRACE(name);
    const Outcome o = Do([&] { modMisc_Jail(1, std::string("/JAIL ") + name); });
    EXPECT_EQ(o.texts, (Texts{{1, "Player " + UCaseAscii(name) + " NOT found"}}));
    EXPECT_TRUE(o.log.empty());
  }
  EXPECT_EQ(At(5), Cell(33, 33));
  (void)eve;
}

TEST_F(JailTest, TheTamesAroundTheCallerGoInCellOrderAndTheRestStays) {
  // Column by column from the upper left: Aa, Bb, Cc.
  Creature(101, "Cc", 41, 40, 7);
  Creature(102, "Aa", 39, 41, 7);
  Creature(103, "Bb", 40, 39, 8);
  Creature(104, "Wild", 39, 39);
  Creature(105, "Trader", 41, 41, 0, 0);
  Player(2, 2, "Bob", 39, 40);
  Creature(106, "Far", 43, 40, 7);  // a tame beyond the nine cells
  const Outcome o = Do([] { modMisc_Jail_NPC(1); });
  EXPECT_EQ(o.To(1), (std::vector<std::string>{"You jailed Aa", "You jailed Bb", "You jailed Cc"}));
  std::vector<std::string> notes;
  for (const std::string& l : o.log) {
    if (l.rfind("JAILNOTE: ", 0) == 0) notes.push_back(l);
  }
  EXPECT_EQ(notes, (std::vector<std::string>{"JAILNOTE: @@Rook NPC jailed Aa", "JAILNOTE: @@Rook NPC jailed Bb",
                                             "JAILNOTE: @@Rook NPC jailed Cc"}));
  // The jail point, then its neighbours column by column.
  EXPECT_EQ(At(102), Cell(60, 60));
  // Once Aa holds the jail point, the warp puts Bb and then Cc on the first free neighbours, (59,
  // 59) and then (59, 60).
  EXPECT_EQ(At(103), Cell(59, 59));
  EXPECT_EQ(At(101), Cell(59, 60));
  for (const int s : {101, 102, 103}) {
    SCOPED_TRACE(s);
    EXPECT_EQ(Res(s), At(s));
    EXPECT_EQ(Home(s - 100), At(s)) << "the jail is the creature's home now";
  }
  EXPECT_EQ(At(104), Cell(39, 39));
  EXPECT_EQ(At(105), Cell(41, 41));
  EXPECT_EQ(At(2), Cell(39, 40));
  EXPECT_EQ(At(106), Cell(43, 40));
  // The three tames now stand at the jail, so nothing is left around the caller and no reply is
  // sent.
  EXPECT_TRUE(Do([] { modMisc_Jail_NPC(1); }).texts.empty()) << "nothing tamed around: no answer";
}

}  // namespace
