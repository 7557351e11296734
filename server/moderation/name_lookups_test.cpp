#include "moderation/name_lookups.h"

#include <gtest/gtest.h>

#include "moderation/moderation_test_fixture.h"

namespace {

using NameLookupsTest = ModerationTest;

TEST_F(NameLookupsTest, EachLookupFindsWhatItsScanHolds) {
  Player(2, 2, "Bob");
  // A character who came in while the lower slots were full.
  Player(3, 150, "Late");
  // A monster bearing a character's name stands before him in the slots.
  Creature(101, "Zed", 20, 20);
  Player(4, 120, "Zed");
  Creature(102, "Rat", 21, 21);
  // A stored character, and a deleted one of the same name before him.
  Know(40, "Ghost", "x").Deleted = -1;
  Know(41, "Ghost", "y");
  Know(42, "Gone", "z").Deleted = -1;
  // A connection still entering: its character is in a slot but not in the world.
  PlayerRecord& eve = Player(5, 6, "Eve");
  ClientAt(5).ClientState = ClientEnteringWorld;
  (void)eve;

  struct Case {
    const char* name;
    int online, slot, stored, connection;
  } cases[] = {
      {"@@rook", 1, 1, 0, 1},    // the marks typed: found in the slots, never in the directory
      {"ROOK", 0, 0, 1, 0},      // without them: only the directory
      {" bob ", 2, 2, 2, 2},     // trimmed, any case
      {"late", 150, 150, 150, 3},
      {"Zed", 120, 101, 120, 4},  // the monster is never taken for the character
      {"Rat", 0, 102, 0, 0},
      {"Ghost", 0, 0, 41, 0},
      {"Gone", 0, 0, 0, 0},
      {"Eve", 6, 6, 6, 0},
      {"", 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Find_Online_Character(c.name), c.online);
    EXPECT_EQ(Find_Character_First_Hundred(c.name), c.online);
    EXPECT_EQ(Find_Slot_By_Name(c.name), c.slot);
    EXPECT_EQ(Find_Stored_Character(c.name), c.stored);
    EXPECT_EQ(Find_In_World_Connection(c.name), c.connection);
  }
}

}  // namespace
