#include "accounts/store/client_index.h"

#include <gtest/gtest.h>

#include <fstream>

#include "accounts/accounts_test_fixture.h"
#include "accounts/store/client_record_image.h"

namespace {

class ClientIndexTest : public AccountsTest {
 protected:
  // Appends records with these names (nullptr: a name never set) and wrong numbers.
  void Store(std::initializer_list<const char*> names) {
    ClientDat file;
    for (const char* name : names) {
      ClientRecord c;
      if (name != nullptr) c.ClientName.Assign(name);
      c.RecordNumber = 99;
      file.Write(file.Count() + 1, c);
    }
  }
};

TEST_F(ClientIndexTest, StartUpNumbersEveryRecordAndIndexesItsName) {
  Store({" alice ", "Bob", ""});
  modMisc_Init_ClientList(0);
  for (int n = 1; n <= 3; ++n) EXPECT_EQ(Stored(n).RecordNumber, n);
  ASSERT_EQ(ClientIndex.Upper(), 53);
  EXPECT_EQ(ClientIndex(1).Name, "ALICE");
  EXPECT_EQ(ClientIndex(2).Name, "BOB");
  EXPECT_EQ(ClientIndex(3).InUse, -1) << "a blanked record keeps an entry with an empty name";
  EXPECT_EQ(ClientIndex(3).Name, "");
  EXPECT_EQ(ClientIndex(4).InUse, 0);
  EXPECT_EQ(modMisc_Get_Client_Location("  BOB"), 2);
  EXPECT_EQ(modMisc_Get_Client_Location("alice"), 1);
  EXPECT_EQ(modMisc_Get_Client_Location(""), 0) << "an empty name is no account, deleted ones included";
}

TEST_F(ClientIndexTest, ALastRecordWithoutANameGetsNoEntry) {
  Store({"alice", nullptr});
  modMisc_Init_ClientList(0);
  EXPECT_EQ(ClientIndex(1).InUse, -1);
  EXPECT_EQ(ClientIndex(2).InUse, 0);
}

TEST_F(ClientIndexTest, RenumberingAloneLeavesTheIndexAsItWas) {
  Store({"alice"});
  modMisc_Init_ClientList(0);
  Store({"bob"});
  modMisc_Init_ClientList(-1);
  EXPECT_EQ(Stored(2).RecordNumber, 2);
  EXPECT_EQ(ClientIndex.Upper(), 51);
  EXPECT_EQ(modMisc_Get_Client_Location("bob"), 0) << "only in client.dat";
}

TEST_F(ClientIndexTest, AFullIndexGrowsByTwentyAndTakesTheEntryAfterTheLast) {
  Store({"a", "b", "c"});
  modMisc_Init_ClientList(0);
  for (int i = 0; i < 50; ++i) modMisc_Add_Client_To_List(std::string("n").append(std::to_string(i)));
  ASSERT_EQ(ClientIndex.Upper(), 53);
  modMisc_Add_Client_To_List(" Newest ");
  EXPECT_EQ(ClientIndex.Upper(), 73);
  EXPECT_EQ(ClientIndex(54).Name, "NEWEST");
  EXPECT_EQ(modMisc_Get_Client_Location("newest"), 54);
}

TEST_F(ClientIndexTest, APartialLastRecordIsReportedKeptAndNeverWrittenOver) {
  Store({"alice"});
  {
    std::ofstream tail(folder.File("client.dat"), std::ios::binary | std::ios::app);
    tail << "half";
  }
  modMisc_Init_ClientList(0);
  EXPECT_TRUE(Logged("WARNING: client.dat ends in a partial record (4 bytes); it is kept and not used"));
  EXPECT_EQ(modMisc_Get_Client_Location("alice"), 1);
  const std::int64_t length = ClientDat().Length();
  EXPECT_EQ(length, static_cast<std::int64_t>(kClientRecordSize) + 4);
}

}  // namespace

namespace {

TEST_F(ClientIndexTest, AShareNameAnswersItsFirstRecordAndStartUpRewritesOnlyWrongNumbers) {
  Store({"twin", "other", "twin"});
  {
    // Record 2 already carries its right number: start-up leaves its bytes alone.
    ClientDat file;
    ClientRecord c;
    file.Read(2, c);
    c.RecordNumber = 2;
    c.LogonMinutes = 77;
    file.Write(2, c);
  }
  modMisc_Init_ClientList(0);
  EXPECT_EQ(modMisc_Get_Client_Location("TWIN"), 1);
  EXPECT_EQ(Stored(2).LogonMinutes, 77);
  for (int n = 1; n <= 3; ++n) EXPECT_EQ(Stored(n).RecordNumber, n);
}

// A name the file holds, as written through the store since start-up: a new
// account under it is refused, and one deleted (blanked) is free again.
TEST_F(ClientIndexTest, NewAccountsSeeEveryWriteToTheFileWithoutReadingItWhole) {
  Store({"alice", "bob"});
  modMisc_Init_ClientList(0);
  const int slot = ConnectAwaitingLogon("10.0.0.5");
  EXPECT_EQ(Send(slot, Logon("ALICE", "pw", true)).texts, std::vector<std::string>{"Sorry, name is already in use."});

  ClientRecord bob = Stored(2);
  bob.ClientName.Assign("");
  ClientDat().Write(2, bob);
  EXPECT_EQ(Send(slot, Logon("Bob", "pw", true)).reply, 255);
  EXPECT_EQ(StoredCount(), 3);

  // A file changed behind the server's back (another length) is read again.
  {
    ClientRecord carol;
    carol.ClientName.Assign("Carol");
    const std::vector<std::uint8_t> image = ClientRecordImage(carol);
    std::ofstream out(folder.File("client.dat"), std::ios::binary | std::ios::app);
    out.write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
  }
  const int other = ConnectAwaitingLogon("10.0.0.6");
  EXPECT_EQ(Send(other, Logon("carol", "pw", true)).texts, std::vector<std::string>{"Sorry, name is already in use."});
}

}  // namespace
