/*
 * Exercises the tagged-monster commands by running short event scripts in a fixture world.
 * Afterwards it checks the tags of the monsters in slot order, the kinds made, logged lines,
 * global variables and what characters heard. Table-driven cases call Fresh before each run, so
 * events, the slots from 100 up, the monster table and recorded output start empty. IF lines are
 * wrapped so the global R shows whether control reached the label YES, and each IFNOT form is
 * checked in the same loop with the outcome flipped.
 */
#include "scripts/monster_commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "items/defs/item_defs.h"
#include "scripts/script_world_test_fixture.h"

namespace {

using view_test::Said;

constexpr std::int16_t kWolf = 1;
constexpr std::int16_t kBear = 2;
constexpr std::int16_t kApple = 105;

class ScriptMonsterCommandsTest : public ScriptWorldTest {
 protected:
  void SetUp() override {
    ScriptWorldTest::SetUp();
    Kind(kWolf, "Grey Wolf");
    Kind(kBear, "Cave Bear");
    world.Definition(kApple).Name.Assign("Apple");
  }
  // No event, no monster, nothing recorded: the start of the next case.
  void Fresh() {
    modPlotEvent_Reset();
    modPlotEvent_Init();
    // The cases put monsters and some characters in slots from 100 up, so those records are
    // blanked before the monster table is set up again.
    for (int s = 100; s <= Player.Upper(); ++s) Player.at(s) = PlayerRecord{};
    modMonster_Init_Monsters();
    world.Clear();
  }
  // A script that leaves R at 2 when the line jumped to YES, else at 1.
  static std::string Jumps(const std::string& line) {
    return "GDIM R\nBEGIN\nLET R = 1\n" + line + "\nEND\n:YES\nLET R = 2\nEND\n";
  }
  bool Jumped(const std::string& line) {
    Run(Jumps(line));
    return Global("R") == 2;
  }
  // Monster_Slots leaves out characters in the monster range of slots, so one comparison here
  // checks how many monsters exist, their order and each EventId.
  static std::vector<int> Tags() {
    std::vector<int> tags;
    for (int s : Monster_Slots()) tags.push_back(Monster_In(s).EventId);
    return tags;
  }
};

// The kind matches regardless of case and surrounding blanks, or is an expression giving a
// definition number: %1+1% gives 2, the bear. A count of 0, or 0-3 (that is -3), still makes one
// monster. The tag argument is evaluated, so 0-4 tags each of the three bears -4.
TEST_F(ScriptMonsterCommandsTest, MonsterAddMakesAtLeastOneAndTagsEachWithTheValueGiven) {
  struct Case {
    std::string kind, count, tag;
    std::vector<int> tags;  // of the monsters made, in slot order
    std::int16_t kindMade;
  };
  const std::vector<Case> cases = {
      {"grey wolf", "0", "7", {7}, kWolf},
      {" GREY WOLF ", "0-3", "7", {7}, kWolf},
      {"%1+1%", "2", "0", {0, 0}, kBear},  // tag 0: ordinary monsters
      {"Cave Bear", "3", "0-4", {-4, -4, -4}, kBear},
  };
  for (const Case& c : cases) {
    Fresh();
    // Arguments in order: kind, x, y, level, count, tag.
    Run("BEGIN\nMONSTERADD " + c.kind + ", 50, 50, 0, " + c.count + ", " + c.tag + "\nEND\n");
    EXPECT_EQ(Tags(), c.tags) << c.kind << " x " << c.count;
    for (int s : Monster_Slots()) EXPECT_EQ(Player.at(s).MonsterNo, c.kindMade) << c.kind;
    EXPECT_TRUE(Logged("Warning_").empty()) << c.kind;
    EXPECT_TRUE(Logged("Error_").empty()) << c.kind;
  }
}

// With no kind found the command stops after a warning: no monster is made, and the tag argument,
// here GETFREETAG(), is never evaluated.
TEST_F(ScriptMonsterCommandsTest, AKindNotFoundMakesNothingAndEvaluatesNoFurtherArgument) {
  Run("BEGIN\nMONSTERADD  nobody , 50, 50, 0, 2, GETFREETAG()\nEND\n");
  EXPECT_TRUE(Monster_Slots().empty());
  EXPECT_EQ(Logged("Warning_"), (std::vector<std::string>{"Warning_modPlotEvent_MonsterAdd : monster not found : nobody"}));
  // The test tells that GETFREETAG() ran by a FREETAG opcode among the script lines, so none may
  // be there.
  for (int l = 1; l <= ScriptLines.Upper(); ++l)
    EXPECT_NE(ScriptLines(l).Opcode, ScriptOpcode::FREETAG) << "the tag argument took a tag";
}

TEST_F(ScriptMonsterCommandsTest, ACountAboveAThousandMakesAThousand) {
  // 1200 slots leave room beyond 1000, so the command's own cap, not the table size, stops the
  // count at 1000; the warning quotes the whole line.
  modPlayer_Init_Slots(1200);
  Run("BEGIN\nMONSTERADD grey wolf, 100, 100, 0, 1500, 3\nEND\n");
  EXPECT_EQ(Monster_Slots().size(), 1000u);
  EXPECT_EQ(Logged("Warning_"), (std::vector<std::string>{
                                    "Warning_modPlotEvent_MonsterAdd : count limited to 1000 : "
                                    "MONSTERADD grey wolf, 100, 100, 0, 1500, 3"}));
}

// MONSTERAQUIRE retags every wolf, even one another event had tagged 5, and leaves the bear alone;
// tag 0 hands them back as ordinary monsters. The name must match a whole kind name, so wolf finds
// nothing and logs a warning worded like MONSTERADD's.
TEST_F(ScriptMonsterCommandsTest, MonsterAquireTakesOverEveryMonsterOfTheKindAndZeroReleasesThem) {
  Tagged(100, kWolf, 0, 10, 10);
  Tagged(101, kWolf, 5, 12, 10);  // another event's
  Tagged(102, kBear, 0, 14, 10);
  world.Character(1, 103, 16, 10);  // a character in a monster's range of slots
  Run("BEGIN\nMONSTERAQUIRE grey wolf, 9\nEND\n");
  EXPECT_EQ(Tags(), (std::vector<int>{9, 9, 0}));
  Run("BEGIN\nMONSTERAQUIRE GREY WOLF, 0\nMONSTERAQUIRE Cave Bear, 4\nEND\n");
  EXPECT_EQ(Tags(), (std::vector<int>{0, 0, 4}));
  Run("BEGIN\nMONSTERAQUIRE wolf, 9\nEND\n");
  EXPECT_EQ(Tags(), (std::vector<int>{0, 0, 4}));
  EXPECT_EQ(Logged("Warning_"), (std::vector<std::string>{"Warning_modPlotEvent_MonsterAdd : monster not found : wolf"}));
}

// Each tag command given 0 or a negative tag logs one SCRIPT_ERROR and leaves the monster, its
// slot, the variables and the characters as they were, and no IF or IFNOT form jumps.
// MONSTERREMOVE and MONSTERCOUNT log the evaluated tag, -2 for N, followed by the line and the tag
// argument as written; the others log Tag=0 alone.
TEST_F(ScriptMonsterCommandsTest, ARefusedTagWritesItsLineAndChangesNothing) {
  struct Case {
    std::string line, logged;
    bool minusOnes = false;  // X, Y and Z end at -1
  };
  const std::vector<Case> cases = {
      {"MONSTERREMOVE 0", "SCRIPT_ERROR: MonsterRemove Tag=0 : TEST : MONSTERREMOVE 0 : tag=0"},
      {"MONSTERREMOVE N", "SCRIPT_ERROR: MonsterRemove Tag=-2 : TEST : MONSTERREMOVE N : tag=N"},
      {"MONSTERCOUNT N, C", "SCRIPT_ERROR: MonsterCount Tag=-2 : TEST : MONSTERCOUNT N, C : tag=N"},
      {"MONSTERGOTO N, 1, 1", "SCRIPT_ERROR: MonsterGoto Tag=0"},
      {"MONSTERNEWHOME 0", "SCRIPT_ERROR: MonsterNewHome Tag=0"},
      {"MONSTERFOLLOW N, 1, 0", "SCRIPT_ERROR: MonsterFollow Tag=0"},
      {"MONSTERLOCATION N, X, Y, Z", "SCRIPT_ERROR: MonsterLocation Tag=0", true},
      {"MONSTERGETSHOP 0, X, Y, Z", "SCRIPT_ERROR: MonsterGetShop Tag=0", true},
      {"MONSTERCHAT N, hello", "SCRIPT_ERROR: MonsterChat Tag=0"},
      {"MONSTERIGNOREALL N, TRUE", "SCRIPT_ERROR: MonsterIgnoreAll Tag=0"},
      {"MONSTERATTACKABLE N, FALSE", "SCRIPT_ERROR: MonsterAttackable Tag=0"},
      {"IFMONSTEREXIST N, YES", "SCRIPT_ERROR: IfMonsterExist Tag=0"},
      {"IFNOTMONSTEREXIST N, YES", "SCRIPT_ERROR: IfMonsterExist Tag=0"},
      {"IFMONSTERAT N, 40, 40, 5, YES", "SCRIPT_ERROR: IfMonsterAt Tag=0"},
      {"IFNOTMONSTERAT 0, 40, 40, 5, YES", "SCRIPT_ERROR: IfMonsterAt Tag=0"},
      {"IFMONSTERHASITEM N, Apple, YES, 1", "SCRIPT_ERROR: IfMonsterHasItem Tag=0"},
      {"IFNOTMONSTERHASITEM N, Apple, YES, 1", "SCRIPT_ERROR: IfMonsterHasItem Tag=0"},
  };
  for (const Case& c : cases) {
    Fresh();
    world.Character(1, 1, 40, 40);
    // Made with a negative tag: an event monster that no tag command reaches.
    Tagged(100, kWolf, -2, 40, 41);
    const MonsterRecord before = Monster_In(100);
    const PlayerRecord slot = Player.at(100);
    // The tag a local: MONSTERREMOVE and MONSTERCOUNT take no other name.
    Run("DIM N\nGDIM C\nGDIM X\nGDIM Y\nGDIM Z\nGDIM R\nBEGIN\nLET N = -2\nLET C = 5\nLET X = 5\nLET Y = 5\n"
        "LET Z = 5\nLET R = 1\n" +
        c.line + "\nEND\n:YES\nLET R = 2\nEND\n");
    EXPECT_EQ(Logged("SCRIPT_ERROR"), std::vector<std::string>{c.logged}) << c.line;
    EXPECT_EQ(Global("R"), 1) << c.line << ": neither form jumps";
    EXPECT_EQ(Global("C"), 5) << c.line;
    // MONSTERLOCATION and MONSTERGETSHOP leave -1 in their three outputs even when refusing; every
    // other command leaves them at 5.
    const int xyz = c.minusOnes ? -1 : 5;
    EXPECT_EQ((std::vector<int>{Global("X"), Global("Y"), Global("Z")}), (std::vector<int>{xyz, xyz, xyz})) << c.line;
    ASSERT_EQ(Monster_Slots(), std::vector<int>{100}) << c.line;
    EXPECT_EQ(Monster_In(100), before) << c.line;
    EXPECT_EQ(Player.at(100), slot) << c.line;
    EXPECT_TRUE(Heard(1).empty()) << c.line;
  }
}

// Tag 7 covers the wolf in slot 100 and the bear in 103, with a tag-8 wolf and a character in the
// slots between. Commands that change monsters change both tag-7 monsters and nothing else.
// Commands that read a place read the lowest slot, 100: position 40, 40, 0 and shop 11, 12 with
// level 0. Counting a tag with no monsters writes 0 over the 5.
TEST_F(ScriptMonsterCommandsTest, TheTagCommandsActOnEveryMonsterOfTheTagAndQuestionTheLowest) {
  Tagged(100, kWolf, 7, 40, 40);
  Player.at(100).ShopX = 11;
  Player.at(100).ShopY = 12;
  Tagged(101, kWolf, 8, 60, 60);
  world.Character(1, 102, 70, 70);  // a character in a monster's range of slots is no monster
  Tagged(103, kBear, 7, 45, 46, 1);
  Monster_In(103).Mode = MonsterModeFollow;
  Run("GDIM C\nGDIM X\nGDIM Y\nGDIM Z\nGDIM SX\nGDIM SY\nGDIM SZ\nGDIM NONE\nBEGIN\nLET NONE = 5\n"
      "MONSTERCOUNT 7, C\nMONSTERCOUNT 99, NONE\nMONSTERLOCATION 7, X, Y, Z\nMONSTERGETSHOP 7, SX, SY, SZ\n"
      "MONSTERIGNOREALL 7, TRUE\nMONSTERATTACKABLE 7, FALSE\nMONSTERGOTO 7, 90, 91\nEND\n");
  EXPECT_EQ(Global("C"), 2);
  EXPECT_EQ(Global("NONE"), 0);
  EXPECT_EQ((std::vector<int>{Global("X"), Global("Y"), Global("Z")}), (std::vector<int>{40, 40, 0}));
  EXPECT_EQ((std::vector<int>{Global("SX"), Global("SY"), Global("SZ")}), (std::vector<int>{11, 12, 0}));
  // MONSTERGOTO also sets home mode, so the bear that was following goes home; only home X and Y
  // change.
  for (int s : {100, 103}) {
    const MonsterRecord& m = Monster_In(s);
    EXPECT_EQ(m.IgnoreAll, -1) << s;
    EXPECT_EQ(m.NotAttackable, -1) << s;
    EXPECT_EQ(m.Mode, MonsterModeHome) << s;
    EXPECT_EQ((std::vector<int>{m.HomeX, m.HomeY}), (std::vector<int>{90, 91})) << s;
  }
  EXPECT_EQ(Monster_In(103).HomeZ, 1) << "the level of the home stays";
  EXPECT_EQ(Monster_In(101).IgnoreAll, 0);
  EXPECT_EQ(Monster_In(101).NotAttackable, 0);
  EXPECT_EQ(Monster_In(101).HomeX, 60);

  // FALSE and 1 both bring the flags back to 0. MONSTERNEWHOME makes each monster's present
  // position its home, which for the bear is 45, 46.
  Run("BEGIN\nMONSTERIGNOREALL 7, FALSE\nMONSTERATTACKABLE 7, 1\nMONSTERNEWHOME 7\nEND\n");
  EXPECT_EQ(Monster_In(100).IgnoreAll, 0);
  EXPECT_EQ(Monster_In(103).NotAttackable, 0);
  EXPECT_EQ((std::vector<int>{Monster_In(103).HomeX, Monster_In(103).HomeY}), (std::vector<int>{45, 46}));

  // Removal takes every tag-7 monster and leaves the tag-8 wolf and the character in slot 102.
  Run("BEGIN\nMONSTERREMOVE 7\nEND\n");
  EXPECT_EQ(Monster_Slots(), std::vector<int>{101});
  EXPECT_EQ(Player.at(102).InUse, -1) << "the character stays";
  EXPECT_TRUE(Logged("SCRIPT_ERROR").empty());
  EXPECT_TRUE(Logged("Error_").empty());
}

// The leader text is tried as a character's UUID, then as a tag whose first monster leads, then as
// a character's or monster's name, ignoring case, blanks and leading @ marks. Following a
// character gives the followers his UUID as owner, a monster leader leaves the owner at 0, and
// with no leader found they stay at home. The bear tagged 3 never moves.
TEST_F(ScriptMonsterCommandsTest, MonsterFollowFindsTheLeaderByUuidThenTagThenName) {
  struct Case {
    std::string leader;
    int slot;       // the leader's slot, 0 for none
    int owner;      // the UUID the followers take
  };
  const std::vector<Case> cases = {
      {"3", 3, 3},            // a character's UUID and also a tag: the character
      {"9", 105, 0},          // only a tag: its first monster
      {" rOOK ", 3, 3},       // a name, any case, blanks around
      {"@@boss", 4, 4},       // an online administrator's name with its marks
      {"Cave Bear", 104, 0},  // monsters' names count too
      {"nobody", 0, 0},
  };
  for (const Case& c : cases) {
    Fresh();
    world.Character(1, 3, 20, 20, 0, "Rook");
    world.Character(2, 4, 22, 20, 0, "Boss").AdminMarks = 2;
    Tagged(100, kWolf, 7, 30, 30);
    Tagged(101, kWolf, 7, 31, 30);
    Tagged(104, kBear, 3, 32, 30);
    Tagged(105, kBear, 9, 33, 30);
    Run("BEGIN\nMONSTERFOLLOW 7, " + c.leader + ", 0\nEND\n");
    for (int s : {100, 101}) {
      const MonsterRecord& m = Monster_In(s);
      EXPECT_EQ(m.Mode, c.slot != 0 ? MonsterModeFollow : MonsterModeHome) << c.leader;
      EXPECT_EQ(m.Leader, c.slot) << c.leader;
      EXPECT_EQ(m.OwnerUUID, c.owner) << c.leader;
    }
    EXPECT_EQ(Monster_In(104).Mode, MonsterModeHome) << c.leader;
  }
  // Going home ends a following.
  Run("BEGIN\nMONSTERFOLLOW 7, 3, 0\nMONSTERGOTO 7, 5, 5\nEND\n");
  EXPECT_EQ(Monster_In(100).Mode, MonsterModeHome);
  Run("BEGIN\nMONSTERFOLLOW 7, 3, 0\nMONSTERNEWHOME 7\nEND\n");
  EXPECT_EQ(Monster_In(101).Mode, MonsterModeHome);
}

// Only the first tag-7 monster speaks, as Grey Wolf, to characters on its level within 21 cells on
// each axis. Characters 21 away along x and 21 along both axes hear it. Those 22 along y, under
// it, or beside the second monster do not. The text is evaluated, so %1+1% becomes 2.
TEST_F(ScriptMonsterCommandsTest, MonsterChatReachesTheCharactersNearTheFirstMonster) {
  Tagged(100, kWolf, 7, 50, 50);
  Tagged(101, kBear, 7, 150, 150);
  world.Character(1, 1, 71, 50);      // 21 cells along x
  world.Character(2, 2, 50, 72);      // 22 along y
  world.Character(3, 3, 50, 50, 1);   // under it
  world.Character(4, 4, 151, 150);    // beside the other monster
  world.Character(5, 5, 29, 29);      // 21 along both
  // Drops what placing the characters recorded, so Heard shows only the chat.
  world.Clear();
  Run("BEGIN\nMONSTERCHAT 7,Greetings %1+1%\nEND\n");
  const std::vector<Said> heard = {view_test::Told("Grey Wolf says: Greetings 2", 15)};
  EXPECT_EQ(Heard(1), heard);
  EXPECT_TRUE(Heard(2).empty());
  EXPECT_TRUE(Heard(3).empty());
  EXPECT_TRUE(Heard(4).empty());
  EXPECT_EQ(Heard(5), heard);
}

// Every tag-7 monster must be within 2 cells of 50, 50, on any level. With no monster the test
// fails, so IFNOTMONSTERAT jumps.
TEST_F(ScriptMonsterCommandsTest, IfMonsterAtHoldsWhenEveryTaggedMonsterIsWithinRange) {
  struct Case {
    const char* what;
    std::vector<std::vector<int>> at;  // x, y, z of each monster of tag 7
    bool holds;                        // IFMONSTERAT jumps; IFNOTMONSTERAT does the opposite
  };
  const std::vector<Case> cases = {
      {"no monster", {}, false},
      {"exactly the range away, on another level", {{52, 50, 1}, {50, 48, 0}}, true},
      {"the second one a cell further", {{52, 50, 0}, {53, 50, 0}}, false},
      {"the first one further", {{47, 50, 0}, {50, 50, 0}}, false},
  };
  for (const Case& c : cases) {
    for (const char* form : {"IFMONSTERAT", "IFNOTMONSTERAT"}) {
      Fresh();
      std::int16_t slot = 100;
      for (const std::vector<int>& p : c.at) Tagged(slot++, kWolf, 7, p[0], p[1], p[2]);
      const bool negated = std::string(form) == "IFNOTMONSTERAT";
      EXPECT_EQ(Jumped(std::string(form) + " 7, 50, 50, 2, YES"), negated != c.holds) << c.what << ", " << form;
    }
  }
}

// One stack must reach the least quantity: two stacks of 3 do not make 5. The item may be named in
// any case, given as its number, or given by a variable, and a least of 0 is raised to 1. Neither
// form jumps with no monster or an unknown item. The unknown item logs a warning quoting the
// argument with its leading blank.
TEST_F(ScriptMonsterCommandsTest, IfMonsterHasItemLooksForOneStackOfTheQuantity) {
  struct Case {
    const char* what;
    std::vector<int> stacks;  // quantities of apples carried by the one monster; none: no monster
    std::string item, least;
    int ifJumps, ifNotJumps;
  };
  const std::vector<Case> cases = {
      {"two stacks of 3 for 5", {3, 3}, "Apple", "5", 0, 1},
      {"a stack of 5 for 5", {1, 5}, "apple", "5", 1, 0},
      {"a least of 0 counts as 1", {1}, "105", "0", 1, 0},
      {"the number in a variable", {2}, "I", "2", 1, 0},
      {"no monster", {}, "Apple", "1", 0, 0},
      {"an item nobody knows", {5}, "Pebble", "1", 0, 0},
  };
  for (const Case& c : cases) {
    for (const char* form : {"IFMONSTERHASITEM", "IFNOTMONSTERHASITEM"}) {
      Fresh();
      if (!c.stacks.empty()) {
        Tagged(100, kWolf, 7, 10, 10);
        for (std::size_t k = 0; k < c.stacks.size(); ++k) {
          // Apples go into pack slots from 2 on, leaving slot 1 empty.
          ItemRecord& carried = Player.at(100).Inventory[static_cast<int>(k) + 2];
          carried.ItemID = kApple;
          carried.Quantity = c.stacks[k];
        }
      }
      Run("GDIM R\nGDIM I\nBEGIN\nLET I = 105\nLET R = 1\n" + std::string(form) + " 7, " + c.item + ", YES, " + c.least +
          "\nEND\n:YES\nLET R = 2\nEND\n");
      const bool negated = std::string(form) == "IFNOTMONSTERHASITEM";
      EXPECT_EQ(Global("R") == 2, (negated ? c.ifNotJumps : c.ifJumps) != 0) << c.what << ", " << form;
    }
  }
  EXPECT_EQ(Logged("Warning_modPlotEvent_IfMonsterHasItem"),
            std::vector<std::string>{"Warning_modPlotEvent_IfMonsterHasItem : item not found :  Pebble"});
}

}  // namespace
