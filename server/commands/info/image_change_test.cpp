/*
 * Tests the image commands against a fixture world with a monster and a player who share a name, a
 * marked administrator, and a blank-named slot. Table cases re-run SetUp and then set the caller's
 * rights, faction rules and reserved owner. Each case checks all five images and the caller's
 * reply lines. The error-line test runs its cases in one world and checks that the part never
 * changes.
 */
#include "commands/info/image_change.h"

#include <gtest/gtest.h>

#include "commands/chat/chat_test_fixture.h"
#include "core/settings/settings.h"

namespace {

enum Rights { Plain, Adm, Super };

class ImageChangeTest : public ChatFixture {
 protected:
  // Slot 1 is the caller Hero. Slot 2 is a monster "Bob" with no connection, slot 3 Carl with
  // admin marks, slot 4 the player Bob. Slot 5 is in use with a blank name on connection 9. Every
  // image starts at 5.
  void SetUp() override {
    ChatFixture::SetUp();
    hero = Character(1, "Hero");
    // A monster named like a player, in a lower slot than his.
    PlayerAt(2).InUse = -1;
    PlayerAt(2).Name.Assign("Bob");
    PlayerAt(2).ConnectionIndex = NoConnection;
    Character(3, "Carl");
    PlayerAt(3).AdminMarks = 1;  // shown and matched as "@Carl"
    Character(4, "Bob");
    // A slot in use with a blank name.
    PlayerAt(5).InUse = -1;
    PlayerAt(5).Name.Assign("");
    PlayerAt(5).ConnectionIndex = 9;
    for (int s = 1; s <= 5; ++s) PlayerAt(s).Image = 5;
  }

  // Sets only Admin and SuperAdmin on the caller; the Rights value is also printed in failure
  // messages.
  void Grant(Rights r) {
    PlayerAt(1).Admin = r == Adm ? -1 : 0;
    PlayerAt(1).SuperAdmin = r == Super ? -1 : 0;
  }

