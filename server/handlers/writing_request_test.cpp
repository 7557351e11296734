/*
 * Tests what happens when writing text arrives for an item. The text goes onto the item only while
 * a writing is open and the pack slot or pool entry still holds the item the writing was opened
 * on. For a map item, the rule's land test is run again. The fixture reshapes the item pool, item
 * texts, item-use rules and land map for each test, and it saves the land map so TearDown can
 * restore it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "guilds/land_parcels.h"
#include "handlers/in_world_test_fixture.h"
#include "items/item_pool.h"
#include "items/item_texts.h"
#include "itemuse/itemuse_defs.h"
#include "protocol/messages/item_messages.h"

namespace {

// kScroll is the item the writing is opened on; kStone plays another item that has since taken its
// place.
constexpr std::int16_t kScroll = 14, kStone = 15;
// Rule 1 opens a writing anywhere; rule 2 (OWNLAND) only on land one may use.
constexpr std::int16_t kAnywhere = 1, kOwnLand = 2;

class WritingRequestTest : public InWorldTest {
 protected:
  void SetUp() override {
    InWorldTest::SetUp();
    // The pool ends at entry 10, so place 99 in the cases lies beyond Items.Upper().
    Items.Redim(10, false);
    // No texts exist at the start, so any TextIndex that appears must have come from the handler.
    ItemTexts.Redim(0, false);
    ItemUseDefs.Redim(2, false);
    ItemUseDefs.at(kAnywhere).SetWriting = -1;
    ItemUseDefs.at(kOwnLand).SetWriting = -1;
    ItemUseDefs.at(kOwnLand).OwnLand = -1;
    // The land map is copied by value because SetUp replaces it with a 5 by 5 grid of parcels.
    landBefore = Land_Owner_Map;
    Land_Owner_Map.Redim({0, 4}, {0, 4});
  }
  void TearDown() override {
    Items.Redim(-1, false);
    ItemTexts.Redim(0, false);
    ItemUseDefs.Redim(-1, false);
    Land_Owner_Map = landBefore;
    InWorldTest::TearDown();
  }
  // The writing the item carries, trimmed; empty for none.
  static std::string Written(const ItemRecord& item) {
    // TextIndex 0 means the item carries no writing.
    return item.TextIndex == 0 ? "" : ItemTexts.at(item.TextIndex).Text.Trimmed();
  }
  CheckedGrid<LandParcel> landBefore;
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
  // One in-world connection, whose character is in player slot 1.
  const int c = Connection(ClientInWorld);
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    PlayerRecord& p = PlayerAt(1);
    p.UUID = 4;
    // Pack slot 7 and pool entry 3 are blanked in each case, so a writing from an earlier case
    // cannot carry over.
    p.Inventory.at(7) = ItemRecord{};
    Items.at(3) = ItemRecord{};
    // place stays null when the position lies outside the pack (above 50) or outside the pool;
    // those cases can only check that no reply was sent and that the line was logged.
    ItemRecord* place = k.target == 1 ? (k.place <= 50 ? &p.Inventory.at(k.place) : nullptr)
                                      : (k.place <= Items.Upper() ? &Items.at(k.place) : nullptr);
    if (place != nullptr) {
      place->ItemID = k.nowHolds;
      place->Quantity = 1;
    }
    ClientRecord& r = ClientAt(c);
    // -1 marks a writing as open. Target 1 is a pack slot and 0 is a map item. WritingItemID is
    // the item that was there when the writing opened.
    r.WritingPending = -1;
    r.WritingTarget = k.target;
    r.WritingItem = k.place;
    r.WritingItemID = kScroll;
    r.WritingUseID = kAnywhere;
    clsPktWrtingText text;
    text.Text("Here lies the road");
    ArriveFramed(c, text);
    // The open writing is cleared on both paths, whether the text is written or dropped.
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

// The text on a map item passes the land test of the rule that opened the
// writing once more: the land under the item may have changed hands since, and
// the item may stand elsewhere.
TEST_F(WritingRequestTest, TheTextOnAMapItemNeedsTheLandItsRuleNeeds) {
  // kWriter is the character's UUID; kStranger owns land that is not his.
  constexpr std::int32_t kWriter = 4, kStranger = 9;
  struct {
    const char* what;
    std::int16_t rule;
    std::int32_t owner;   // of the parcel the item stands on
    std::int32_t rights;  // one rights slot of that parcel
    bool written;
  } cases[] = {
      {"a rule without OWNLAND, on a stranger's land", kAnywhere, kStranger, 0, true},
      {"OWNLAND on unclaimed land", kOwnLand, 0, 0, false},
      {"OWNLAND on a stranger's land", kOwnLand, kStranger, 0, false},
      {"OWNLAND on his own land", kOwnLand, kWriter, 0, true},
      {"OWNLAND on a stranger's land he holds rights on", kOwnLand, kStranger, kWriter, true},
      {"no rule known", 0, kWriter, 0, false},
  };
  const int c = Connection(ClientInWorld);
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    PlayerAt(1).UUID = kWriter;
    ItemRecord& sign = Items.at(3);
    sign = ItemRecord{};
    sign.ItemID = kScroll;
    sign.Quantity = 1;
    sign.Xpos = 65;  // parcel (3, 2)
    sign.Ypos = 50;
    LandParcel& parcel = Land_Owner_Map.at(3, 2);
    parcel = LandParcel{};
    parcel.OwnerUUID = k.owner;
    // Putting the writer's UUID into one rights slot is enough for OWNLAND to pass on a stranger's
    // parcel.
    parcel.Rights(4) = k.rights;
    ClientRecord& r = ClientAt(c);
    r.WritingPending = -1;
    r.WritingTarget = 0;
    r.WritingItem = 3;
    r.WritingItemID = kScroll;
    // Rule 0 matches no item-use rule, and such a text is refused without any reply.
    r.WritingUseID = k.rule;
    clsPktWrtingText text;
    text.Text("Here lies the road");
    ArriveFramed(c, text);
    EXPECT_EQ(r.WritingPending, 0) << "answered or refused, the writing is over";
    EXPECT_EQ(Written(sign), k.written ? "Here lies the road" : "");
    if (k.written) {
      EXPECT_EQ(Texts(c), std::vector<std::string>{"Writing successful"});
    } else if (k.rule != 0) {
      EXPECT_EQ(Texts(c), std::vector<std::string>{"Use item failed. Not your land."});
    } else {
      EXPECT_TRUE(Texts(c).empty());
    }
  }
}

TEST_F(WritingRequestTest, NoWritingOpenIgnoresTheText) {
  const int c = Connection(ClientInWorld);
  PlayerAt(1).Inventory.at(7).ItemID = kScroll;
  // WritingPending 0 means no writing is open, even though the target fields point at a real
  // scroll.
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
