/*
 * Tests of the item messages' wire images: little-endian two-byte fields, nine-digit decimal
 * fields with one digit per byte, and zero-filled text.
 */
#include "protocol/messages/item_messages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "protocol/raised_error.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(ClsPktMoveItem, BuildsTheThirtyByteImage) {
  clsPktMoveItem move;
  move.MoveType(1);
  move.iIndex(1234);
  move.Qty(7);
  move.Xpos(10);
  move.Ypos(20);
  move.Zpos(0);
  // Nine-digit fields hold one decimal digit per byte, most significant first: iIndex 1234 is
  // 0,0,0,0,0,1,2,3,4 at bytes 12..20.
  EXPECT_EQ(move.GetData(), (Bytes{40, 0, 0, 0, 0, 10, 0, 20, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 2, 3, 4,
                                   0, 0, 0, 0, 0, 0, 0, 0, 7}));

  clsPktMoveItem received;
  received.SetData(move.GetData());
  EXPECT_EQ(received.iIndex(), 1234);
  EXPECT_EQ(received.Qty(), 7);
  EXPECT_EQ(received.MoveType(), 1);
}

TEST(ItemMessages, DigitFieldsRefuseNegativesAndOverflow) {
  clsPktuseItem use;
  // A negative digit field raises Type mismatch on set; a received iIndex2 too large for its type
  // raises Overflow only when read, while UseType and UseID read normally.
  EXPECT_EQ(RaisedBy([&] { use.iIndex2(-3); }), ErrorKind::TypeMismatch);

  Bytes received(34, 0);
  received[0] = 42;
  const Bytes huge = {21, 4, 7, 4, 8, 3, 6, 4, 8};
  std::copy(huge.begin(), huge.end(), received.begin() + 11);
  received[10] = 30;
  received[20] = 5;
  use.SetData(received);
  EXPECT_EQ(use.UseType(), 30);
  EXPECT_EQ(use.UseID(), 5);
  EXPECT_EQ(RaisedBy([&] { use.iIndex2(); }), ErrorKind::Overflow);

  clsPktContainerAction action;
  // The Qty digits end in 3 and the MapiIndex digits in 9,9, so they read 3 and 99.
  action.SetData(Bytes{64, 2, 5, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 9, 9});
  EXPECT_EQ(action.Action(), 2);
  EXPECT_EQ(action.Index(), 5);
  EXPECT_EQ(action.Qty(), 3);
  EXPECT_EQ(action.MapiIndex(), 99);
}

TEST(ClsPktContainerText, CarriesTheWriterAndTheWriting) {
  clsPktContainerText text;
  text.ContainerIndex(3);
  text.Text("Al ~~~ Hi");
  Bytes expected{66, 3, 0, 'A', 'l', ' ', '~', '~', '~', ' ', 'H', 'i'};
  // ContainerIndex 3 goes little-endian at bytes 1..2; Text is zero-filled to 225 bytes, 228 in
  // all.
  expected.resize(228, 0);
  EXPECT_EQ(text.GetData(), expected);
}

TEST(ClsPktWrtingText, KeepsTwoHundredCharactersAndStopsAtZero) {
  clsPktWrtingText writing;
  writing.Text(std::string(250, 'w'));
  EXPECT_EQ(writing.Text(), std::string(200, 'w'));

  Bytes received(201, 'r');
  received[0] = 54;
  // A zero at byte 1 ends the text, so the 'r' bytes after it are not read.
  received[1] = 0;
  writing.SetData(received);
  EXPECT_EQ(writing.Text(), "");
}

}  // namespace
