#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "handlers/in_world_test_fixture.h"
#include "items/item_pool.h"
#include "items/item_texts.h"
#include "protocol/messages/item_messages.h"

namespace {

constexpr std::int16_t kScroll = 14, kStone = 15;

class WritingRequestTest : public InWorldTest {
 protected:
  void SetUp() override {
    InWorldTest::SetUp();
    Items.Redim(10, false);
    ItemTexts.Redim(0, false);
  }
  void TearDown() override {
    Items.Redim(-1, false);
    ItemTexts.Redim(0, false);
    InWorldTest::TearDown();
  }
  // The writing the item carries, trimmed; empty for none.
  static std::string Written(const ItemRecord& item) {
    return item.TextIndex == 0 ? "" : ItemTexts.at(item.TextIndex).Text.Trimmed();
  }
};

TEST_F(WritingRequestTest, TheTextGoesOnlyOntoTheItemTheWritingWasOpenedOn) {
  struct {
    const char* what;
    std::int16_t target;
    std::int32_t place;
    std::int16_t nowHolds;  // the item number at the place when the text comes
    bool written;
  } cases[] = {
      {"a pack item still there", 1, 7, kScroll, true},
      {"a pack slot that now holds another item", 1, 7, kStone, false},
      {"an emptied pack slot", 1, 7, 0, false},
      {"a map item still there", 0, 3, kScroll, true},
      {"a pool entry taken by another item", 0, 3, kStone, false},
      {"a pool entry beyond the pool", 0, 99, kScroll, false},
      {"a pack slot beyond the pack", 1, 51, kScroll, false},
  };
  const int c = Connection(ClientInWorld);
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    PlayerRecord& p = PlayerAt(1);
    p.UUID = 4;
    p.Inventory.at(7) = ItemRecord{};
    Items.at(3) = ItemRecord{};
    ItemRecord* place = k.target == 1 ? (k.place <= 50 ? &p.Inventory.at(k.place) : nullptr)
                                      : (k.place <= Items.Upper() ? &Items.at(k.place) : nullptr);
    if (place != nullptr) {
      place->ItemID = k.nowHolds;
      place->Quantity = 1;
    }
    ClientRecord& r = ClientAt(c);
    r.WritingPending = -1;
    r.WritingTarget = k.target;
    r.WritingItem = k.place;
    r.WritingItemID = kScroll;
    clsPktWrtingText text;
    text.Text("Here lies the road");
    ArriveFramed(c, text);
    EXPECT_EQ(r.WritingPending, 0) << "answered or dropped, the writing is over";
    if (k.written) {
      EXPECT_EQ(Texts(c), std::vector<std::string>{"Writing successful"});
      EXPECT_EQ(Written(*place), "Here lies the road");
      EXPECT_EQ(ItemTexts.at(place->TextIndex).WriterUUID, 4);
    } else {
      EXPECT_TRUE(Texts(c).empty());
      if (place != nullptr) {
        EXPECT_EQ(place->TextIndex, 0);
      }
      EXPECT_TRUE(Logged("Writing dropped: the item Hero opened it on is gone"));
    }
  }
}

TEST_F(WritingRequestTest, NoWritingOpenIgnoresTheText) {
  const int c = Connection(ClientInWorld);
  PlayerAt(1).Inventory.at(7).ItemID = kScroll;
  ClientAt(c).WritingPending = 0;
  ClientAt(c).WritingTarget = 1;
  ClientAt(c).WritingItem = 7;
  ClientAt(c).WritingItemID = kScroll;
  clsPktWrtingText text;
  text.Text("nothing");
  ArriveFramed(c, text);
  EXPECT_TRUE(Texts(c).empty());
  EXPECT_EQ(PlayerAt(1).Inventory.at(7).TextIndex, 0);
}

}  // namespace
