/*
 * Tests the four ban commands end to end through the fixture: the replies the issuer receives, the
 * log lines, the tables in memory and the files on disk. SetUp fills a small player directory with
 * the issuer "Judge" (account root, id 7) and "Knight" (account bob, id 2, with CPU and machine
 * texts), and puts Judge online as the issuer. Online links a connection, a player slot and a
 * directory id so that boots and issuer names resolve. Texts drains the issuer's pending output
 * and keeps the text messages, so each call sees only what came after the previous one. The last
 * tests reread the saved images and check a ban survives a killed process.
 */
#include "accounts/bans/ban_commands.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "accounts/accounts_test_fixture.h"
#include "accounts/bans/ban_checks.h"
#include "accounts/bans/ban_files.h"
#include "base/dates.h"
#include "platform/clock.h"
#include "platform/data_folder.h"
#include "players/player_record.h"

namespace {

class BanCommandsTest : public AccountsTest {
 protected:
  // The directory needs at least 8 slots so that ids 7 and 2 can be used as indexes.
  void SetUp() override {
    AccountsTest::SetUp();
    PlayerDirectory.Redim(8, false);
    Entry(7, "root", "Judge", "10.9.9.9");
    Entry(2, "bob", "Knight", "10.5.5.5");
    PlayerDirectory(2).CpuId.Assign("CPU-K");
    PlayerDirectory(2).MacAddress.Assign("MAC-K");
    issuer = Online("root", "Judge", "10.9.9.9", 1, 7);
  }
  void Entry(int uuid, const char* account, const char* name, const char* ip) {
    DirectoryEntry& e = PlayerDirectory(uuid);
    e.InUse = -1;
    e.ClientName.Assign(account);
    e.Name.Assign(name);
    e.IP.Assign(ip);
  }
  int Online(const char* account, const char* name, const char* ip, int slot, int uuid) {
    // The connection is marked as in the world and tied to the player slot both ways, which the
    // boot and the issuer's name lookup go through.
    const int c = ConnectAwaitingLogon(ip);
    ClientAt(c).ClientState = ClientInWorld;
    ClientAt(c).ClientName.Assign(account);
    ClientAt(c).PlayerIndex = static_cast<std::int16_t>(slot);
    PlayerRecord& p = PlayerAt(slot);
    p.InUse = -1;
    p.Name.Assign(name);
    p.UUID = uuid;
    p.ConnectionIndex = static_cast<std::int16_t>(c);
    // Pending output from the connect is drained so that later reads start empty.
    Received(c);
    return c;
  }
  std::vector<std::string> Texts() {
    std::vector<std::string> texts;
    for (const Out& o : Received(issuer)) {
      // Only messages with id 41 are collected; these carry the texts the commands send.
      if (o.id == 41) texts.push_back(o.text);
    }
    return texts;
  }
  std::int16_t I() const { return static_cast<std::int16_t>(issuer); }
  static std::vector<std::uint8_t> File(const char* name) {
    std::vector<std::uint8_t> bytes;
    platform::ReadWholeFile(platform::DataPath(name), bytes);
    return bytes;
  }

  int issuer = 0;
};

TEST_F(BanCommandsTest, BanningACharacterBansItsAccountAndBootsIt) {
  // Knight must be online for the boot to close his socket.
  const int knight = Online("bob", "Knight", "10.5.5.5", 2, 2);
  modMisc_Ban_Player(I(), "/BAN Knight,3", false);
  const BanRecord& b = TempBans(1);
  EXPECT_EQ(b.InUse, -1);
  EXPECT_EQ(b.Name.Trimmed(), "bob");
  // Three days from today, with Forever off.
  EXPECT_DOUBLE_EQ(b.Until, platform::Today_Serial() + 3);
  EXPECT_EQ(b.Forever, 0);
  EXPECT_EQ(b.IP.Trimmed(), "10.5.5.5");
  // The setter is the issuer's id 7 from SetUp.
  EXPECT_EQ(b.UUID, 7);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"You have banned KNIGHT for 3 days", "Knight has left the world.",
                                               "Booted KNIGHT"}));
  EXPECT_TRUE(Logged("TEMPBANNOTE: Judge banned bob for 3 days"));
  EXPECT_EQ(sockets.State(knight), platform::SocketState::Closed);
  // The logon check now finds the account in slot 1.
  EXPECT_EQ(modPlayer_Temp_Banned(0, "BOB"), 1);

  modMisc_Ban_Player(I(), "/BAN Knight", false);  // the lift compares account names, not KNIGHT
  EXPECT_EQ(TempBans(2).Name.Trimmed(), "bob");
  // "bob" matches slot 1 first and lifts only that one; the ",7" is not used and slot 2 stays.
  modMisc_Ban_Player(I(), "/BAN bob,7", false);
  EXPECT_EQ(TempBans(1).InUse, 0);
  EXPECT_EQ(TempBans(2).InUse, -1);
  EXPECT_TRUE(Logged("TEMPUNBANNOTE: Judge un-banned BOB"));
}

