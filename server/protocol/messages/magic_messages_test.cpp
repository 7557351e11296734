/*
 * Tests the magic messages against their exact wire bytes. The spell definition checks that its
 * texts fill their fixed widths with no closing zero, and the rune bag checks its counts and the
 * limits on position and count. Cast, drop-rune and forget-spell are each loaded from received
 * bytes and read back field by field.
 */
#include "protocol/messages/magic_messages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "protocol/raised_error.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(ClsPktSpellDef, TextsFillTheirWidthsWithoutAClosingZero) {
  clsPktSpellDef def;
  def.SpellID(12);
  def.ManaCost(40);
  def.Range(250);
  def.Name(std::string(31, 'n'));
  def.Description(std::string(100, 'd'));
  def.Rune5(-1);
  const Bytes sent = def.GetData();
  // Byte 0 is the ID 61, and the numbers sit little-endian: SpellID 12 at byte 1, ManaCost 40 at
  // byte 8 and Range 250 at byte 11.
  EXPECT_EQ(Bytes(sent.begin(), sent.begin() + 13), (Bytes{61, 12, 0, 0, 0, 0, 0, 0, 40, 0, 0, 250, 0}));
  // A 31-character name is cut to the 30 bytes at 13..42.
  EXPECT_EQ(std::string(sent.begin() + 13, sent.begin() + 43), std::string(30, 'n'));
  EXPECT_EQ(std::string(sent.begin() + 43, sent.begin() + 143), std::string(100, 'd'));
  EXPECT_EQ(sent[143], 0);
  // Rune5 is the last field, so -1 shows up as the two bytes 255, 255 at the end of the buffer.
  EXPECT_EQ(Bytes(sent.begin() + 152, sent.end()), (Bytes{255, 255}));
  EXPECT_EQ(def.Description(), std::string(100, 'd'));
}

TEST(ClsPktRuneBag, PositionsOneToOneHundredHoldTheCounts) {
  clsPktRuneBag bag;
  bag.SetRuneData(5, 1);
  bag.SetRuneData(200, 100);
  Bytes sent = bag.GetData();
  EXPECT_EQ(sent[1], 5);
  EXPECT_EQ(sent[100], 200);
  EXPECT_EQ(bag.GetRuneData(100), 200);

  bag.SetRuneData(9, 0);
  EXPECT_EQ(bag.GetData()[0], 62) << "GetData rewrites the ID byte";
  for (const std::int64_t position : {101, -1, 300}) {
    // Positions 1..100 are the only ones accepted; -1, 101 and 300 raise Subscript out of range on
    // both set and get.
    EXPECT_EQ(RaisedBy([&] { bag.SetRuneData(1, position); }), ErrorKind::SubscriptOutOfRange) << position;
    EXPECT_EQ(RaisedBy([&] { bag.GetRuneData(position); }), ErrorKind::SubscriptOutOfRange) << position;
  }
  // A count is one byte, so 256 raises Overflow.
  EXPECT_EQ(RaisedBy([&] { bag.SetRuneData(256, 5); }), ErrorKind::Overflow);
}

TEST(MagicRequests, ReadAsReceived) {
  clsPktCast cast;
  cast.SetData(Bytes{58, 7, 0, 3, 7, 12, 20, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 4, 2, 9, 100, 0, 200, 0, 1, 0});
  EXPECT_EQ(cast.SpellID(), 7);
  EXPECT_EQ((Bytes{cast.Rune1(), cast.Rune2(), cast.Rune3(), cast.Rune4(), cast.Rune5()}), (Bytes{3, 7, 12, 20, 0}));
  EXPECT_EQ(cast.pIndex(), 2);
  // The nine bytes 0,…,0,4,2 at 10..18 read as the decimal digits of 42.
  EXPECT_EQ(cast.MapiIndex(), 42);
  EXPECT_EQ(cast.CarryiIndex(), 9);
  EXPECT_EQ(cast.Xpos(), 100);
  EXPECT_EQ(cast.Ypos(), 200);
  EXPECT_EQ(cast.Zpos(), 1);

  clsPktDropRune drop;
  drop.SetData(Bytes{63, 101, 1});
  EXPECT_EQ(drop.RuneID(), 101);
  EXPECT_EQ(drop.Dest(), 1);

  clsPktSpellDelete forget;
  forget.SetData(Bytes{69, 44, 1});
  // The two bytes 44, 1 read little-endian as 44 + 256 = 300.
  EXPECT_EQ(forget.SpellID(), 300);
}

}  // namespace
