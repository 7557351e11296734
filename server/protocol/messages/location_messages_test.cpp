/*
 * Tests of the figure, item and monster location images, including the four-digit decimal fields
 * and the -1 and 255 flag forms.
 */
#include "protocol/messages/location_messages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "protocol/raised_error.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(ClsPktPlayerLocation, LeavingTheViewCarriesOnlyThePlaceAndIndex) {
  clsPktPlayerLocation gone;
  gone.Xpos(250);
  gone.Ypos(250);
  gone.Index(37);
  Bytes expected(50, 0);
  expected[0] = 17;
  expected[1] = 250;
  expected[2] = 250;
  // Index 37 becomes the four digits 0,0,3,7 at bytes 28..31; everything else in the 50 bytes
  // stays zero.
  expected[30] = 3;
  expected[31] = 7;
  EXPECT_EQ(gone.GetData(), expected);
}

TEST(ClsPktPlayerLocation, FillsTheFigureFields) {
  clsPktPlayerLocation figure;
  figure.Name("Gandalf" + std::string(13, ' '));
  figure.Index(12345);
  figure.Image(42);
  figure.Stealth(1);
  figure.ManaPercent(100);
  const Bytes sent = figure.GetData();
  EXPECT_EQ(std::string(sent.begin() + 5, sent.begin() + 25), "Gandalf" + std::string(13, ' '));
  // Index 12345 does not fit four digits and is stored as 9999; Name must be exactly 20
  // characters, so a shorter one raises Invalid argument.
  EXPECT_EQ(Bytes(sent.begin() + 28, sent.begin() + 32), (Bytes{9, 9, 9, 9}));
  EXPECT_EQ(Bytes(sent.begin() + 37, sent.begin() + 41), (Bytes{0, 0, 4, 2}));
  EXPECT_EQ(sent[4], 1);
  EXPECT_EQ(sent[49], 100);
  EXPECT_EQ(figure.Index(), 9999);

  EXPECT_EQ(RaisedBy([&] { figure.Name("Short"); }), ErrorKind::InvalidArgument);
  EXPECT_EQ(RaisedBy([&] { figure.Index(-1); }), ErrorKind::TypeMismatch);
}

TEST(ClsPktItemLocation, PlacesItemsBySpotCode) {
  clsPktItemLocation item;
  item.ItemID(513);
  item.Quality(100);
  item.spot(2);
  item.Index(7);
  item.Quantity(250);
  Bytes sent = item.GetData();
  // ItemID 513 is 1,2 little-endian; Quantity 250 is the nine digits 0,...,0,2,5,0 at bytes
  // 22..30.
  EXPECT_EQ(Bytes(sent.begin(), sent.begin() + 17), (Bytes{19, 1, 2, 100, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 7}));
  EXPECT_EQ(Bytes(sent.begin() + 22, sent.end()), (Bytes{0, 0, 0, 0, 0, 0, 2, 5, 0}));

  item.spot(12);
  item.Index(0);
  sent = item.GetData();
  EXPECT_EQ(sent[7], 12);
  EXPECT_EQ(Bytes(sent.begin() + 8, sent.begin() + 17), Bytes(9, 0));

  // 256 does not fit the one-byte spot: it raises Overflow, and spot keeps 12.
  EXPECT_EQ(RaisedBy([&] { item.spot(256); }), ErrorKind::Overflow);
  EXPECT_EQ(item.spot(), 12);
}

TEST(LocationMessages, ReceivedImagesReadBackUnchanged) {
  clsPktMonsterLocation monster;
  // MonsterID bytes 44,1 read 44+256=300; Stealth byte 1 reads -1.
  monster.SetData(Bytes{72, 3, 4, 44, 1, 17, 0, 90, 80, 70, 1});
  EXPECT_EQ(monster.Xpos(), 3);
  EXPECT_EQ(monster.Ypos(), 4);
  EXPECT_EQ(monster.MonsterID(), 300);
  EXPECT_EQ(monster.pIndex(), 17);
  EXPECT_EQ(monster.Life(), 90);
  EXPECT_EQ(monster.Stamina(), 80);
  EXPECT_EQ(monster.Mana(), 70);
  EXPECT_EQ(monster.Stealth(), -1);

  monster.Stealth(-1);
  EXPECT_EQ(monster.GetData()[10], 255);

  Bytes received(31, 0);
  // A NoDisplay byte of 9 also reads -1, so set flags are not limited to 1 or 255.
  received[21] = 9;
  clsPktItemLocation item;
  item.SetData(received);
  EXPECT_EQ(item.NoDisplay(), -1);
}

}  // namespace