TEST_F(BanCommandsTest, ForeverAndTheOneDayLimitOfModerators) {
  // -1 means forever; the log still writes the raw day count.
  modMisc_Ban_Player(I(), "/BAN knight,-1", false);
  EXPECT_EQ(TempBans(1).Forever, -1);
  EXPECT_EQ(Texts().at(0), "You have banned KNIGHT forever (or until unbanned)");
  EXPECT_TRUE(Logged("TEMPBANNOTE: Judge banned bob for -1 days"));
  // Lifts the forever ban so slot 1 is free for the limited case.
  modMisc_Ban_Player(I(), "/BAN bob", false);
  Texts();
  // limited turns forever into one day.
  modMisc_Ban_Player(I(), "/BAN knight,-1", true);
  EXPECT_EQ(TempBans(1).Forever, 0);
  EXPECT_DOUBLE_EQ(TempBans(1).Until, platform::Today_Serial() + 1);
  // The MACBAN limit works the same way, even on an asked-for 30 days.
  modMisc_MAC_Ban_Player(I(), "/MACBAN knight,30", true);
  EXPECT_DOUBLE_EQ(IpBans(1).Until, platform::Today_Serial() + 1);
}

TEST_F(BanCommandsTest, UnknownCharactersAndBadArgumentsChangeNothing) {
  // Unknown names fail on both commands, and "10.1.2" has only two dots, so it is not taken as a
  // bare address.
  modMisc_Ban_Player(I(), "/BAN nobody", false);
  modMisc_IP_Ban_Player(I(), "/IPBAN nobody");
  modMisc_IP_Ban_Player(I(), "/IPBAN 10.1.2");
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Ban command failed", "Ban command failed", "Ban command failed"}));
  // A non-numeric day count fails inside the command, and the error is logged under the command's
  // name.
  modMisc_Ban_Player(I(), "/BAN knight,soon", false);
  EXPECT_TRUE(Logged("Error_modMisc_Ban_Player : Type mismatch"));
  // With the issuer no longer tied to a character, the command fails before anything is stored.
  ClientAt(issuer).PlayerIndex = -1;
  modMisc_Ban_Player(I(), "/BAN knight", false);
  EXPECT_TRUE(Logged("Error_modMisc_Ban_Player : Subscript out of range")) << "no character, no ban";
  for (const BanRecord& b : TempBans) EXPECT_EQ(b.InUse, 0);
  for (const BanRecord& b : IpBans) EXPECT_EQ(b.InUse, 0);
}

TEST_F(BanCommandsTest, AddressBansTakeACharactersLastAddressOrABareOne) {
  // A bare address gets the "*unknown*" name, no machine fields, and a boot that finds nobody.
  modMisc_IP_Ban_Player(I(), "/IPBAN 10.1.2.3,2");
  EXPECT_EQ(IpBans(1).Name.Trimmed(), "*unknown*");
  EXPECT_EQ(IpBans(1).IP.Trimmed(), "10.1.2.3");
  EXPECT_TRUE(IpBans(1).Info2Data1.NeverSet());
  EXPECT_EQ(Texts(), (std::vector<std::string>{"You have IP banned 10.1.2.3 for 2 days", "Player not found to boot"}));
  EXPECT_TRUE(Logged("TEMPIPBANNOTE: Judge banned 10.1.2.3 for 2 days"));
  // A character's account and last address come from the directory.
  modMisc_IP_Ban_Player(I(), "/IPBAN knight,-1");
  EXPECT_EQ(IpBans(2).Name.Trimmed(), "bob");
  EXPECT_EQ(IpBans(2).IP.Trimmed(), "10.5.5.5");
  EXPECT_EQ(Texts().at(0), "You have IP banned KNIGHT forever (or until unbanned)");
  modMisc_IP_Ban_Player(I(), "/IPBAN 10.1.");  // the address head lifts the first entry it fits
  EXPECT_EQ(IpBans(1).InUse, 0);
  EXPECT_EQ(Texts().at(0), "You IP un-banned 10.1.");
  EXPECT_TRUE(Logged("TEMPUNIPBANNOTE: Judge un-banned 10.1."));
}

