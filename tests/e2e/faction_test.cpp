// Factions on the real server: a character founds one, invites a second who
// joins, the two talk on the faction chat, and faction.dat holds the faction
// and both members after the console's exit and a new start.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "protocol/messages/text_messages.h"
#include "testkit/server_fixture.h"
#include "testkit/text_replies.h"
#include "testkit/world_entry.h"

namespace {

// Sets the colour code on a text packet header and reads it back, so each test compares against
// whatever colour value a packet carries for that code rather than a hard-coded number.
std::uint32_t Colour(int code) {
  clsPktText header;
  header.Color(code);
  return header.Color();
}

// Reads the whole file as raw bytes; a file that cannot be opened gives an empty vector, which the
// size check on faction.dat then rejects.
std::vector<std::uint8_t> Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Assembles a little-endian value of width bytes, from the highest byte down. A width of 2 is
// sign-extended through int16_t: the bytes FF FF give 0xFFFF, which reads as -1. Reading past the
// end throws from at().
std::int32_t Le(const std::vector<std::uint8_t>& b, std::size_t at, int width) {
  std::uint32_t v = 0;
  for (int k = width - 1; k >= 0; --k) v = (v << 8) | b.at(at + static_cast<std::size_t>(k));
  return width == 2 ? static_cast<std::int16_t>(v) : static_cast<std::int32_t>(v);
}

// Each step that types a command first advances the server clock 1.05 seconds, just past that
// one-second hold.
class FactionE2E : public ServerTest {
 protected:
  // Typed commands are held to one a second per player.
  void Next_Command_Allowed() { AdvanceClock(1.05); }
};

TEST_F(FactionE2E, AFoundedFactionTakesAnInvitedMemberTalksAndOutlivesARestart) {
  StartServer("FACTIONRULES");
  // The true flag is used for the first logon of a new account; after the restart, Annie logs on
  // again with false.
  auto ann = Logged_On(Port(), "127.0.0.2", "Annie", true);
  ASSERT_TRUE(ann);
  ASSERT_TRUE(Create_Character(*ann, "Ann")) << Output();
  ASSERT_TRUE(Enter_World(*ann, "Ann")) << Output();
  auto bob = Logged_On(Port(), "127.0.0.3", "Bobby", true);
  ASSERT_TRUE(bob);
  ASSERT_TRUE(Create_Character(*bob, "Bob")) << Output();
  ASSERT_TRUE(Enter_World(*bob, "Bob")) << Output();

  ann->SendText("/FACTIONCREATE Red Hand");
  ASSERT_TRUE(Hear(*ann, "You have joined faction: Red Hand")) << Output();
  const auto created = Hear(*ann, "Faction Created!");
  ASSERT_TRUE(created) << Output();
  EXPECT_EQ(created->color, Colour(6));

  Next_Command_Allowed();
  ann->SendText("/FACTIONINVITE bob");
  ASSERT_TRUE(Hear(*ann, "Player has been invited.")) << Output();
  // The invitation text goes on after the faction name, so only its start is matched.
  const auto invited = Hear_If(*bob, [](const std::string& t) {
    return t.rfind("You have been invited to faction: Red Hand. ", 0) == 0;
  });
  ASSERT_TRUE(invited) << Output();
  EXPECT_EQ(invited->color, Colour(16));

  Next_Command_Allowed();
  // The lower-case name still joins "Red Hand", and the reply gives the name as it was founded.
  bob->SendText("/FACTIONJOIN red hand");
  ASSERT_TRUE(Hear(*bob, "You have joined faction: Red Hand")) << Output();

  Next_Command_Allowed();
  bob->SendText("/F hello");
  // There are two spaces after "Factionsays:", and the listener's copy is checked before the
  // speaker's own.
  const auto heard = Hear(*ann, "Bob Factionsays:  hello");
  ASSERT_TRUE(heard) << Output();
  EXPECT_EQ(heard->color, Colour(16));
  EXPECT_TRUE(Hear(*bob, "Bob Factionsays:  hello")) << "the speaker hears himself";

  server.Command("exit");
  ASSERT_EQ(server.WaitForExit(), 0) << Output();
  const std::vector<std::uint8_t> file = Bytes(server.Folder().File("faction.dat"));
  // A 4-byte count, then five records of 1462 bytes each; the count at offset 0 must say 5.
  ASSERT_EQ(file.size(), 4u + 5u * 1462u);
  EXPECT_EQ(Le(file, 0, 4), 5);
  EXPECT_EQ(Le(file, 4, 2), -1);
  // The name starts at byte 6, right after the first record's 16-bit field.
  EXPECT_EQ(std::string(file.begin() + 6, file.begin() + 14), "Red Hand");
  // The member count is a 16-bit field 456 bytes into the first record.
  EXPECT_EQ(Le(file, 4 + 456, 2), 2) << "two members";

  ASSERT_TRUE(server.StartReady({"--yes"}, kPatience)) << Output();
  // A fresh address and false for the account, which now exists.
  auto again = Logged_On(Port(), "127.0.0.4", "Annie", false);
  ASSERT_TRUE(again);
  ASSERT_TRUE(Enter_World(*again, "Ann")) << Output();
  again->SendText("/FACTION");
  // The whole report comes as one text with CRLF line ends, so later lines are searched inside it.
  const auto report = Hear_If(*again, [](const std::string& t) { return t.rfind("Faction: Red Hand\r\n", 0) == 0; });
  ASSERT_TRUE(report) << Output();
  EXPECT_NE(report->text.find("Total Members: 2\r\n"), std::string::npos) << report->text;
  EXPECT_NE(report->text.find("Members: \r\nAnn\r\nBob\r\n"), std::string::npos) << report->text;
  ASSERT_EQ(server.Signal(SIGTERM), 0);
}

}  // namespace
