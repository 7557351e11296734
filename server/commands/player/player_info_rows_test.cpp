// The player rows of the reports, the messages of the day and the pictures,
// typed through the whole dispatcher: which words reach them and which
// world.ini switches and flags open them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/dispatcher/text_command.h"
#include "core/settings/settings.h"
#include "moderation/motd.h"
#include "players/player_record.h"
#include "players/store/player_directory.h"
#include "world/view/view_test_support.h"
#include "world/world_state.h"

using namespace view_test;

namespace {

// Drives typed chat text through modMisc_Text_Command for connection 1 and checks what comes back:
// the first text told to the speaker, the picture fields of his record, and the location packets
// the character on connection 2 receives. SetUp rebuilds the world for every test, and First
// clears earlier output before each command, so only that command's replies are read. kHelpHead is
// the help's first line, the reply expected whenever a typed word is not accepted.
constexpr const char* kHelpHead = "Chat Command Help (can use \\ / @ to prefix)";

class PlayerInfoRowsTest : public ViewTest {
 public:
  // Two characters, Hero and Near, are placed near each other so that packets about Hero's look
  // can be caught at Near's connection 2.
  void SetUp() override {
    modWorld_Init_State();
    MotdLines = Blank_Motd();  // /MOTD's row is read as never set
    world.Character(1, 1, 20, 20, 0, "Hero");
    world.Character(2, 2, 22, 20, 0, "Near");
  }
  PlayerRecord& Me() { return PlayerAt(1); }
  // The first text connection 1 was told for the typed text; "" for none.
  std::string First(const std::string& typed) {
    world.Clear();
    std::string text = typed;
    modMisc_Text_Command(1, text);
    const std::vector<Said> said = TextsTo(world, 1);
    return said.empty() ? std::string() : said.front().text;
  }
};

TEST_F(PlayerInfoRowsTest, ReportsAnswerTheirWordsAndTheListOnlyItsExactText) {
  const struct {
    const char* typed;
    std::string first;
  } cases[] = {
      {"/WHO", "Players in world:\r\n"},
      {"\\who", "Players in world:\r\n"},
      {"@Player", "Players in world:\r\n"},
      {"/WHO ", kHelpHead},
      {"/WHOM", kHelpHead},
      {"/PLAYERS", kHelpHead},
      {"/KILL", "You have killed 0 monsters and 0 players."},
      {"/kills", "You have killed 0 monsters and 0 players."},
      {"/DEATH", "You have died 0 times and 0 have been by players."},
      {"/MOTD", "MOTD 0 : " + std::string(200, ' ')},
      {"/TOPTEN LEVEL", kHelpHead},
  };
  // Each case runs through First, so it sees only its own output; a trailing blank, an extra
  // letter or an unlisted word all fall to the help.
  for (const auto& k : cases) EXPECT_EQ(First(k.typed), k.first) << k.typed;
  // TOPTEN answers with the help until the switch is set nonzero; with -1 the report head appears
  // instead.
  Settings.ALLOWTOPTEN = -1;
  EXPECT_EQ(First("/TOPTEN LEVEL"), "Topten LEVEL :: ");
}

TEST_F(PlayerInfoRowsTest, PictureWordsAreOpenToPlayersOnlyWithTheSwitch) {
  struct Case {
    const char* typed;
    bool allow;  // ALLOWIMAGECHANGE
    bool admin;
    bool changes;
  };
  const Case cases[] = {
      {"/IMAGE 12", false, false, false}, {"/IMAGE 12", true, false, true}, {"/IMAGE 12", false, true, true},
      {"/HEAD 12", false, false, false},  {"/HEAD 12", true, false, true},  {"/ARMS 3", false, true, true},
      {"/CHEST 3", true, false, true},    {"/LEGS 3", false, false, false}, {"/LEGS 3", true, false, true},
      {"/IMAGE12", true, false, false},
  };
  for (const Case& k : cases) {
    Settings.ALLOWIMAGECHANGE = k.allow ? -1 : 0;
    Me().Admin = k.admin ? -1 : 0;
    // All five picture fields start at 1 so the changes can be counted; a command that touched two
    // fields would make changed 2 and fail.
    Me().Image = Me().HeadImage = Me().ArmsImage = Me().ChestImage = Me().LegsImage = 1;
    const std::string first = First(k.typed);
    const int changed = (Me().Image != 1) + (Me().HeadImage != 1) + (Me().ArmsImage != 1) + (Me().ChestImage != 1) +
                        (Me().LegsImage != 1);
    EXPECT_EQ(changed, k.changes ? 1 : 0) << k.typed;
    // Only refused non-admin cases are checked for the help reply; /IMAGE12 with the switch on
    // still changes nothing, since without the blank it is not the IMAGE word.
    if (!k.changes && !k.admin) {
      EXPECT_EQ(first, kHelpHead) << k.typed;
    }
  }
}

TEST_F(PlayerInfoRowsTest, WhoeverSeesTheCharacterGetsHisNewPicture) {
  Settings.ALLOWIMAGECHANGE = -1;
  Me().Image = 0;  // drawn from his body parts
  const struct {
    const char* typed;
    int image;
    int head;  // body parts show only while no whole image is set
  } steps[] = {{"/HEAD 33", 0, 33}, {"/IMAGE 12", 12, 0}};
  // Steps run in order: after /HEAD 33 the head shows 33 while no whole image is set; /IMAGE 12
  // then sets the image, and the packet reports head 0.
  for (const auto& k : steps) {
    EXPECT_EQ(First(k.typed), "") << "no confirmation: " << k.typed;
    int seen = 0;
    for (const Bytes& m : world.SentTo(2)) {
      // Only packets whose first byte is 17 are read as player locations; empty and other packets
      // are skipped.
      if (m.empty() || m[0] != 17) continue;
      clsPktPlayerLocation figure;
      figure.SetData(m);
      if (figure.Name() != Name20("Hero")) continue;
      EXPECT_EQ(figure.Image(), k.image) << k.typed;
      EXPECT_EQ(figure.Head(), k.head) << k.typed;
      ++seen;
    }
    // Exactly one location packet about Hero per step: none would mean the change was not shown,
    // two a duplicate.
    EXPECT_EQ(seen, 1) << k.typed;
  }
}

}  // namespace
