/*
 * Checks the shared ban rules: entry placement and growth, the 32,767 bound, argument parsing with
 * its rounding and errors, and expiry across midnight on a fake clock.
 */
#include "accounts/bans/ban_rules.h"

#include <gtest/gtest.h>

#include "base/dates.h"
#include "base/errors.h"
#include "platform/clock.h"
#include "testkit/fake_clock.h"

namespace {

TEST(BanRules, NewEntriesFillFromOneThenTheTableGrowsAndUsesTheEntryTenBelowTheTop) {
  CheckedTable<BanRecord> table(0);
  table.Redim(20, false);
  for (int i = 1; i <= 20; ++i) {
    // Each entry found is marked in use so the next search moves past it.
    EXPECT_EQ(Ban_New_Entry(table), i);
    table(i).InUse = -1;
  }
  const int grown = Ban_New_Entry(table);
  EXPECT_EQ(table.Upper(), 40);
  EXPECT_EQ(grown, 30);
  table(grown).InUse = -1;
  // After the grown table handed out 30, entry 21 is the lowest free one.
  EXPECT_EQ(Ban_New_Entry(table), 21);
}

TEST(BanRules, ATableNeverPassesEntry32767) {
  CheckedTable<IpExceptionRecord> table(0);
  // Every entry is in use and 32750 + 20 passes 32767, so the call raises without growing the
  // table.
  table.Redim(32750, false);
  for (auto& e : table) e.InUse = -1;
  EXPECT_THROW(Ban_New_Entry(table), RuntimeError);
  EXPECT_EQ(table.Upper(), 32750);
}

TEST(BanRules, TheArgumentIsATargetAndOptionalDays) {
  struct Case {
    const char* text;
    bool limited;
    const char* target;
    std::int16_t days;
  } cases[] = {
      {"/BAN Knight", false, "KNIGHT", 1},
      {"/BAN  knight , 3", false, "KNIGHT", 3},
      {"/BAN knight,-1", false, "KNIGHT", -1},
      {"/BAN knight,2.5", false, "KNIGHT", 2},
      {"/BAN knight,3.5", false, "KNIGHT", 4},
      {"/BAN knight,30", true, "KNIGHT", 1},
      {"/BAN knight,-1", true, "KNIGHT", 1},
      {"/BAN ,3", false, "", 3},
  };
  for (const Case& k : cases) {
    // Start 5 skips "/BAN ". In "/BAN ,3" the comma sits exactly at start, which is allowed and
    // gives an empty target. The limited cases get 1 even for -1 or 30.
    const BanArgument a = Ban_Parse_Argument(k.text, 5, k.limited);
    EXPECT_EQ(a.Target, k.target) << k.text;
    EXPECT_EQ(a.Days, k.days) << k.text;
  }
}

TEST(BanRules, ABadDaysPartOrAnEarlyCommaIsAnError) {
  struct Case {
    const char* text;
    const char* description;
  } cases[] = {
      {"/BAN knight,many", "Type mismatch"},
      {"/BAN knight,", "Type mismatch"},
      {"/BAN knight,40000", "Overflow"},
      {"/BAN,knight", "Invalid procedure call or argument"},
  };
  // An empty or textual days part is a type mismatch, 40000 does not fit 16 bits, and in
  // "/BAN,knight" the comma lies before start 5.
  for (const Case& k : cases) {
    try {
      Ban_Parse_Argument(k.text, 5, false);
      ADD_FAILURE() << k.text;
    } catch (const RuntimeError& e) {
      EXPECT_STREQ(e.what(), k.description) << k.text;
    }
  }
}

TEST(BanRules, ADatedBanHoldsThroughItsLastDay) {
  // The clock starts a minute before midnight; advancing it by 120 carries it into the next day,
  // which ends a ban whose last day was today.
  FakeClock clock(FakeClock::At(2011, 3, 15, 23, 59, 0));
  BanRecord b;
  Ban_Set_Duration(b, 0);
  EXPECT_DOUBLE_EQ(b.Until, platform::Today_Serial());
  EXPECT_FALSE(Ban_Expired(b));
  clock.Advance(120);
  EXPECT_TRUE(Ban_Expired(b));
  BanRecord forever;
  Ban_Set_Duration(forever, -1);
  EXPECT_EQ(forever.Forever, -1);
  // A permanent ban leaves Until at 0.
  EXPECT_EQ(forever.Until, 0);
  EXPECT_FALSE(Ban_Expired(forever));
  BanRecord past;
  // -2 puts Until two days back, so the ban has run out at once.
  Ban_Set_Duration(past, -2);
  EXPECT_TRUE(Ban_Expired(past));
}

}  // namespace
