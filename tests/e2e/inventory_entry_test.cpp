// A new character entering the demo world on the real server is sent his
// starter kit: one inventory location message per slot, then the rune bag.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <tuple>
#include <vector>

#include "protocol/messages/handshake_messages.h"
#include "protocol/messages/location_messages.h"
#include "testkit/character_steps.h"

namespace {

// What a new character of the demo world holds: two daggers, 5 loaves and 50
// gold coins.
constexpr std::int16_t kDagger = 3, kBread = 14, kGoldCoin = 1;
constexpr std::uint8_t kLocation = 19, kRuneBag = 62;

class InventoryEntryE2E : public CharacterServerTest {};

TEST_F(InventoryEntryE2E, ANewCharacterIsSentItsStarterKit) {
  StartServer();
  auto alice = LoggedOn("127.0.0.1", "Alice", true);
  pktCreate hero = NewCharacter("Hero");
  ASSERT_EQ(Send_For_Reply(*alice, hero), 255) << Output();
  // The kit is sent while the entry is checked, before the answer to it.
  clsPktEnter enter;
  enter.Name("Hero");
  alice->Send(enter);
  const ProtocolClient::Answer answer = alice->ReceiveAnswer();
  ASSERT_EQ(answer.reply, 255) << Output();
  std::vector<std::uint8_t> ids;
  std::vector<std::tuple<int, int, int, int>> slots;  // spot, slot, item, quantity
  for (const auto& m : answer.before) {
    ids.push_back(m.id);
    if (m.id != kLocation) continue;
    const auto at = m.As<clsPktItemLocation>();
    slots.emplace_back(at.spot(), at.Index(), at.ItemID(), at.Quantity());
  }
  EXPECT_EQ(slots, (std::vector<std::tuple<int, int, int, int>>{
                       {2, 1, kDagger, 1}, {2, 2, kDagger, 1}, {2, 3, kBread, 5}, {2, 4, kGoldCoin, 50}}))
      << Output();
  EXPECT_NE(std::find(ids.begin(), ids.end(), kRuneBag), ids.end())
      << "the rune bag ends the send: " << ::testing::PrintToString(ids);
}

}  // namespace