TEST_F(BanCommandsTest, MachineBansTakeACharactersMachineOrTheTextItself) {
  // The machine text is stored upper-cased in both fields, with no address.
  modMisc_MAC_Ban_Player(I(), "/MACBAN 00-1a-2b-3c-4d-5e,3", false);
  EXPECT_EQ(IpBans(1).Info2Data1.Trimmed(), "00-1A-2B-3C-4D-5E");
  EXPECT_EQ(IpBans(1).Info2Data2.Trimmed(), "00-1A-2B-3C-4D-5E");
  EXPECT_TRUE(IpBans(1).IP.NeverSet());
  EXPECT_EQ(Texts().at(0), "You have MAC banned 00-1A-2B-3C-4D-5E for 3 days");
  // With no days given, the log shows 1 day; the entry takes Knight's machine and CPU from the
  // directory.
  modMisc_MAC_Ban_Player(I(), "/MACBAN knight", false);
  EXPECT_EQ(IpBans(2).Name.Trimmed(), "bob");
  EXPECT_EQ(IpBans(2).Info2Data1.Trimmed(), "MAC-K");
  EXPECT_EQ(IpBans(2).Info2Data2.Trimmed(), "CPU-K");
  EXPECT_TRUE(Logged("TEMPMACBANNOTE: Judge banned KNIGHT for 1 days"));
  Texts();
  // The CPU text alone is enough to lift entry 2.
  modMisc_MAC_Ban_Player(I(), "/MACBAN CPU-K", false);
  EXPECT_EQ(IpBans(2).InUse, 0);
  EXPECT_EQ(Texts(), std::vector<std::string>{"You MAC un-banned CPU-K"});
  EXPECT_TRUE(Logged("TEMPUNMACBANNOTE: Judge un-banned CPU-K"));
}

TEST_F(BanCommandsTest, ListsShowEachEntryInItsForm) {
  modMisc_Ban_Player(I(), "/BAN", false);
  // An empty table still sends its header line.
  EXPECT_EQ(Texts(), std::vector<std::string>{"Clients Temporarily banned: "});
  TempBans(1).InUse = -1;
  TempBans(1).Name.Assign("bob");
  TempBans(1).Forever = -1;
  TempBans(1).IP.Assign("10.5.5.5");
  TempBans(1).UUID = 7;
  TempBans(3).InUse = -1;
  TempBans(3).Name.Assign("eve");
  // Eve has no address and no setter id, so both are shown as unknown.
  TempBans(3).Until = SerialFromDate(FakeClock::At(2011, 3, 18, 0, 0, 0));
  modMisc_Ban_Player(I(), "/BAN", false);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Clients Temporarily banned: ",
                                               "bob is PERM banned ip[10.5.] (Judge), ",
                                               "eve until 3/18/2011 ip[unknown] (unknown), "}));
  EXPECT_EQ(TempBans(3).IP.Trimmed(), "unknown") << "the list keeps what it showed";

  // One address ban and one machine ban, each forever, to show how both lists read the same table.
  modMisc_IP_Ban_Player(I(), "/IPBAN 10.1.2.3,-1");
  modMisc_MAC_Ban_Player(I(), "/MACBAN box,-1", false);
  Texts();
  modMisc_IP_Ban_Player(I(), "/IPBAN");
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Clients Temporarily IP banned: ",
                                               "*unknown* is PERM banned ip[10.1.2.3] (Judge), ",
                                               "*unknown* is PERM banned ip[unknown] (Judge), "}));
  modMisc_MAC_Ban_Player(I(), "/MACBAN", false);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Clients Temporarily MAC banned: ",
                                               "*unknown* is PERM banned MAC[BOX][BOX](Judge), "}));
}

TEST_F(BanCommandsTest, ExceptionsAreAddedRemovedAndListed) {
  modMisc_Exception_IP_Ban_Player(I(), "/EXCEPTION");
  EXPECT_EQ(Texts(), std::vector<std::string>{"Client Exceptioned : "});
  modMisc_Exception_IP_Ban_Player(I(), "/EXCEPTION alice");
  // The name is kept in capitals with the issuer's id.
  EXPECT_EQ(IpExceptions(1).Name.Trimmed(), "ALICE");
  EXPECT_EQ(IpExceptions(1).UUID, 7);
  EXPECT_EQ(Texts(), std::vector<std::string>{"Client added: ALICE"});
  EXPECT_TRUE(Logged("ADD_EXCEPTION_NOTE: Judge added ALICE"));
  EXPECT_EQ(modPlayer_IP_Ban_Exception("ALICE"), -1);
  // Mixed case still removes the entry.
  modMisc_Exception_IP_Ban_Player(I(), "/EXCEPTION Alice");
  EXPECT_EQ(IpExceptions(1).InUse, 0);
  EXPECT_EQ(Texts(), std::vector<std::string>{"You removed ALICE"});
  EXPECT_TRUE(Logged("REMOVE_EXCEPTION_NOTE: Judge removed ALICE"));

  // Twelve long names overflow one line, so the list is sent in two pieces of at most about 240
  // characters each.
  for (int i = 0; i < 12; ++i) modMisc_Exception_IP_Ban_Player(I(), "/EXCEPTION ACCOUNTNUMBER" + std::to_string(i));
  Texts();
  modMisc_Exception_IP_Ban_Player(I(), "/EXCEPTION");
  const auto pieces = Texts();
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_EQ(pieces[0].rfind("Client Exceptioned : ACCOUNTNUMBER0 by Judge, ", 0), 0u);
  EXPECT_GT(pieces[0].size(), 200u);
  EXPECT_LT(pieces[0].size(), 240u);
  EXPECT_EQ(pieces[1].substr(pieces[1].size() - 2), ", ");
}

