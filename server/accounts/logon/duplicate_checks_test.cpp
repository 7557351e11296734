/*
 * Tests the duplicate checks on the accounts fixture. Characters are put into the world by hand
 * and the directory is filled from a list. What the checks send to an administrator's connection
 * is then compared text by text, in order.
 */
#include "accounts/logon/duplicate_checks.h"

#include <gtest/gtest.h>

#include "accounts/accounts_test_fixture.h"
#include "players/player_record.h"

namespace {

class DuplicateChecksTest : public AccountsTest {
 protected:
  // The connection number doubles as the player slot. Setting the state and PlayerIndex is what
  // lets modMisc_Dup_IP_Check see the connection. An empty cpu leaves the machine text unassigned.
  int InWorld(const std::string& name, const std::string& ip, const std::string& cpu = "") {
    const int connection = ConnectAwaitingLogon(ip);
    const int slot = connection;
    PlayerRecord& p = PlayerAt(slot);
    p.InUse = -1;
    p.Name.Assign(name);
    if (!cpu.empty()) p.CpuText.Assign(cpu);
    p.ConnectionIndex = static_cast<std::int16_t>(connection);
    ClientAt(connection).ClientState = ClientInWorld;
    ClientAt(connection).PlayerIndex = static_cast<std::int16_t>(slot);
    return connection;
  }
  std::vector<std::string> Texts(int slot) {
    std::vector<std::string> texts;
    for (const Out& o : Received(slot)) {
      if (o.id == 41) texts.push_back(o.text);
    }
    return texts;
  }
  void Directory(std::initializer_list<std::tuple<const char*, const char*, bool, bool>> entries) {
    // The directory is resized to the list's length and filled from entry 1, with each flag stored
    // as -1 or 0.
    PlayerDirectory.Redim(static_cast<int>(entries.size()), false);
    int i = 0;
    for (const auto& [account, name, active, deleted] : entries) {
      DirectoryEntry& e = PlayerDirectory(++i);
      e.InUse = -1;
      e.ClientName.Assign(account);
      e.Name.Assign(name);
      e.Active = active ? -1 : 0;
      e.Deleted = deleted ? -1 : 0;
    }
  }
};

TEST_F(DuplicateChecksTest, CharactersSharingAddressAndMachineTextAreReported) {
  const int admin = InWorld("Root", "10.9.9.9");
  PlayerAt(admin).Admin = -1;
  // Anna and Berta make the only reported pair. Root is an administrator, Cleo and Dana differ in
  // machine text, and Erin's IpOk exempts her pairs with Anna and Berta.
  InWorld("Anna", "10.0.0.1");
  InWorld("Berta", "10.0.0.1");  // neither set a machine text: equal
  InWorld("Cleo", "10.0.0.2", "BOX1");
  InWorld("Dana", "10.0.0.2", "BOX2");
  const int exempt = InWorld("Erin", "10.0.0.1");
  PlayerAt(exempt).IpOk = -1;
  Received(admin);
  modMisc_Dup_IP_Check();
  EXPECT_EQ(Texts(admin), std::vector<std::string>{"WARNING: Dup IP/CPU : Anna and Berta"});
}

TEST_F(DuplicateChecksTest, EveryPairOfActiveCharactersOfOneAccountIsListed) {
  const int admin = InWorld("Root", "10.9.9.9");
  Received(admin);
  // One, Two and Three are the only active, undeleted entries of ACC, since Gone is deleted and
  // Idle inactive. In scan order they give One–Two, One–Three and Two–Three, and a count of 3.
  Directory({{"acc", "One", true, false},
             {"other", "Solo", true, false},
             {" ACC ", "Two", true, false},
             {"acc", "Gone", true, true},
             {"acc", "Idle", false, false},
             {"Acc", "Three", true, false}});
  modMisc_Check_Multi_Player_Active(static_cast<std::int16_t>(admin));
  EXPECT_EQ(Texts(admin), (std::vector<std::string>{"Multi-Active: ACC : One, Two", "Multi-Active: ACC : One, Three",
                                                    "Multi-Active: ACC : Two, Three",
                                                    "Found 3 multi-active players"}));
}

TEST(IpHeader, TheTextUpToItsSecondPoint) {
  EXPECT_EQ(modMisc_IP_Header("10.20.30.40"), "10.20.");
  EXPECT_EQ(modMisc_IP_Header("10.20"), "10.20");
  EXPECT_EQ(modMisc_IP_Header("localhost"), "localhost");
  EXPECT_EQ(modMisc_IP_Header(""), "");
}

}  // namespace
