// A white mage of the demo world casts his starter self heal over loopback:
// refused while no wand is readied, paid in mana once his starter wand is.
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
#include "protocol/messages/stats_messages.h"
#include "testkit/server_fixture.h"
#include "testkit/world_entry.h"

namespace {

constexpr std::int16_t kApprenticeWand = 60;  // content/item.ini, the white mage's starter wand
constexpr int kWhiteMagic = 15;             // content/skill.ini
constexpr std::int16_t kMinorHeal = 1;      // content/magic.ini: SELF, 6 mana
constexpr int kHealCost = 6;
constexpr std::int16_t kFireDart = 2;       // content/magic.ini: a Black Magic spell

using Incoming = ProtocolClient::Incoming;

class SpellCastE2E : public ServerTest {
 protected:
  // Reads until a message satisfies want; nullopt when none came within a few seconds.
  static std::optional<Incoming> Until(ProtocolClient& c, const std::function<bool(const Incoming&)>& want) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < end) {
      auto in = c.Receive();
      if (!in) break;
      if (want(*in)) return in;
    }
    return std::nullopt;
  }
  static bool IsText(const Incoming& in, const std::string& text) { return in.id == 41 && RTrimBlanks(in.text) == text; }
  static void Cast(ProtocolClient& c, std::int16_t spell) {
    clsPktCast m;
    m.SpellID(spell);
    c.Send(m);
  }
};

TEST_F(SpellCastE2E, AWhiteMageCastsHisStarterHealOnlyWithHisWandReadied) {
  StartServer();
  auto client = Logged_On(Port(), "127.0.0.1", "Merlin", true);
  ASSERT_TRUE(client) << Output();
  pktCreate mage = Demo_Character("Mage");
  mage.SetSkill(1, kWhiteMagic);
  client->Send(mage);
  ASSERT_EQ(client->ReceiveAnswer().reply, 255) << Output();

  std::vector<Incoming> seen;
  ASSERT_TRUE(Enter_World(*client, "Mage", &seen)) << Output();
  std::optional<std::int64_t> wandSlot;
  std::optional<std::int64_t> mana;
  for (const Incoming& in : seen) {
    if (in.id == 19 && in.As<clsPktItemLocation>().ItemID() == kApprenticeWand && in.As<clsPktItemLocation>().spot() == 2)
      wandSlot = in.As<clsPktItemLocation>().Index();
    if (in.id == 27) mana = in.As<clsPktPlayerStats>().Mana();
  }
  ASSERT_TRUE(wandSlot) << "the starter wand is in the pack";
  ASSERT_TRUE(mana) << "the stats came with the entry";
  ASSERT_GE(*mana, kHealCost);

  // The spell is known and its runes are in the bag, but the wand lies in the pack.
  Cast(*client, kMinorHeal);
  EXPECT_TRUE(Until(*client, [](const Incoming& in) { return IsText(in, "You must have a wand readied"); }))
      << Output();

  clsPktMoveItem ready;
  ready.MoveType(55);  // into the weapon hand
  ready.iIndex(*wandSlot);
  client->Send(ready);
  ASSERT_TRUE(Until(*client, [](const Incoming& in) { return IsText(in, "You ready Apprentice Wand"); })) << Output();

  Cast(*client, kMinorHeal);
  // A spell of an untrained skill is refused at once: its answer marks the end of the heal's messages.
  Cast(*client, kFireDart);
  bool fizzled = false;
  std::optional<std::int64_t> after;
  ASSERT_TRUE(Until(*client, [&](const Incoming& in) {
    fizzled = fizzled || IsText(in, "Your spell fizzled.");
    if (in.id == 27) after = in.As<clsPktPlayerStats>().Mana();
    return IsText(in, "You need Black Magic trained in order to cast this spell.");
  })) << Output();
  ASSERT_TRUE(after) << "the caster's stats follow the cast";
  // A fizzle pays half the cost (3); a cast that goes through pays all of it.
  EXPECT_EQ(*after, *mana - (fizzled ? kHealCost / 2 : kHealCost));
}

}  // namespace
