/*
 * Checks the byte images of the effect messages: unset fields, field overflow, looping-flag
 * encoding, little-endian I16 cells and the digit-byte coordinates of the older animation.
 */
#include "protocol/messages/effect_messages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "protocol/raised_error.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(ClsPktEvent, UnsetFieldsTravelAsZero) {
  clsPktEvent event;
  event.EventValue(4);
  // Only byte 1 is set; the rest stay at the buffer's initial zeros.
  EXPECT_EQ(event.GetData(), (Bytes{33, 4, 0, 0, 0, 0, 0}));

  event.EventValue(2);
  event.Data1(17);
  event.Result(1);
  EXPECT_EQ(event.GetData(), (Bytes{33, 2, 0, 0, 1, 17, 0}));

  // 256 does not fit a U8, so the setter raises Overflow and the earlier value 2 survives.
  EXPECT_EQ(RaisedBy([&] { event.EventValue(256); }), ErrorKind::Overflow);
  EXPECT_EQ(event.EventValue(), 2);
}

TEST(ClsPktSound, CarriesANameAndTheLoopingFlag) {
  clsPktSound sound;
  sound.Sound("DIESCREAM");
  // A flag of -1 is written as byte 255.
  sound.Looping(-1);
  Bytes expected{34, 'D', 'I', 'E', 'S', 'C', 'R', 'E', 'A', 'M'};
  expected.resize(21, 0);
  expected.push_back(255);
  EXPECT_EQ(sound.GetData(), expected);

  expected[21] = 1;
  // The received byte 1 reads back as -1.
  sound.SetData(expected);
  EXPECT_EQ(sound.Looping(), -1);
  EXPECT_EQ(sound.Sound(), "DIESCREAM");
}

TEST(EffectMessages, AnimationsAndProjectilesPlaceCellsAsI16) {
  clsPktAnimation2 animation;
  animation.AnimationID(300);
  animation.Xpos(-1);
  animation.Ypos(7);
  // 300 is 0x012C, so its low byte 44 comes first; -1 becomes 255, 255.
  EXPECT_EQ(animation.GetData(), (Bytes{70, 44, 1, 255, 255, 7, 0}));

  clsPktProjectile projectile;
  projectile.AnimationID(5);
  projectile.XposStart(10);
  projectile.YposStart(20);
  projectile.XposStop(12);
  projectile.YposStop(25);
  EXPECT_EQ(projectile.GetData(), (Bytes{74, 5, 0, 10, 0, 20, 0, 12, 0, 25, 0}));
}

TEST(ClsPktAnimation, CoordinatesAreDigitBytes) {
  clsPktAnimation animation;
  animation.Xpos(12345);
  animation.Ypos(42);
  const Bytes sent = animation.GetData();
  // 12345 is stored as 9999, one digit per byte; 42 becomes 0, 0, 4, 2.
  EXPECT_EQ(Bytes(sent.begin() + 2, sent.begin() + 10), (Bytes{9, 9, 9, 9, 0, 0, 4, 2}));
  EXPECT_EQ(animation.Xpos(), 9999);
  EXPECT_EQ(animation.Ypos(), 42);
  EXPECT_EQ(RaisedBy([&] { animation.Xpos(-1); }), ErrorKind::TypeMismatch);
}

}  // namespace
