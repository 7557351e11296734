/*
 * Drives the secure trade handlers through a small world of three characters and checks what each
 * side is sent and what the records hold afterwards. Each test sends requests as a connection
 * would: Open sends a start message and Act sends an action line. Item use, item moves and player
 * removal show how changes made outside the trade reach it. Lines, Starts and Texts decode the
 * messages sent to one connection, and Trading tells whether a player still holds any trade state.
 * SetUp defines the items and turns trade acceptance on, and TearDown restores the saved settings.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "accounts/leave_world.h"
#include "base/text.h"
#include "core/settings/settings.h"
#include "items/defs/item_defs.h"
#include "items/item_pool.h"
#include "items/item_requests.h"
#include "items/moves/move_request.h"
#include "items/trade/secure_trade.h"
#include "players/player_record.h"
#include "protocol/messages/item_messages.h"
#include "protocol/messages/trade_messages.h"
#include "testkit/fake_clock.h"
#include "testkit/small_world.h"
#include "world/view/view_test_support.h"

namespace {

using view_test::Said;
using view_test::Told;

constexpr std::int16_t kArrow = 5;  // stackable, burden 1
constexpr std::int16_t kGem = 6;    // one of a kind, burden 2
// Gold is money, stacks and has burden 0, so moving it leaves every burden as it was.
constexpr std::int16_t kGold = 7;
// The text both sides get when the exchange finds that an offer no longer holds.
constexpr const char* kChanged = "Secure trade cancelled: an offered item has changed.";

// A trade line as the client reads it.
struct Line {
  // Actions are the kTrade codes: 0 cancel, 1 accept, 2 done, 10 and 11 for an own offer and its
  // withdrawal, 20 and 21 for the partner's, and 30 and 31 for an own item shown or fully offered.
  int action;
  int slot;
  int item;
  long qty;
  bool operator==(const Line&) const = default;
};
// Lets gtest print a mismatched line in full.
std::ostream& operator<<(std::ostream& out, const Line& l) {
  return out << "{" << l.action << ", " << l.slot << ", " << l.item << ", " << l.qty << "}";
}

class SecureTradeTest : public ::testing::Test {
 public:
  void SetUp() override {
    // Settings is global, so it is saved here and put back in TearDown, which keeps one test's
    // changes from leaking into the next.
    saved_ = Settings;
    Settings.ITEMSTACKLIMIT = 100000;
    // A Stackable of -1 lets arrows stack; gems are given no Stackable here.
    Def(kArrow, "Arrow", 1).Stackable = -1;
    Def(kGem, "Gem", 2);
    Def(kGold, "Gold", 0).Class = ItemClassMoney;
    world.Definition(kGold).Stackable = -1;
    // All three have turned secure trade on; a new character refuses.
    for (PlayerRecord* p : {&ann_, &bob_, &cid_}) {
      p->MaxBurden = 10000;
      p->AcceptSecureTrade = -1;
    }
    // Setup may already have sent messages, and clearing them lets each test see only its own.
    world.Clear();
  }
  void TearDown() override { Settings = saved_; }

  ItemDef& Def(std::int16_t id, const char* name, std::int16_t burden) {
    ItemDef& d = world.Definition(id);
    d.Name.Assign(name);
    d.Class = ItemClassNormal;
    d.Burden = burden;
    return d;
  }
  // Adds qty times the item's burden without taking off what the slot held before, so refilling a
  // slot overstates Burden. Example: 8 arrows add 8 and one gem adds 2.
  static void Put(PlayerRecord& p, int s, std::int16_t id, std::int32_t qty) {
    p.Inventory.at(s) = ItemRecord{};
    p.Inventory.at(s).ItemID = id;
    p.Inventory.at(s).Quantity = qty;
    p.Burden += qty * ItemDefs.at(id).Burden;
  }

  void Open(std::int16_t connection, const std::string& name) {
    clsPktStartSecureTrade m;
    std::string padded = name;
    // The start message carries the name in a 20-character field, and Starts reads 21-byte
    // messages, which are the type byte plus this field.
    padded.resize(20, ' ');
    m.Name(padded);
    modPlayer_Start_Secure_Trade(connection, m);
  }
  void Act(std::int16_t connection, int action, int slot = 0, std::int32_t qty = 0) {
    clsPktSecureTrade m;
    // Action and slot travel as single bytes.
    m.Action(static_cast<std::uint8_t>(action));
    m.CarryIndex(static_cast<std::uint8_t>(slot));
    m.Qty(qty);
    modPlayer_Secure_Trade(connection, m);
  }
  void Offer(std::int16_t c, int slot, std::int32_t qty) { Act(c, 10, slot, qty); }
  void Accept(std::int16_t c) { Act(c, 1); }
  // Ann (connection 1) and Bob (connection 2) in an open trade, messages cleared.
  void AnnAndBobTrade() {
    Open(1, "Bob");
    ASSERT_EQ(ann_.TradeUUID, bob_.UUID);
    world.Clear();
  }

  // The trade lines a connection was sent; text bodies are skipped, for
  // their first byte may look like any message.
  std::vector<Line> Lines(std::int16_t connection) const {
    std::vector<Line> out;
    const auto got = world.SentTo(connection);
    for (std::size_t i = 0; i < got.size(); ++i) {
      if (got[i].size() == 6 && got[i][0] == 41) {
        ++i;
        continue;
      }
      if (got[i].empty() || got[i][0] != 75) continue;
      clsPktSecureTrade m;
      m.SetData(got[i]);
      out.push_back({m.Action(), m.CarryIndex(), m.ItemID(), static_cast<long>(m.Qty())});
    }
    return out;
  }
  // Type 76 messages of 21 bytes are trade starts, and the name is returned without its padding.
  std::vector<std::string> Starts(std::int16_t connection) const {
    std::vector<std::string> out;
    for (const auto& m : world.SentTo(connection)) {
      if (m.size() != 21 || m[0] != 76) continue;
      clsPktStartSecureTrade s;
      s.SetData(m);
      out.push_back(TrimBlanks(s.Name()));
    }
    return out;
  }
  std::vector<Said> Texts(std::int16_t connection) const { return view_test::TextsTo(world, connection); }
  static bool Trading(const PlayerRecord& p) {
    // Entries 1 to 12 match kTradeEntries, and any non-zero field counts as still trading.
    bool any = p.TradeUUID != 0 || p.TradeState != 0;
    for (int n = 1; n <= 12; ++n) any = any || p.TradeSlot.at(n) != 0 || p.TradeQty.at(n) != 0;
    return any;
  }

  FakeClock clock;
  SmallWorld world;
  // These are declared after world, which they refer into, so world exists when they bind. Ann
  // (connection 1) is at 10,10, Bob (2) at 11,10 and Cid (3) at 10,11, all on level 0.
  PlayerRecord& ann_ = world.Character(1, 1, 10, 10, 0, "Ann");
  PlayerRecord& bob_ = world.Character(2, 2, 11, 10, 0, "Bob");
  PlayerRecord& cid_ = world.Character(3, 3, 10, 11, 0, "Cid");
  ServerSettings saved_;
};

// Each case sets up the pair, Ann types a name, and then the texts to both sides, Ann's TradeUUID
// and the start messages are checked. Refusals for oneself and for administrators are silent,
// while a refusing partner is told who asked. Distance counts per axis: Bob at 12,12 is two cells
// off on each axis and the trade still opens, but at 11,13 he is three off on one axis and it does
// not.
TEST_F(SecureTradeTest, OpeningChecksInOrder) {
  const Said notOnline = Told("Player does not exist or is not online.", 6);
  const Said closer = Told("Secure Trade failed... get closer.", 6);
  struct Case {
    const char* what;
    std::function<void(SecureTradeTest&)> setup;
    std::string typed;
    std::vector<Said> toAnn;
    std::vector<Said> toBob;
    bool opens;
  } cases[] = {
      {"any case, blanks around", [](SecureTradeTest&) {}, "  bOB  ", {}, {}, true},
      {"padded with NULs", [](SecureTradeTest&) {}, std::string("Bob\0\0x", 6), {}, {}, true},
      {"nobody of that name", [](SecureTradeTest&) {}, "Bobby", {notOnline}, {}, false},
      {"a slot not in use", [](SecureTradeTest& t) { t.bob_.InUse = 0; }, "Bob", {notOnline}, {}, false},
      {"oneself", [](SecureTradeTest&) {}, "ann", {}, {}, false},
      {"an administrator", [](SecureTradeTest& t) { t.bob_.Admin = -1; }, "Bob", {}, {}, false},
      {"asked by an administrator", [](SecureTradeTest& t) { t.ann_.Admin = -1; }, "Bob", {}, {}, false},
      {"an ultra administrator under his marks",
       [](SecureTradeTest& t) {
         // An ultra administrator is found only when the name is typed with his marks, here
         // @@@bob.
         t.bob_.Admin = t.bob_.UltraAdmin = -1;
         t.bob_.Name.Assign("@@@Bob");
       },
       "@@@bob", {}, {}, true},
      {"an ultra administrator without his marks",
       [](SecureTradeTest& t) {
         t.bob_.Admin = t.bob_.UltraAdmin = -1;
         t.bob_.Name.Assign("@@@Bob");
       },
       "bob", {notOnline}, {}, false},
      {"refusing trades, as a new character does",
       [](SecureTradeTest& t) { t.bob_.AcceptSecureTrade = 0; },
       "Bob",
       {Told("This player is NOT accepting secure trades.", 6)},
       {Told("Ann is trying to do secure trade with you. Use /securetrade to enable or disable", 6)},
       false},
      {"accepting with any value but 0", [](SecureTradeTest& t) { t.bob_.AcceptSecureTrade = 1; }, "Bob", {}, {}, true},
      {"the asker need not accept trades himself", [](SecureTradeTest& t) { t.ann_.AcceptSecureTrade = 0; }, "Bob", {},
       {}, true},
      {"two cells away", [](SecureTradeTest& t) {
         t.bob_.Xpos = 12;
         t.bob_.Ypos = 12;
       }, "Bob", {}, {}, true},
      {"three cells away", [](SecureTradeTest& t) { t.bob_.Ypos = 13; }, "Bob", {closer}, {}, false},
      {"another level", [](SecureTradeTest& t) { t.bob_.Zpos = 1; }, "Bob", {closer}, {}, false},
      {"already trading",
       [](SecureTradeTest& t) { t.bob_.TradeUUID = 99; },
       "Bob",
       {Told("This player is already trading.", 6)},
       {},
       false},
  };
  // Kept so the reset below can undo the case that empties Bob's slot.
  const std::int16_t inUse = bob_.InUse;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.setup(*this);
    world.Clear();
    Open(1, c.typed);
    EXPECT_EQ(Texts(1), c.toAnn);
    EXPECT_EQ(Texts(2), c.toBob);
    EXPECT_EQ(ann_.TradeUUID, c.opens ? bob_.UUID : 0);
    EXPECT_EQ(Starts(1).size(), c.opens ? 1u : 0u);
    // Back to the plain pair for the next case.
    for (PlayerRecord* p : {&ann_, &bob_}) {
      p->TradeUUID = 0;
      p->Admin = p->UltraAdmin = 0;
      p->AcceptSecureTrade = -1;
      p->InUse = inUse;
      p->Xpos = p == &ann_ ? 10 : 11;
      p->Ypos = 10;
      p->Zpos = 0;
    }
    bob_.Name.Assign("Bob");
  }
}

// The starter's pack is listed to him in slot order (the gem in slot 1 before the arrows in slot
// 3) and the partner's to the partner, each as action 30 lines. Opening also clears state left
// over on either side, here Bob's old accept and Ann's stray entry.
TEST_F(SecureTradeTest, OpeningShowsNamesAndEachOwnInventoryAndLogs) {
  Put(ann_, 3, kArrow, 8);
  Put(ann_, 1, kGem, 1);
  Put(bob_, 2, kGold, 100);
  bob_.TradeState = -1;  // left over from a trade before
  ann_.TradeSlot.at(4) = 9;
  Open(1, "bob");
  EXPECT_EQ(Starts(1), std::vector<std::string>{"Bob"});
  EXPECT_EQ(Starts(2), std::vector<std::string>{"Ann"});
  EXPECT_EQ(Lines(1), (std::vector<Line>{{30, 1, kGem, 1}, {30, 3, kArrow, 8}}));
  EXPECT_EQ(Lines(2), (std::vector<Line>{{30, 2, kGold, 100}}));
  EXPECT_EQ(bob_.TradeUUID, ann_.UUID);
  EXPECT_EQ(bob_.TradeState, 0);
  EXPECT_EQ(ann_.TradeSlot.at(4), 0);
  EXPECT_EQ(world.LogLines(), std::vector<std::string>{"SECURE TRADE START :Bob to Ann"});
}

// The first offer of 5 of 8 arrows shows Ann the offer and the 3 left. The second asks for 5 more,
// but the entry stops at the stack's 8, and the 31 line tells Ann nothing is left. Bob sees only
// the running total on action 20.
TEST_F(SecureTradeTest, OfferingAddsUpToTheStackAndShowsBothSides) {
  Put(ann_, 4, kArrow, 8);
  AnnAndBobTrade();
  Offer(1, 4, 5);
  Offer(1, 4, 5);
  EXPECT_EQ(ann_.TradeSlot.at(1), 4);
  EXPECT_EQ(ann_.TradeQty.at(1), 8);
  EXPECT_EQ(ann_.TradeSlot.at(2), 0) << "one entry per slot";
  EXPECT_EQ(Lines(1), (std::vector<Line>{{10, 4, kArrow, 5}, {30, 4, kArrow, 3}, {10, 4, kArrow, 8}, {31, 4, kArrow, 0}}));
  EXPECT_EQ(Lines(2), (std::vector<Line>{{20, 4, kArrow, 5}, {20, 4, kArrow, 8}}));

  world.Clear();
  // A withdrawal names the pack slot, not the entry number. It empties the entry and shows Ann the
  // full 8 again.
  Act(1, 11, 4);
  EXPECT_EQ(ann_.TradeSlot.at(1), 0);
  EXPECT_EQ(ann_.TradeQty.at(1), 0);
  EXPECT_EQ(Lines(1), (std::vector<Line>{{11, 4, kArrow, 0}, {30, 4, kArrow, 8}}));
  EXPECT_EQ(Lines(2), (std::vector<Line>{{21, 4, kArrow, 0}}));
}

TEST_F(SecureTradeTest, OffersThatDoNotApplyAreSilent) {
  // Gems fill slots 1 to 13 so that twelve entries can be taken and a thirteenth tried.
  for (int s = 1; s <= 13; ++s) Put(ann_, s, kGem, 1);
  Put(ann_, 20, kArrow, 8);
  AnnAndBobTrade();
  struct Case {
    const char* what;
    int slot;
    std::int32_t qty;
  } cases[] = {
      {"slot 0", 0, 1}, {"slot 51", 51, 1}, {"an empty slot", 30, 1}, {"quantity 0", 20, 0},
      {"more than the stack", 20, 9},
  };
  // Slots lie in 1..50, so 0 and 51 are out, slot 30 is empty, and 9 exceeds the 8 arrows in slot
  // 20. None of these changes an entry or sends a line.
  for (const Case& c : cases) {
    Offer(1, c.slot, c.qty);
    EXPECT_EQ(ann_.TradeSlot.at(1), 0) << c.what;
  }
  EXPECT_TRUE(Lines(1).empty());
  Act(1, 11, 20);  // withdrawing what was never offered
  Act(1, 5);       // an action the client does not send
  EXPECT_TRUE(Lines(1).empty());

  // Fills all twelve entries with slots 1 to 12 in turn.
  for (int s = 1; s <= 12; ++s) Offer(1, s, 1);
  world.Clear();
  Offer(1, 13, 1);
  EXPECT_TRUE(Lines(1).empty()) << "a thirteenth slot does not fit";
  for (int n = 1; n <= 12; ++n) EXPECT_EQ(ann_.TradeSlot.at(n), n);
  // Slot 12 holds one gem and already offers it, so the entry stays at 1.
  Offer(1, 12, 1);
  EXPECT_EQ(ann_.TradeQty.at(12), 1) << "an offered slot still takes more, up to its stack";
}

TEST_F(SecureTradeTest, RequestsOutsideATradeChangeNothing) {
  Put(ann_, 1, kArrow, 8);
  // Ann has no TradeUUID, so her offer and accept are dropped.
  Offer(1, 1, 3);
  Accept(1);
  EXPECT_FALSE(Trading(ann_));
  EXPECT_TRUE(Lines(1).empty());
}

TEST_F(SecureTradeTest, AcceptFreezesBothOffersButCancelStillWorks) {
  Put(ann_, 1, kArrow, 8);
  Put(bob_, 1, kGold, 50);
  AnnAndBobTrade();
  Offer(1, 1, 3);
  Offer(2, 1, 20);
  world.Clear();
  // Bob's accept sets his TradeState to -1 and shows Ann an accept line.
  Accept(2);
  EXPECT_EQ(bob_.TradeState, -1);
  EXPECT_EQ(Lines(1), (std::vector<Line>{{1, 0, 0, 0}}));

  // While an accept is in place, offers and withdrawals from either side leave the entries as they
  // were.
  Offer(1, 1, 2);
  Act(1, 11, 1);
  Offer(2, 1, 5);
  Act(2, 11, 1);
  EXPECT_EQ(ann_.TradeQty.at(1), 3);
  EXPECT_EQ(bob_.TradeQty.at(1), 20);

  world.Clear();
  // A cancel clears both players and sends each a cancel line, and nothing leaves either pack.
  Act(1, 0);
  EXPECT_FALSE(Trading(ann_));
  EXPECT_FALSE(Trading(bob_));
  EXPECT_EQ(Lines(1), (std::vector<Line>{{0, 0, 0, 0}}));
  EXPECT_EQ(Lines(2), (std::vector<Line>{{0, 0, 0, 0}}));
  EXPECT_EQ(ann_.Inventory.at(1).Quantity, 8);
  EXPECT_EQ(bob_.Inventory.at(1).Quantity, 50);
}

TEST_F(SecureTradeTest, ExchangeHandsOverEntryByEntryTheLastAcceptorFirst) {
  // Which slot each item lands in depends on the order of the hand-overs,
  // for each one frees the giver's slot the next one fills.
  for (int s = 1; s <= 3; ++s) {
    world.Definition(static_cast<std::int16_t>(10 + s)).Name.Assign("Ann's");
    world.Definition(static_cast<std::int16_t>(20 + s)).Name.Assign("Bob's");
    Put(ann_, s, static_cast<std::int16_t>(10 + s), 1);
    Put(bob_, s, static_cast<std::int16_t>(20 + s), 1);
  }
  AnnAndBobTrade();
  for (int s = 1; s <= 3; ++s) {
    Offer(1, s, 1);
    Offer(2, s, 1);
  }
  // Ann accepts first and Bob last, so the exchange runs with Bob as P.
  Accept(1);
  world.Clear();
  Accept(2);  // Bob accepts last: his entries go first

  auto ids = [](const PlayerRecord& p) {
    std::vector<int> out;
    for (int s = 1; s <= 4; ++s) out.push_back(p.Inventory.at(s).ItemID);
    return out;
  };
  // Traced entry by entry, with Bob's item moving before Ann's. Entry 1 puts 21 in Ann's free slot
  // 4 and frees Bob's slot 1 for 11, which in turn frees Ann's slot 1. Entry 2 puts 22 there and
  // 12 in Bob's slot 2. Entry 3 puts 23 in Ann's slot 2 and 13 in Bob's slot 3.
  EXPECT_EQ(ids(ann_), (std::vector<int>{22, 23, 0, 21}));
  EXPECT_EQ(ids(bob_), (std::vector<int>{11, 12, 13, 0}));
  std::vector<std::int16_t> doneTo;
  for (const SentMessage& m : world.sent) {
    // Byte 1 of a trade line is its action. Action 2 is done, and it goes to the last acceptor
    // first.
    if (!m.bytes.empty() && m.bytes[0] == 75 && m.bytes[1] == 2) doneTo.push_back(m.connection);
  }
  EXPECT_EQ(doneTo, (std::vector<std::int16_t>{2, 1}));
  EXPECT_FALSE(Trading(ann_));
  EXPECT_FALSE(Trading(bob_));
}

TEST_F(SecureTradeTest, HandOverOfPartOfAStack) {
  struct Case {
    const char* what;
    bool bobFull;  // every slot of Bob's taken, one of them by arrows
    std::int32_t bobArrowsAfter;
  } cases[] = {{"into a free slot", false, 3}, {"onto an equal stack", true, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (PlayerRecord* p : {&ann_, &bob_}) {
      // Put only adds burden, so each case starts from empty packs and zero burden.
      for (int s = 1; s <= 50; ++s) p->Inventory.at(s) = ItemRecord{};
      p->Burden = 0;
    }
    // Ann offers 3 of her 10 arrows. She keeps 7 and her burden falls by 3, while Bob gains 3
    // burden in both cases.
    Put(ann_, 1, kArrow, 10);
    if (c.bobFull) {
      // 49 gems and 5 arrows leave no free slot, so the 3 arrows join the stack in slot 50, making
      // 8.
      for (int s = 1; s <= 49; ++s) Put(bob_, s, kGem, 1);
      Put(bob_, 50, kArrow, 5);
    }
    const std::int32_t bobBurden = bob_.Burden;
    AnnAndBobTrade();
    Offer(1, 1, 3);
    Accept(2);
    Accept(1);
    EXPECT_EQ(ann_.Inventory.at(1).Quantity, 7);
    EXPECT_EQ(ann_.Burden, 7);
    const int at = c.bobFull ? 50 : 1;
    EXPECT_EQ(bob_.Inventory.at(at).ItemID, kArrow);
    EXPECT_EQ(bob_.Inventory.at(at).Quantity, c.bobArrowsAfter);
    EXPECT_EQ(bob_.Burden, bobBurden + 3);
  }
}

TEST_F(SecureTradeTest, AFullReceiverGetsTheItemOnTheGround) {
  // All 50 of Bob's slots hold single gems, so Ann's 40 gold goes onto the ground. The test looks
  // for exactly one pool item of 40 gold and checks that Bob is warned with code 17.
  for (int s = 1; s <= 50; ++s) Put(bob_, s, kGem, 1);
  Put(ann_, 1, kGold, 40);
  AnnAndBobTrade();
  Offer(1, 1, 40);
  Accept(1);
  Accept(2);
  EXPECT_EQ(ann_.Inventory.at(1).ItemID, 0);
  int onGround = 0;
  for (int i = 1; i <= Items.Upper(); ++i) {
    if (Items.at(i).ItemID == kGold && Items.at(i).Quantity == 40) ++onGround;
  }
  EXPECT_EQ(onGround, 1);
  EXPECT_EQ(Texts(2), std::vector<Said>{Told("Warning: no room on player. Item was placed on the ground.", 17)});
}

TEST_F(SecureTradeTest, AChangedOfferedSlotResetsBothAccepts) {
  Put(ann_, 1, kArrow, 8);
  Put(ann_, 2, kArrow, 4);
  Put(ann_, 3, kArrow, 1);
  AnnAndBobTrade();
  // Ann offers 5 of her 8 arrows in slot 1 and Bob accepts. Merges made by item use then touch
  // slots both inside and outside the offer.
  Offer(1, 1, 5);
  Accept(2);
  world.Clear();
  auto merge = [&](int into, int from) {
    // Each use happens one second later on the fake clock.
    clock.Advance(1.0);
    clsPktuseItem m;
    m.UseType(1);
    m.iIndex(into);
    m.iIndex2(from);
    return modItem_Use_Item(1, m);
  };

  // Slots outside the offer may change freely.
  ASSERT_EQ(merge(2, 3), 1);
  ASSERT_EQ(ann_.Inventory.at(2).Quantity, 5);
  EXPECT_EQ(bob_.TradeState, -1);
  EXPECT_TRUE(Texts(1).empty());

  // A merge into the offered slot changes it.
  ASSERT_EQ(merge(1, 2), 1);
  ASSERT_EQ(ann_.Inventory.at(1).Quantity, 13);
  const Said again = Told("An offered item has changed. Both sides must accept again.", 6);
  EXPECT_EQ(bob_.TradeState, 0);
  EXPECT_EQ(ann_.TradeState, 0);
  EXPECT_EQ(Texts(1), std::vector<Said>{again});
  EXPECT_EQ(Texts(2), std::vector<Said>{again});

  // With the accepts gone the offer may change again, and the trade goes on.
  Offer(1, 1, 7);
  EXPECT_EQ(ann_.TradeQty.at(1), 12);
  Accept(2);
  Accept(1);
  EXPECT_EQ(ann_.Inventory.at(1).Quantity, 1);
  EXPECT_EQ(bob_.Inventory.at(1).Quantity, 12);
}

TEST_F(SecureTradeTest, AnOfferedStackDroppedAfterTheAcceptIsNeverHandedOver) {
  Put(ann_, 1, kArrow, 8);
  ann_.InWorld = -1;
  AnnAndBobTrade();
  Offer(1, 1, 5);
  Accept(2);
  world.Clear();
  // After Bob accepted, Ann drops her whole offered stack to 11,11 with a move of type 3.
  clsPktMoveItem drop;
  drop.MoveType(3);
  drop.iIndex(1);
  drop.Xpos(11);
  drop.Ypos(11);
  modItem_Move_Item_2(1, drop);
  ASSERT_EQ(ann_.Inventory.at(1).ItemID, 0);
  EXPECT_EQ(bob_.TradeState, 0);
  EXPECT_EQ(Texts(2), std::vector<Said>{Told("An offered item has changed. Both sides must accept again.", 6)});

  world.Clear();
  // The entry still names the now empty slot, so when both accept, the exchange check fails, the
  // trade is cancelled and no arrows reach Bob.
  Accept(2);
  Accept(1);
  EXPECT_EQ(Texts(2), std::vector<Said>{Told(kChanged, 6)});
  for (int s = 1; s <= 50; ++s) EXPECT_NE(bob_.Inventory.at(s).ItemID, kArrow);
  EXPECT_FALSE(Trading(ann_));
}

TEST_F(SecureTradeTest, AnOfferedStackThatLeftThePackCanStillBeWithdrawn) {
  Put(ann_, 1, kArrow, 8);
  AnnAndBobTrade();
  Offer(1, 1, 5);
  // The slot is emptied directly. The withdrawal still clears the entry, and both lines still name
  // the arrows even though the slot is now blank.
  ann_.Inventory.at(1) = ItemRecord{};
  world.Clear();
  Act(1, 11, 1);
  EXPECT_EQ(ann_.TradeSlot.at(1), 0);
  EXPECT_EQ(Lines(1), (std::vector<Line>{{11, 1, kArrow, 0}}));
  EXPECT_EQ(Lines(2), (std::vector<Line>{{21, 1, kArrow, 0}}));
}

TEST_F(SecureTradeTest, AnEntryChangedBehindTheTradeCancelsItAndNothingMoves) {
  // Ann accepts, her offered record is rewritten, and Bob's accept then runs the exchange. A
  // quantity of 2 is fewer than the 5 offered, an empty slot or another ItemID fails, and a
  // changed Data1 makes the record differ from the one offered. Both packs stay as they were, and
  // both sides get the cancel text and line.
  struct Case {
    const char* what;
    std::function<void(ItemRecord&)> change;
  } cases[] = {
      {"fewer than offered", [](ItemRecord& i) { i.Quantity = 2; }},
      {"emptied", [](ItemRecord& i) { i = ItemRecord{}; }},
      {"another item", [](ItemRecord& i) { i.ItemID = kGold; }},
      {"another record of the item", [](ItemRecord& i) { i.Data1 = 7; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (PlayerRecord* p : {&ann_, &bob_}) {
      for (int s = 1; s <= 50; ++s) p->Inventory.at(s) = ItemRecord{};
    }
    Put(ann_, 1, kArrow, 8);
    Put(bob_, 1, kGold, 30);
    AnnAndBobTrade();
    Offer(1, 1, 5);
    Offer(2, 1, 30);
    Accept(1);
    // Written straight into the record, as a path that tells nobody would.
    c.change(ann_.Inventory.at(1));
    const ItemRecord annHad = ann_.Inventory.at(1);
    world.Clear();
    Accept(2);
    EXPECT_EQ(ann_.Inventory.at(1), annHad);
    EXPECT_EQ(ann_.Inventory.at(2).ItemID, 0);
    EXPECT_EQ(bob_.Inventory.at(1).Quantity, 30);
    EXPECT_EQ(bob_.Inventory.at(2).ItemID, 0);
    for (std::int16_t conn : {1, 2}) {
      EXPECT_EQ(Texts(conn), std::vector<Said>{Told(kChanged, 6)});
      EXPECT_EQ(Lines(conn), (std::vector<Line>{{0, 0, 0, 0}}));
    }
    EXPECT_FALSE(Trading(ann_));
    EXPECT_FALSE(Trading(bob_));
  }
}

TEST_F(SecureTradeTest, ASecondTradeCancelsTheFirst) {
  AnnAndBobTrade();
  // Opening with Cid while trading with Bob cancels the Bob trade. Both get a cancel line, and
  // then Ann gets the start with Cid.
  Open(1, "Cid");
  EXPECT_EQ(ann_.TradeUUID, cid_.UUID);
  EXPECT_EQ(cid_.TradeUUID, ann_.UUID);
  EXPECT_FALSE(Trading(bob_));
  EXPECT_EQ(Lines(2), (std::vector<Line>{{0, 0, 0, 0}}));
  EXPECT_EQ(Lines(1), (std::vector<Line>{{0, 0, 0, 0}}));
  EXPECT_EQ(Starts(1), std::vector<std::string>{"Cid"});

  // A refused second trade leaves the first as it was.
  world.Clear();
  // With Cid two levels away the new open is refused, and the open trade with Cid stands.
  cid_.Zpos = 2;
  Open(1, "Cid");
  EXPECT_EQ(ann_.TradeUUID, cid_.UUID);
}

TEST_F(SecureTradeTest, APartnerWhoIsGoneOrTradesElsewhereIsLeftAlone) {
  Put(ann_, 1, kArrow, 8);
  AnnAndBobTrade();
  Offer(1, 1, 2);

  const std::int16_t inUse = bob_.InUse;
  // Bob's slot emptied under him: accepting only marks Ann's side, and
  // cancelling clears and closes Ann's window alone.
  bob_.InUse = 0;
  world.Clear();
  Accept(1);
  EXPECT_EQ(ann_.TradeState, -1);
  Act(1, 0);
  EXPECT_FALSE(Trading(ann_));
  EXPECT_EQ(Lines(1), (std::vector<Line>{{0, 0, 0, 0}}));
  EXPECT_TRUE(world.SentTo(2).empty());

  // Bob back in the world (which cleared his trade), now trading with Cid:
  // Ann's stale trade is not his.
  bob_.InUse = inUse;
  // Ann reopens with Bob and offers. Bob's TradeUUID is then zeroed, as a return to the world
  // would do, and Cid opens a trade with him.
  Open(1, "Bob");
  Offer(1, 1, 2);
  bob_.TradeUUID = 0;
  Open(3, "Bob");
  ASSERT_EQ(bob_.TradeUUID, cid_.UUID);
  world.Clear();
  // Ann's TradeUUID still names Bob, but Bob's names Cid, so Trade_Partner finds no partner for
  // Ann. Her offer and cancel touch neither Bob's trade nor his connection.
  Offer(1, 1, 3);
  Act(1, 0);
  EXPECT_EQ(bob_.TradeUUID, cid_.UUID);
  EXPECT_EQ(cid_.TradeUUID, bob_.UUID);
  EXPECT_TRUE(world.SentTo(2).empty());
}

TEST_F(SecureTradeTest, LeavingTheWorldClosesThePartnersWindow) {
  Put(bob_, 1, kGold, 10);
  AnnAndBobTrade();
  Offer(2, 1, 10);
  Accept(1);
  world.Clear();
  // Removing Bob's player slot 2 during a trade Ann accepted clears Ann's trade and sends her a
  // cancel line.
  modPlayer_Remove_Player(2);
  EXPECT_FALSE(Trading(ann_));
  EXPECT_EQ(Lines(1), (std::vector<Line>{{0, 0, 0, 0}}));
}

TEST_F(SecureTradeTest, TradeLineCarriesPriceAndSkillBonus) {
  ItemDef& sword = world.Definition(kGem);
  // The gem is made a weapon carrying skill 4, and the last trade line sent to Bob is decoded to
  // see the skill fields and the value.
  sword.Class = ItemClassWeapon;
  Put(ann_, 1, kGem, 1);
  ItemRecord& item = ann_.Inventory.at(1);
  item.CustomPrice = 300;
  item.Data1 = 4;   // skill
  item.Data2 = 3;   // its bonus
  item.Data3 = 9;   // spell
  item.Data4 = 2;
  item.MagicWeaponDamage = 5;
  Settings.ITEMSKILLBONUSVALUE = 20;
  AnnAndBobTrade();
  Offer(1, 1, 1);
  clsPktSecureTrade seen;
  for (const auto& m : world.SentTo(2)) {
    if (!m.empty() && m[0] == 75) seen.SetData(m);
  }
  EXPECT_EQ(seen.Action(), 20);
  EXPECT_EQ(seen.MagicWeaponDamage(), 5);
  EXPECT_EQ(seen.SkillID(), 4);
  EXPECT_EQ(seen.SkillValue(), 3);
  EXPECT_EQ(seen.SpellID(), 9);
  EXPECT_EQ(seen.SpellValue(), 2);
  // CustomPrice 300 replaces the item's price, a bonus of 3 times 20 adds 60, and a non-zero spell
  // adds 100, giving 460.
  EXPECT_EQ(seen.Value(), 300 + 3 * 20 + 100);
}

}  // namespace
