/*
 * Exercises recording, blocking, growth, reset, reporting and the administrator commands on
 * RecentClients, over connections built by AccountsTest. With makes a connection awaiting logon
 * with a given account and address; Record and Blocked then add it or check it. InWorld and
 * AdminInWorld put a character in the world so that replies can be collected with Texts.
 * AdminInWorld reads off the admin's messages once, so later Texts calls see only replies to the
 * commands that follow.
 */
#include "accounts/bans/recent_clients.h"

#include <gtest/gtest.h>

#include "accounts/accounts_test_fixture.h"
#include "accounts/bans/recent_client_commands.h"
#include "players/player_record.h"

namespace {

class RecentClientsTest : public AccountsTest {
 protected:
  // A connection from ip carrying the account, as the gate leaves it.
  int With(const std::string& name, const std::string& ip) {
    const int slot = ConnectAwaitingLogon(ip);
    ClientAt(slot).ClientName.Assign(name);
    return slot;
  }
  void Record(const std::string& name, const std::string& ip) {
    modMisc_Add_Recent_Client(static_cast<std::int16_t>(With(name, ip)));
  }
  bool Blocked(const std::string& name, const std::string& ip) {
    return modMisc_Check_Recent_Client(static_cast<std::int16_t>(With(name, ip)));
  }
  // A character in the world on the connection, named as shown.
  void InWorld(int connection, int playerSlot, const std::string& name) {
    PlayerRecord& p = PlayerAt(playerSlot);
    p.InUse = -1;
    p.Name.Assign(name);
    p.ConnectionIndex = static_cast<std::int16_t>(connection);
    ClientAt(connection).ClientState = ClientInWorld;
    ClientAt(connection).PlayerIndex = static_cast<std::int16_t>(playerSlot);
  }
  int AdminInWorld() {
    const int admin = With("Root", "10.9.9.9");
    InWorld(admin, 9, "Root");
    PlayerAt(9).Admin = -1;
    Received(admin);
    return admin;
  }
  std::vector<std::string> Texts(int slot) {
    std::vector<std::string> texts;
    for (const Out& o : Received(slot)) {
      // Only messages with id 41 are kept as texts.
      if (o.id == 41) texts.push_back(o.text);
    }
    return texts;
  }
};

TEST_F(RecentClientsTest, AnotherAccountFromARecentAddressIsBlockedTheSameOneIsNot) {
  Record("alice", "10.0.0.1");
  EXPECT_TRUE(Blocked("Bob", "10.0.0.1"));
  EXPECT_FALSE(Blocked(" ALICE ", "10.0.0.1"));
  EXPECT_FALSE(Blocked("Bob", "10.0.0.2"));
  Record("Alice", "10.0.0.2");  // the account moves: its entry follows
  EXPECT_FALSE(Blocked("Bob", "10.0.0.1"));
  EXPECT_EQ(RecentClients(2).InUse, 0);
}

TEST_F(RecentClientsTest, AdministratorsAndExemptConnectionsAreNeitherRecordedNorBlocked) {
  // With ROOT on UltraAdminList, root is not recorded and entry 1 stays free for alice. Root is
  // then not blocked even though alice holds 10.0.0.1. Bob's connection with IpOk is neither
  // blocked nor recorded, so entry 2 stays free.
  Settings.UltraAdminList = {"ROOT"};
  Record("root", "10.0.0.1");
  EXPECT_EQ(RecentClients(1).InUse, 0);
  Record("alice", "10.0.0.1");
  EXPECT_FALSE(Blocked("Root", "10.0.0.1"));
  const int exempt = With("Bob", "10.0.0.1");
  ClientAt(exempt).IpOk = -1;
  EXPECT_FALSE(modMisc_Check_Recent_Client(static_cast<std::int16_t>(exempt)));
  modMisc_Add_Recent_Client(static_cast<std::int16_t>(exempt));
  EXPECT_EQ(RecentClients(2).InUse, 0);
}

TEST_F(RecentClientsTest, HolesAreFilledFirstAndAFullTableGrowsByTwenty) {
  // With entries 1..2, a and b fill the table, so c goes to 3 and the bound becomes 22. Removing a
  // through a connection from another address shows that only the account name counts. c's next
  // logon stops at the hole at 1 before reaching its entry at 3, so it gets a second entry and
  // entry 3 keeps the old address.
  RecentClients.Redim(2, false);
  Record("a", "10.0.0.1");
  Record("b", "10.0.0.2");
  Record("c", "10.0.0.3");
  EXPECT_EQ(RecentClients.Upper(), 22);
  EXPECT_EQ(RecentClients(3).Name.Trimmed(), "C");
  modMisc_Recent_Client_Remove(static_cast<std::int16_t>(With("a", "10.0.0.9")));
  EXPECT_EQ(RecentClients(1).InUse, 0);
  Record("c", "10.0.0.4");  // c's entry lies after the hole: c gets a second one there
  EXPECT_EQ(RecentClients(1).Name.Trimmed(), "C");
  EXPECT_EQ(RecentClients(1).IP.Trimmed(), "10.0.0.4");
  EXPECT_EQ(RecentClients(3).IP.Trimmed(), "10.0.0.3");
}

TEST_F(RecentClientsTest, ASettingsReadForgetsEveryLogon) {
  Record("alice", "10.0.0.1");
  // The reset leaves 100 free entries, so alice's address no longer blocks bob.
  RecentClients_Recreate();
  EXPECT_EQ(RecentClients.Upper(), 100);
  EXPECT_FALSE(Blocked("bob", "10.0.0.1"));
}

TEST_F(RecentClientsTest, PairsOnOneAddressAreListedOrAnnounced) {
  const int admin = AdminInWorld();
  Record("alice", "10.0.0.1");
  Record("bob", "10.0.0.1");
  Record("carol", "10.0.0.1");
  Record("dave", "10.0.0.2");
  PlayerDirectory.Redim(2, false);
  PlayerDirectory(1).InUse = -1;
  PlayerDirectory(1).ClientName.Assign("Alice");
  PlayerDirectory(1).Name.Assign("Knight");
  modMisc_Report_Recent_Client_Faults(static_cast<std::int16_t>(admin));
  EXPECT_EQ(Texts(admin), (std::vector<std::string>{"WARNING: Recent Client CPU/IP match: ",
                                                    "ALICE(Knight) and BOB(*UNKNOWN*)",
                                                    "ALICE(Knight) and CAROL(*UNKNOWN*)",
                                                    "BOB(*UNKNOWN*) and CAROL(*UNKNOWN*)"}));
  // With -1 the admin receives only the chat announcement. Once the table is reset and only dave
  // is recorded, there is no pair and nothing is announced.
  modMisc_Report_Recent_Client_Faults(-1);
  EXPECT_EQ(Texts(admin),
            std::vector<std::string>{"WARNING: Recent Client CPU/IP match: Type /recentclient to see the list"});
  RecentClients_Recreate();
  Record("dave", "10.0.0.2");
  modMisc_Report_Recent_Client_Faults(-1);
  EXPECT_TRUE(Texts(admin).empty());
}

TEST_F(RecentClientsTest, RemovingByCommandTakesTheFirstEntryOfTheName) {
  const int admin = AdminInWorld();
  Record("alice", "10.0.0.1");
  // The name after the 20-character prefix is trimmed and upper-cased to ALICE. A 13-character
  // text raises inside Guard, so only a log line under the command's name appears and nothing is
  // sent.
  modMisc_Recent_Client_Remove_Command(static_cast<std::int16_t>(admin), "/RECENTCLIENTREMOVE  Alice ");
  EXPECT_EQ(Texts(admin), std::vector<std::string>{"Removed ALICE"});
  EXPECT_FALSE(Blocked("bob", "10.0.0.1"));
  modMisc_Recent_Client_Remove_Command(static_cast<std::int16_t>(admin), "/RECENTCLIENTREMOVE zed");
  EXPECT_EQ(Texts(admin), std::vector<std::string>{"Not Found : ZED"});
  modMisc_Recent_Client_Remove_Command(static_cast<std::int16_t>(admin), "/RECENTCLIENT");
  EXPECT_TRUE(Logged("Error_modMisc_Recent_Client_Remove_Command : Invalid procedure call or argument"));
  EXPECT_TRUE(Texts(admin).empty());
}

TEST_F(RecentClientsTest, IpOkExemptsTheCharacterAndItsConnectionUntilTurnedOff) {
  const int admin = AdminInWorld();
  Record("alice", "10.0.0.1");
  const int alice = With("alice", "10.0.0.1");
  InWorld(alice, 4, "Knight");
  // IPOK matches the character's shown name, Knight, not the account. Turning it on removes
  // alice's entry so bob is not blocked, and the second, differently cased call turns it off
  // again.
  modMisc_IPok(static_cast<std::int16_t>(admin), "/IPOK knight");
  EXPECT_EQ(Texts(admin), std::vector<std::string>{"IPok = True"});
  EXPECT_NE(PlayerAt(4).IpOk, 0);
  EXPECT_NE(ClientAt(alice).IpOk, 0);
  EXPECT_FALSE(Blocked("bob", "10.0.0.1")) << "alice's entry is gone";
  modMisc_IPok(static_cast<std::int16_t>(admin), "/IPOK KNIGHT");
  EXPECT_EQ(Texts(admin), std::vector<std::string>{"IPok = False"});
  EXPECT_EQ(ClientAt(alice).IpOk, 0);
  modMisc_IPok(static_cast<std::int16_t>(admin), "/IPOK nobody");
  EXPECT_EQ(Texts(admin), std::vector<std::string>{"Not Found: NOBODY"});
}

}  // namespace
