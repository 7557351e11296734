// A new white mage of the demo world tests the runes of his starter heal in
// reverse order over loopback, learns Conjure Torch, lists the world's spells,
// and finds the spell among his known ones when he enters again.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/text.h"
#include "protocol/messages/handshake_messages.h"
#include "protocol/messages/item_messages.h"
#include "protocol/messages/location_messages.h"
#include "protocol/messages/magic_messages.h"
#include "testkit/server_fixture.h"
#include "testkit/world_entry.h"

namespace {

constexpr std::int16_t kApprenticeWand = 60;  // content/item.ini, the white mage's starter wand
constexpr int kWhiteMagic = 15;             // content/skill.ini
constexpr std::int16_t kConjureTorch = 5;   // content/magic.ini: Air, Earth, Water, Life
// The runes are sent in the order magic.ini lists them for Conjure Torch, Air first; each code is
// one more than the rune's place in item.ini.
constexpr int kAir = 5, kEarth = 4, kWater = 3, kLife = 2;  // rune codes: item.ini's order of runes + 1

using Incoming = ProtocolClient::Incoming;

class SpellDiscoveryE2E : public ServerTest {
 protected:
  // Messages read before the wanted one are consumed and dropped; it gives nullopt when Receive
  // returns nothing or after 10 seconds.
  static std::optional<Incoming> Until(ProtocolClient& c, const std::function<bool(const Incoming&)>& want) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < end) {
      auto in = c.Receive();
      if (!in) break;
      if (want(*in)) return in;
    }
    return std::nullopt;
  }
  // Message 41 is a text line; trailing blanks are trimmed before the comparison.
  static bool IsText(const Incoming& in, const std::string& text) { return in.id == 41 && RTrimBlanks(in.text) == text; }
};

TEST_F(SpellDiscoveryE2E, ANewMageLearnsASpellByItsRunesAndKeepsIt) {
  StartServer();
  auto client = Logged_On(Port(), "127.0.0.1", "Merlin", true);
  ASSERT_TRUE(client) << Output();
  pktCreate mage = Demo_Character("Mage");
  // Skill slot 1 takes White Magic, so the new mage has the starter wand this test looks for; 255
  // is the creation answer the test requires.
  mage.SetSkill(1, kWhiteMagic);
  client->Send(mage);
  ASSERT_EQ(client->ReceiveAnswer().reply, 255) << Output();

  std::vector<Incoming> seen;
  ASSERT_TRUE(Enter_World(*client, "Mage", &seen)) << Output();
  std::optional<std::int64_t> wandSlot;
  // An item location (19) at spot 2 is the pack slot holding the wand; any spell definition (61)
  // sent on entry must not be Conjure Torch yet.
  for (const Incoming& in : seen) {
    if (in.id == 19 && in.As<clsPktItemLocation>().ItemID() == kApprenticeWand && in.As<clsPktItemLocation>().spot() == 2)
      wandSlot = in.As<clsPktItemLocation>().Index();
    if (in.id == 61) {
      EXPECT_NE(in.As<clsPktSpellDef>().SpellID(), kConjureTorch) << "not known yet";
    }
  }
  ASSERT_TRUE(wandSlot) << "the starter wand is in the pack";
  clsPktMoveItem ready;
  // Move type 55 readies the wand into the weapon hand, which the cast test shows a spell needs.
  ready.MoveType(55);
  ready.iIndex(*wandSlot);
  client->Send(ready);
  ASSERT_TRUE(Until(*client, [](const Incoming& in) { return IsText(in, "You ready Apprentice Wand"); })) << Output();

  clsPktSpellTest test;
  test.Rune1(kAir);
  test.Rune2(kEarth);
  test.Rune3(kWater);
  test.Rune4(kLife);
  client->Send(test);
  std::optional<Incoming> def;
  // The spell definition (61) arrives before the discovery text; the last one seen before that
  // text is kept, and Found 1 marks a fresh discovery.
  ASSERT_TRUE(Until(*client, [&](const Incoming& in) {
    if (in.id == 61) def = in;
    return IsText(in, "You discover the spell: Conjure Torch");
  })) << Output();
  ASSERT_TRUE(def);
  const clsPktSpellDef& got = def->As<clsPktSpellDef>();
  EXPECT_EQ(got.SpellID(), kConjureTorch);
  EXPECT_EQ(got.Found(), 1);
  EXPECT_EQ(got.Target(), 1);
  EXPECT_EQ(got.Rune1(), 59);
  EXPECT_EQ(got.Rune4(), 47);

  client->SendText("/SPELLCOUNT");
  bool listed = false;
  // The list line must start with Minor Heal and contain "Conjure Torch, "; the total line, 11
  // spells, ends the read, so the list must come before it.
  ASSERT_TRUE(Until(*client, [&](const Incoming& in) {
    if (in.id == 41 && in.text.rfind("Spell List: Minor Heal, ", 0) == 0) {
      listed = in.text.find("Conjure Torch, ") != std::string::npos;
    }
    return IsText(in, "Total spells in game: 11");
  })) << Output();
  EXPECT_TRUE(listed);

  clsPktExitWorld exitWorld;
  client->Send(exitWorld);
  // Once the server logs the exit, a player list request is answered with message 7 at character
  // selection, where Enter_World can start again.
  ASSERT_TRUE(WaitForOutput("Exit world : Mage")) << Output();
  // Back in character selection: the list answers once the exit is through.
  clsPktReqPlayerList list;
  client->Send(list);
  ASSERT_TRUE(Until(*client, [](const Incoming& in) { return in.id == 7; })) << Output();
  // Cleared so only the second entry's messages count; the spell now comes as already known, with
  // Found 0.
  seen.clear();
  ASSERT_TRUE(Enter_World(*client, "Mage", &seen)) << Output();
  bool known = false;
  for (const Incoming& in : seen) {
    if (in.id != 61 || in.As<clsPktSpellDef>().SpellID() != kConjureTorch) continue;
    known = true;
    EXPECT_EQ(in.As<clsPktSpellDef>().Found(), 0);
  }
  EXPECT_TRUE(known) << Output();
}

}  // namespace