  int hero = 0;
};

TEST_F(ImageChangeTest, WhoseImageChangesAndWhatIsRefused) {
  struct Case {
    Rights rights;
    const char* text;
    int hero;  // images after: Hero, Bob, Carl
    int bob;
    int carl;
    const char* answer;  // "" for none
    int color;
    bool factionRules;
    const char* reservedName;
  };
  // Notable outcomes: 1500 is refused silently even for an administrator. "carl" misses the marked
  // "@Carl". ",12" names nobody. Faction rules refuse a super administrator. Reserved images pass
  // only when the configured name is within the caller's name.
  const Case cases[] = {
      {Plain, "/IMAGE 12", 12, 5, 5, "", 0, false, ""},
      {Plain, "/image  0 ", 0, 5, 5, "", 0, false, ""},
      {Plain, "/IMAGE 150", 5, 5, 5, "Image # must be from 0 to 100", 6, false, ""},
      {Plain, "/IMAGE 1500", 5, 5, 5, "", 0, false, ""},
      {Adm, "/IMAGE 1500", 5, 5, 5, "", 0, false, ""},
      {Adm, "/IMAGE -1", 5, 5, 5, "", 0, false, ""},
      {Adm, "/IMAGE 999", 999, 5, 5, "", 0, false, ""},
      {Plain, "/IMAGE bob,12", 12, 5, 5, "", 0, false, ""},
      {Adm, "/IMAGE bob,12", 5, 12, 5, "", 0, false, ""},
      {Super, "/IMAGE  BOB ,12", 5, 12, 5, "", 0, false, ""},
      {Adm, "/IMAGE bob,1,2", 5, 12, 5, "", 0, false, ""},
      {Adm, "/IMAGE nobody,12", 5, 5, 5, "", 0, false, ""},
      {Adm, "/IMAGE ,12", 5, 5, 5, "", 0, false, ""},
      {Adm, "/IMAGE carl,12", 5, 5, 5, "", 0, false, ""},
      {Adm, "/IMAGE @carl,12", 5, 5, 12, "", 0, false, ""},
      {Plain, "/IMAGE 12", 5, 5, 5, "", 0, true, ""},
      {Adm, "/IMAGE 12", 12, 5, 5, "", 0, true, ""},
      {Super, "/IMAGE 12", 5, 5, 5, "", 0, true, ""},
      {Adm, "/IMAGE 431", 5, 5, 5, "You are NOT READY!", 18, false, ""},
      {Super, "/IMAGE bob,442", 5, 5, 5, "You are NOT READY!", 18, false, "BOB"},
      {Adm, "/IMAGE 441", 441, 5, 5, "", 0, false, "ER"},
      {Adm, "/IMAGE bob,432", 5, 432, 5, "", 0, false, "HERO"},
      {Adm, "/IMAGE 430", 430, 5, 5, "", 0, false, ""},
      {Plain, "/IMAGE 431", 5, 5, 5, "Image # must be from 0 to 100", 6, false, "HERO"},
  };
  for (const Case& k : cases) {
    SetUp();
    Grant(k.rights);
    Settings.FACTIONRULES = k.factionRules ? -1 : 0;
    Settings.RESERVEDIMAGENAME = k.reservedName;
    modMisc_Image_Change(static_cast<std::int16_t>(hero), k.text);
    // The rights appear as their enum number, e.g. "/IMAGE 12 by 1" for Adm.
    const std::string what = std::string(k.text) + " by " + std::to_string(k.rights);
    EXPECT_EQ(PlayerAt(1).Image, k.hero) << what;
    EXPECT_EQ(PlayerAt(2).Image, 5) << what << ": a monster is never a target";
    EXPECT_EQ(PlayerAt(3).Image, k.carl) << what;
    EXPECT_EQ(PlayerAt(4).Image, k.bob) << what;
    EXPECT_EQ(PlayerAt(5).Image, 5) << what << ": an empty name matches nobody";
    if (*k.answer != 0) {
      // Colours as Lines reports them: 6 for the range message, 18 for the reserved refusal.
      EXPECT_EQ(Lines(hero), (std::vector<Line>{{k.answer, k.color, 0}})) << what;
    } else {
      EXPECT_TRUE(Lines(hero).empty()) << what << ": no confirmation";
    }
    EXPECT_FALSE(Logged("Error_modMisc_Image_Change")) << what;
  }
}

// Each part starts at 7; a refused number leaves all four at 7 and sends the orange message shown.
TEST_F(ImageChangeTest, BodyPartsTakeTheirOwnRanges) {
  struct Case {
    const char* text;
    std::int16_t part;
    int value;           // the part's number after, -1 when unchanged
    const char* answer;  // "" for none
  };
  const Case cases[] = {
      {"/HEAD 1", BodyHead, 1, ""},
      {"/HEAD 99", BodyHead, 99, ""},
      {"/HEAD 0", BodyHead, -1, "Image number must be > 0"},
      {"/HEAD -3", BodyHead, -1, "Image number must be > 0"},
      {"/HEAD 100", BodyHead, -1, "Image number must be < 100"},
      {"/ARMS 9", BodyArms, 9, ""},
      {"/ARMS 10", BodyArms, -1, "Image number must be < 10"},
      {"/CHEST 4", BodyChest, 4, ""},
      {"/CHEST 10", BodyChest, -1, "Image number must be < 10"},
      {"/LEGS 2", BodyLegs, 2, ""},
      {"/legs 12", BodyLegs, -1, "Image number must be < 10"},
  };
  for (const Case& k : cases) {
    SetUp();
    PlayerRecord& p = PlayerAt(1);
    p.HeadImage = p.ArmsImage = p.ChestImage = p.LegsImage = 7;
    modMisc_Dynamic_Image_Change(static_cast<std::int16_t>(hero), k.text, k.part);
    // Index 0 is filler, so the parts line up with BodyHead..BodyLegs as 1..4.
    const int parts[] = {0, p.HeadImage, p.ArmsImage, p.ChestImage, p.LegsImage};
    for (int part = 1; part <= 4; ++part) {
      EXPECT_EQ(parts[part], part == k.part && k.value >= 0 ? k.value : 7) << k.text << ", part " << part;
    }
    if (*k.answer != 0) {
      EXPECT_EQ(Lines(hero), (std::vector<Line>{{k.answer, 6, 0}})) << k.text;
    } else {
      EXPECT_TRUE(Lines(hero).empty()) << k.text;
    }
  }
}

// A word, a missing number and 70000 each end in the error line with their own description; the
// head stays 7 and no line is sent.
TEST_F(ImageChangeTest, ABodyPartThatIsNoNumberEndsInTheErrorLine) {
  PlayerRecord& p = PlayerAt(1);
  p.HeadImage = 7;
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"/HEAD big", "Type mismatch"},
      {"/HEAD", "Invalid procedure call or argument"},
      {"/HEAD 70000", "Overflow"},
  };
  for (const auto& k : cases) {
    modMisc_Dynamic_Image_Change(static_cast<std::int16_t>(hero), k.text, BodyHead);
    EXPECT_TRUE(Logged(std::string("Error_modMisc_Dynamic_Image_Change : ") + k.error)) << k.text;
    EXPECT_EQ(p.HeadImage, 7) << k.text;
    EXPECT_TRUE(Lines(hero).empty()) << k.text;
  }
}

}  // namespace
