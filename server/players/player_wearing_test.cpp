/*
 * Builds a small world with four item definitions and one character. It checks the seven
 * worn-image bytes that modPlayer_Wearing writes, in message order, first with body images and
 * then with a fixed Image.
 */
#include "players/player_wearing.h"

#include <gtest/gtest.h>

#include <array>

#include "items/defs/item_defs.h"
#include "players/player_record.h"
#include "protocol/messages/location_messages.h"
#include "testkit/small_world.h"

namespace {

std::array<int, 7> Worn(const clsPktPlayerLocation& m) {
  return {m.Head(), m.Arms(), m.Chest(), m.Legs(), m.Weapon(), m.Sheild(), m.Wearing()};
}

TEST(WearingTest, ArmourShowsOverTheBodyAndAnImageHidesBoth) {
  SmallWorld world;
  world.Definition(1).WearImage = 11;  // helmet
  world.Definition(2);                 // a breastplate without a look of its own
  world.Definition(3).WearImage = 13;  // sword
  world.Definition(4).WearImage = 14;  // robe
  PlayerRecord& p = world.Character(1, 1, 5, 5);
  p.HeadImage = 1;
  p.ArmsImage = 2;
  p.ChestImage = 3;
  p.LegsImage = 4;
  p.HeadArmor.ItemID = 1;
  p.ChestArmor.ItemID = 2;
  p.Weapon.ItemID = 3;
  p.Clothes.ItemID = 4;

  clsPktPlayerLocation m;
  modPlayer_Wearing(1, m);
  // Head is 11 from the helmet. Chest keeps body image 3 because definition 2 has no wear image.
  // Arms 2 and legs 4 are body images. The shield slot holds no item, so it is 0.
  EXPECT_EQ(Worn(m), (std::array<int, 7>{11, 2, 3, 4, 13, 0, 14}));

  // Any Image of 1 or more zeroes all seven fields, the armour looks included.
  p.Image = 1;
  modPlayer_Wearing(1, m);
  EXPECT_EQ(Worn(m), (std::array<int, 7>{}));
}

}  // namespace
