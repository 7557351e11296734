/*
 * Tests the logon-gate checks and the machine-ban check against the fixture's tables and
 * connections. Ban builds a live record whose Forever flag is set unless asked otherwise. Dated
 * builds one that ends a given number of days from today, so -1 means its last day was yesterday
 * and 0 means it still holds today. Each test fills a few table slots directly, calls a check, and
 * reads back both the answer and whether the slot was freed.
 */
#include "accounts/bans/ban_checks.h"

#include <gtest/gtest.h>

#include "accounts/accounts_test_fixture.h"
#include "accounts/bans/mac_ban.h"
#include "base/dates.h"
#include "platform/clock.h"

namespace {

class BanChecksTest : public AccountsTest {
 protected:
  // Forever and Until are stored as -1/0 and a day serial, the same form the commands write.
  static BanRecord Ban(const std::string& name, double until = 0, bool forever = true) {
    BanRecord b;
    b.InUse = -1;
    b.Name.Assign(name);
    b.Forever = forever ? -1 : 0;
    b.Until = until;
    return b;
  }
  // Today_Serial plus the offset gives the last day the ban holds.
  static BanRecord Dated(const std::string& name, int daysFromToday) {
    return Ban(name, platform::Today_Serial() + daysFromToday, false);
  }
};

TEST_F(BanChecksTest, FixedNameBansCompareTrimmedInCapitals) {
  // The empty first entry must be skipped, so a blank name cannot match it.
  Settings.BannedClients = {"", "EVE"};
  EXPECT_EQ(modPlayer_Banned(" eve "), -1);
  EXPECT_EQ(modPlayer_Banned("Evelyn"), 0);
  EXPECT_EQ(modPlayer_Banned(""), 0) << "a free list entry bans nobody";
}

TEST_F(BanChecksTest, AnAccountBanHoldsThroughItsLastDayAndIsThenFreed) {
  // Bob's ban ended yesterday, Carl's ends today and still holds, and Dora's is forever.
  TempBans(1) = Dated("bob", -1);
  TempBans(2) = Dated("carl", 0);
  TempBans(3) = Ban("dora");
  EXPECT_EQ(modPlayer_Temp_Banned(1, "CARL"), 2);
  EXPECT_EQ(modPlayer_Temp_Banned(1, " dora "), 3);
  // The expired match is both reported as no ban and cleared in place.
  EXPECT_EQ(modPlayer_Temp_Banned(1, "bob"), -1);
  EXPECT_EQ(TempBans(1), BanRecord{}) << "freed: all zero";
  EXPECT_EQ(modPlayer_Temp_Banned(1, "nobody"), -1);
}

// The expired first entry is freed and the scan goes on to find the live one in slot 2.
TEST_F(BanChecksTest, AnExpiredBanDoesNotHideALaterOneOfTheSameAccount) {
  TempBans(1) = Dated("bob", -3);
  TempBans(2) = Dated("bob", 5);
  EXPECT_EQ(modPlayer_Temp_Banned(1, "bob"), 2);
  EXPECT_EQ(TempBans(1).InUse, 0);
}

TEST_F(BanChecksTest, AddressBansMatchTheWholeAddressTheMachineOrTheAccount) {
  const int slot = ConnectAwaitingLogon("10.1.2.4");
  ClientAt(slot).MacAddress.Assign("AA-BB");
  const auto index = static_cast<std::int16_t>(slot);
  struct Case {
    BanRecord ban;
    const char* account;
    bool banned;
  } cases[] = {
      {[] { auto b = Ban("*unknown*"); b.IP.Assign("10.1.2.3"); return b; }(), "x", false},
      {[] { auto b = Ban("*unknown*"); b.IP.Assign("10.1.2.4"); return b; }(), "x", true},
      {[] { auto b = Ban("*unknown*"); b.IP.Assign("10.1."); return b; }(), "x", false},
      {[] { auto b = Ban("*unknown*"); b.Info2Data1.Assign("AA-BB"); return b; }(), "x", true},
      {[] { auto b = Ban("*unknown*"); b.Info2Data1.Assign("aa-bb"); return b; }(), "x", false},
      {[] { auto b = Ban("*unknown*"); b.Info2Data1.Assign(""); return b; }(), "x", false},
      {Ban("Zed"), "zed", true},
      {Dated("Zed", -1), "zed", false},
  };
  for (const Case& k : cases) {
    // The table is reset to 20 slots each round, so each case sees only its own entry in slot 4.
    IpBans.Redim(20, false);
    IpBans(4) = k.ban;
    EXPECT_EQ(modPlayer_Temp_IP_Banned(index, k.account), k.banned ? 4 : -1)
        << k.ban.IP.Raw() << k.ban.Info2Data1.Raw() << k.ban.Name.Raw();
  }
  // Only the last case leaves slot 4 empty afterwards.
  EXPECT_EQ(IpBans(4).InUse, 0) << "the dated ban past its last day was freed";
}

TEST_F(BanChecksTest, AnExceptionLetsAnAccountThroughEveryAddressBan) {
  // An address ban that would hit the connection is lifted for " alice " after trimming and
  // capitals, while "bob" on the same address is still caught by entry 1.
  const int slot = ConnectAwaitingLogon("10.1.2.4");
  IpBans(1) = Ban("*unknown*");
  IpBans(1).IP.Assign("10.1.2.4");
  IpExceptions(3).InUse = -1;
  IpExceptions(3).Name.Assign("ALICE");
  EXPECT_EQ(modPlayer_Temp_IP_Banned(static_cast<std::int16_t>(slot), " alice "), -1);
  EXPECT_EQ(modPlayer_Temp_IP_Banned(static_cast<std::int16_t>(slot), "bob"), 1);
  EXPECT_EQ(modPlayer_IP_Ban_Exception("ALICE"), -1);
  EXPECT_EQ(modPlayer_IP_Ban_Exception("BOB"), 0);
}

TEST_F(BanChecksTest, TheMachineCheckIgnoresCaseAndStopsAfterTheLastDay) {
  // Slot 2 holds through today and slot 3 ended yesterday.
  IpBans(2) = Dated("*unknown*", 0);
  IpBans(2).Info2Data1.Assign("00-1A-2B-3C-4D-5E");
  IpBans(3) = Dated("*unknown*", -1);
  IpBans(3).Info2Data1.Assign("00-99");
  // The check trims and ignores case on the machine text, and matches whatever account name it is
  // given.
  EXPECT_EQ(modMisc_Check_MAC_Ban("anything", " 00-1a-2b-3c-4d-5e "), -1);
  EXPECT_EQ(modMisc_Check_MAC_Ban("", "00-99"), 0) << "a machine ban ends like the others";
  EXPECT_EQ(modMisc_Check_MAC_Ban("", ""), 0);
  IpBans(4).InUse = -1;  // an address ban: its machine fields were never set
  // Thirty NUL bytes must not meet a field that was never set.
  EXPECT_EQ(modMisc_Check_MAC_Ban("", std::string(30, '\0')), 0);
}

TEST_F(BanChecksTest, AMachineBanMarksTheConnectionAtTheHandshakeAndNoExceptionLiftsIt) {
  // The machine ban and Alice's exception are set before she connects, so the handshake sees both.
  IpBans(1) = Ban("*unknown*");
  IpBans(1).Info2Data1.Assign("mac");  // the fixture's clients report "MAC"
  IpExceptions(1).InUse = -1;
  IpExceptions(1).Name.Assign("ALICE");
  Account("Alice", "pw");
  const int slot = ConnectAwaitingLogon();
  EXPECT_EQ(ClientAt(slot).MacBanned, -1);
  // The machine ban refuses the logon with its own text even though Alice holds an address-ban
  // exception.
  EXPECT_EQ(Send(slot, Logon("alice", "pw")).texts, std::vector<std::string>{"Sorry, you are MAC banned."});
  // Clearing the entry affects only later handshakes; the flag already set on the first connection
  // stays.
  IpBans(1) = BanRecord{};
  const int later = ConnectAwaitingLogon("10.0.0.2");
  EXPECT_EQ(ClientAt(later).MacBanned, 0);
  EXPECT_EQ(ClientAt(slot).MacBanned, -1) << "taken once, at the handshake";
  // With no machine ban marked, the logon gets reply 255 instead of the refusal text.
  EXPECT_EQ(Send(later, Logon("alice", "pw")).reply, 255);
}

// Only TempBans slot 1 is past its last day; the IpBans entry with the same age is not touched by
// the sweep.
TEST_F(BanChecksTest, TheDailySweepFreesOnlyAccountBansPastTheirLastDay) {
  TempBans(1) = Dated("a", -1);
  TempBans(2) = Dated("b", 0);
  TempBans(3) = Ban("c");
  IpBans(1) = Dated("d", -1);
  modPlayer_Process_Temp_Ban();
  EXPECT_EQ(TempBans(1).InUse, 0);
  EXPECT_EQ(TempBans(2).InUse, -1);
  EXPECT_EQ(TempBans(3).InUse, -1);
  EXPECT_EQ(IpBans(1).InUse, -1);
}

}  // namespace
