/*
 * Tests the DayLog block of returned gold. It checks that an unmarked record is left alone, that a
 * held value survives the stored record image, that an emptied block is zeroed, and how fees and
 * boxes add up, including the cap at the 32-bit limit.
 */
#include "players/returned_gold.h"

#include <gtest/gtest.h>

#include "players/player_record.h"
#include "players/store/player_record_image.h"

namespace {

TEST(ReturnedGoldTest, ARecordWithoutTheMarkerHoldsNothingAndKeepsItsBytes) {
  PlayerRecord p;
  // The first byte of this pattern is 0, so the marker is absent, and every helper below must
  // leave all 366 bytes as they are.
  for (int i = 0; i <= 365; ++i) p.DayLog[i] = static_cast<std::uint8_t>(i * 7);
  const auto before = p.DayLog;
  EXPECT_EQ(Returned_Gold_Of(p), ReturnedGold{});
  Drop_Siege_Fee(p);
  Siege_Fee_Back(p);  // no fee kept: nothing comes back
  EXPECT_EQ(p.DayLog, before);
}

TEST(ReturnedGoldTest, WhatIsHeldSurvivesTheStoredImageAndAnEmptiedBlockIsZeroAgain) {
  PlayerRecord p;
  Set_Siege_Fee(p, 500);
  Apartment_Box_Back(p, 50);
  PlayerRecord read;
  // The block must survive a write to the stored image and a read back, since the held gold lives
  // only in DayLog.
  ReadPlayerRecordImage(PlayerRecordImage(p), read);
  ReturnedGold r = Returned_Gold_Of(read);
  EXPECT_EQ(r.SiegeFee, 500);
  EXPECT_EQ(r.Owed, 50);
  EXPECT_TRUE(r.ApartmentEnded);
  EXPECT_EQ(r.ApartmentBox, 50);
  EXPECT_FALSE(r.SiegeEnded);

  Set_Returned_Gold(read, ReturnedGold{});
  // Clearing a marked block zeroes its 21 bytes. The rest of DayLog was never written, so the
  // whole DayLog equals a fresh record's.
  EXPECT_EQ(read.DayLog, PlayerRecord{}.DayLog);
}

TEST(ReturnedGoldTest, AFeeGoesBackOnceAndAmountsAddUp) {
  PlayerRecord p;
  Set_Siege_Fee(p, -5);  // never a debt
  EXPECT_EQ(Returned_Gold_Of(p).SiegeFee, 0);
  Set_Siege_Fee(p, 200);
  Siege_Fee_Back(p);
  // The first call zeroed the fee, so this second call returns without adding anything.
  Siege_Fee_Back(p);
  ReturnedGold r = Returned_Gold_Of(p);
  EXPECT_EQ(r.SiegeFee, 0);
  EXPECT_EQ(r.Owed, 200);
  EXPECT_TRUE(r.SiegeEnded);
  EXPECT_EQ(r.SiegeRefund, 200);

  Set_Siege_Fee(p, 500);
  Siege_Fee_Back(p);
  Apartment_Box_Back(p, 0);  // an empty box still ends the rent, and he is told
  r = Returned_Gold_Of(p);
  // 200 from the first siege plus 500 from the second, with the empty box adding 0.
  EXPECT_EQ(r.Owed, 700);
  EXPECT_EQ(r.SiegeRefund, 700);
  EXPECT_TRUE(r.ApartmentEnded);
  EXPECT_EQ(r.ApartmentBox, 0);

  // 700 plus 0x7FFFFFF0 exceeds the 32-bit limit, so Owed stops at 0x7FFFFFFF.
  Apartment_Box_Back(p, 0x7FFFFFF0);
  EXPECT_EQ(Returned_Gold_Of(p).Owed, 0x7FFFFFFF) << "stops at the limit";
}

}  // namespace