TEST_F(BanCommandsTest, AnExceptionTakesOnlyANameAnAccountMayBear) {
  // The fault text shared by the three control-byte and path-character cases.
  const std::string bytes = ", a logon name may not hold control characters, \" / or \\.";
  const struct {
    std::string text;
    std::string answer;
  } cases[] = {
      {"/EXCEPTION ", "Cannot add exception : , the logon name may not be blank."},
      {"/EXCEPTION ABCDEFGHIJKLMNOPQRSTU",
       "Cannot add exception : ABCDEFGHIJKLMNOPQRSTU, a logon name has at most 20 characters."},
      {std::string("/EXCEPTION a\0b", 14), "Cannot add exception : A?B" + bytes},
      {"/EXCEPTION x\r\nNOTE: y", "Cannot add exception : X??NOTE: Y" + bytes},
      {"/EXCEPTION ../x", "Cannot add exception : ../X" + bytes},
  };
  for (const auto& c : cases) {
    modMisc_Exception_IP_Ban_Player(I(), c.text);
    EXPECT_EQ(Texts(), std::vector<std::string>{c.answer}) << c.text;
  }
  // No case may add an entry or write a log line.
  for (const IpExceptionRecord& e : IpExceptions) EXPECT_EQ(e.InUse, 0);
  EXPECT_FALSE(Logged("ADD_EXCEPTION_NOTE"));
}

TEST_F(BanCommandsTest, EveryChangeIsWrittenToItsFileAtOnce) {
  // With slots 1 to 20 taken, the new ban forces the table to grow.
  for (int i = 1; i <= 20; ++i) TempBans(i).InUse = -1;
  modMisc_Ban_Player(I(), "/BAN knight,3", false);
  ASSERT_EQ(TempBans.Upper(), 40);
  auto bytes = File(kTempBanFile);
  // 4 + 41 x 131 = 5375.
  EXPECT_EQ(bytes.size(), 5375u) << "the bound, then 41 records of 131 bytes";
  // Rereading into a smaller table must restore the saved bound and the entry in slot 30.
  TempBans.Redim(20, false);  // what the next start reads
  Read_TempBans_Image(bytes);
  EXPECT_EQ(TempBans.Upper(), 40);
  EXPECT_EQ(TempBans(30).Name.Trimmed(), "bob");

  // "bob" lifts the slot-30 ban, and the file must already show it cleared.
  modMisc_Ban_Player(I(), "/BAN bob", false);
  TempBans.Redim(0, false);
  Read_TempBans_Image(File(kTempBanFile));
  EXPECT_EQ(TempBans(30).InUse, 0) << "the lift is on the disk too";

  modMisc_Exception_IP_Ban_Player(I(), "/EXCEPTION alice");
  EXPECT_EQ(File(kIpExceptionFile).size(), 2671u) << "4 + 21 x 127";
  // A machine ban by bare text must be read back from the address-ban file.
  modMisc_MAC_Ban_Player(I(), "/MACBAN box", false);
  IpBans.Redim(0, false);
  Read_IpBans_Image(File(kIpBanFile));
  EXPECT_EQ(IpBans(1).Info2Data1.Trimmed(), "BOX");
}

TEST_F(BanCommandsTest, ABanSetIsOnTheDiskWhenTheProcessIsKilledRightAfter) {
  // The child sets the ban and then kills itself without any normal exit, so only what was written
  // before the command returned can survive.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    modMisc_Ban_Player(I(), "/BAN knight,-1", false);
    ::raise(SIGKILL);
    ::_exit(1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  // The parent's tables were never touched, so the ban can only come from the file.
  EXPECT_EQ(TempBans(1).InUse, 0) << "this process set nothing";
  Read_TempBans_Image(File(kTempBanFile));
  EXPECT_EQ(TempBans(1).Name.Trimmed(), "bob");
  EXPECT_EQ(TempBans(1).Forever, -1);
}

}  // namespace
