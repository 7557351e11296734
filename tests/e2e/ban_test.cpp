// Bans through the real server: an account, an address and a machine stored
// in the ban files are refused at the logon, an exception lets an account
// through an address ban, and what the server changes in a ban file is on the
// disk at once, so a kill right after cannot lose it.
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "accounts/bans/ban_files.h"
#include "base/dates.h"
#include "platform/clock.h"
#include "testkit/ban_files.h"
#include "testkit/client_file.h"
#include "testkit/protocol_client.h"
#include "testkit/server_fixture.h"

namespace {

class BanE2E : public ServerTest {
 protected:
  // A first start makes the world and stops, saving it; then the accounts and
  // bans are written and the server starts on them.
  void StartWith(const std::vector<StoredAccount>& accounts, const BanFiles& bans, const std::string& settings = "") {
    StartServer(settings);
    ASSERT_EQ(server.Signal(SIGTERM), 0);
    Write_Client_File(server.Folder().File("client.dat"), accounts);
    Write_Ban_Files(server.Folder().Path(), bans);
    StartServer(settings);
  }
  // Each logon gets a new client kept in clients, so its connection stays open for the rest of the
  // test; it connects from the given local address and sends mac in the handshake, so address and
  // machine bans can both be tested from one host, always with the password "pw".
  ProtocolClient::Answer LogonFrom(const std::string& from, const std::string& name,
                                   const std::string& mac = "00-11-22-33-44-55") {
    clients.push_back(std::make_unique<ProtocolClient>());
    ProtocolClient& c = *clients.back();
    EXPECT_TRUE(c.Connect(Port(), from));
    EXPECT_TRUE(c.HandshakeAndInfo2(mac)) << c.LastError();
    return c.Logon(name, "pw");
  }
  // Reads the stored file whole in binary, so zero bytes of freed records come back unchanged.
  std::string File(const char* name) {
    std::ifstream in(server.Folder().File(name), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }

  std::vector<std::unique_ptr<ProtocolClient>> clients;
};

TEST_F(BanE2E, BannedAccountAddressAndMachineAreRefusedAndAnExceptionPassesAnAddressBan) {
  BanFiles bans;
  // Bob's ban with 2 ends two days from today, as his refusal text shows; Carl's address ban with
  // -1 is forever.
  bans.accounts[1] = Test_Ban("bob", 2);
  bans.addresses[3] = Test_Ban("*unknown*", -1, "127.0.0.7");
  // Stored in upper case while Dora sends it in lower case, so the match ignores case.
  bans.addresses[4] = Test_Ban("*unknown*", 30, "", "00-1A-2B-3C-4D-5E");
  bans.exceptions[1] = Test_Exception("ERIN");
  StartWith({{"Bob", "pw", nullptr}, {"Carl", "pw", nullptr}, {"Dora", "pw", nullptr}, {"Erin", "pw", nullptr}},
            bans);

  // Reply 0 is a refusal and 255 a logon let through, as the later logons show.
  const auto bob = LogonFrom("127.0.0.2", "Bob");
  EXPECT_EQ(bob.reply, 0);
  EXPECT_EQ(bob.Texts(), std::vector<std::string>{"Sorry, you are banned up to and including " +
                                                  ShortDateText(platform::Today_Serial() + 2)});
  EXPECT_TRUE(WaitForOutput("TEMPBANNOTE: Bob tried to log in"));

  const auto carl = LogonFrom("127.0.0.7", "Carl");
  EXPECT_EQ(carl.reply, 0);
  EXPECT_EQ(carl.Texts(), (std::vector<std::string>{
                              "Sorry, you are banned forever.",
                              "You might be banned on accident since the ban system also works off IP address header.",
                              "Please send email to OPERATOR@EXAMPLE.COM if you feel this banning is in error."}));
  EXPECT_TRUE(WaitForOutput("TEMPIPBANNOTE: Carl tried to log in"));
  EXPECT_EQ(LogonFrom("127.0.0.8", "Carl").reply, 255) << "another address of the same head is not banned";

  const auto dora = LogonFrom("127.0.0.3", "Dora", "00-1a-2b-3c-4d-5e");
  EXPECT_EQ(dora.reply, 0);
  EXPECT_EQ(dora.Texts(), std::vector<std::string>{"Sorry, you are MAC banned."});
  EXPECT_TRUE(WaitForOutput("TEMPMACBANNOTE: Dora tried to log in"));

  // The exception lets Erin in from the banned address, but the same account from another address
  // is still refused by the machine ban.
  EXPECT_EQ(LogonFrom("127.0.0.7", "Erin").reply, 255);
  const auto erin = LogonFrom("127.0.0.9", "Erin", "00-1A-2B-3C-4D-5E");
  EXPECT_EQ(erin.Texts(), std::vector<std::string>{"Sorry, you are MAC banned."}) << "no exception from a machine ban";
}

TEST_F(BanE2E, ABanFreedAtTheLogonIsOnTheDiskBeforeAKill) {
  BanFiles bans;
  bans.accounts[1] = Test_Ban("bob", -1);  // ran out yesterday
  bans.accounts[1].Forever = 0;
  bans.accounts[1].Until = platform::Today_Serial() - 1;
  bans.accounts[2] = Test_Ban("carl", -1);
  StartWith({{"Bob", "pw", nullptr}, {"Carl", "pw", nullptr}}, bans);
  // Bob's ban ran out, so he logs on and the server frees its record.
  EXPECT_EQ(LogonFrom("127.0.0.2", "Bob").reply, 255);
  // SIGKILL ends the server without a shutdown save, so the file can only show what was written at
  // the time of the change.
  EXPECT_EQ(server.Signal(SIGKILL), 128 + SIGKILL);

  const std::string file = File(kTempBanFile);
  // A 4-byte head and 21 records; record i starts at 4 + i * kBanRecordSize, so Bob's record 1
  // starts at 4 + kBanRecordSize and is all zero.
  ASSERT_EQ(file.size(), 4 + 21 * kBanRecordSize);
  EXPECT_EQ(file.substr(4 + kBanRecordSize, kBanRecordSize), std::string(kBanRecordSize, '\0')) << "freed";
  // Carl's record 2 is untouched, and his name starts two bytes into it.
  EXPECT_EQ(file.substr(4 + 2 * kBanRecordSize + 2, 4), "carl");

  StartServer();
  // The old clients belong to the killed server, so they are dropped before the new logons.
  clients.clear();
  EXPECT_EQ(LogonFrom("127.0.0.2", "Bob").reply, 255);
  EXPECT_EQ(LogonFrom("127.0.0.3", "Carl").Texts(), std::vector<std::string>{"Sorry, you are banned forever."});
}

}  // namespace
