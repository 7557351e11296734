#include "accounts/store/client_index.h"

#include <gtest/gtest.h>

#include <fstream>

#include "accounts/accounts_test_fixture.h"
#include "accounts/store/client_record_image.h"
#include "platform/data_folder.h"

namespace {

class ClientIndexTest : public AccountsTest {
 protected:
  // Appends records with these names (nullptr: a name never set), each
  // numbered with its place unless a number is given.
  void Store(std::initializer_list<const char*> names, std::int32_t number = 0) {
    ClientDat file;
    for (const char* name : names) {
      ClientRecord c;
      if (name != nullptr) c.ClientName.Assign(name);
      c.RecordNumber = number != 0 ? number : static_cast<std::int32_t>(file.Count() + 1);
      file.Write(file.Count() + 1, c);
    }
  }

  // The RecordNumber field as the file holds it (reads give the place instead).
  std::int32_t StoredNumberField(std::int64_t recordNo) {
    std::ifstream in(folder.File("client.dat"), std::ios::binary);
    in.seekg((recordNo - 1) * static_cast<std::int64_t>(kClientRecordSize) + 499);
    unsigned char b[4] = {};
    in.read(reinterpret_cast<char*>(b), 4);
    return static_cast<std::int32_t>(b[0] | b[1] << 8 | b[2] << 16 | static_cast<std::uint32_t>(b[3]) << 24);
  }

  std::string FileBytes() {
    std::ifstream in(folder.File("client.dat"), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
};

TEST_F(ClientIndexTest, StartUpIndexesEveryRecordsName) {
  Store({" alice ", "Bob", ""});
  modMisc_Init_ClientList(0);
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

// Records never move, so a number that is not the record's place is damage
// (a shifted or overwritten file): start-up names each such record, sums them
// up and leaves every byte of the file as it was.
TEST_F(ClientIndexTest, StartUpReportsRecordsWhoseNumberIsNotTheirPlaceAndWritesNothing) {
  Store({"alice"});
  Store({"bob", "carol"}, 1);
  const std::string before = FileBytes();
  modMisc_Init_ClientList(0);
  EXPECT_EQ(FileBytes(), before);
  EXPECT_TRUE(Logged("WARNING: client.dat record 2 holds record number 1; it is left as it is"));
  EXPECT_TRUE(Logged("WARNING: client.dat record 3 holds record number 1; it is left as it is"));
  EXPECT_TRUE(Logged("WARNING: client.dat holds 2 records whose record number is not their place; the file was not changed"));
  EXPECT_FALSE(Logged("record 1 holds"));
  EXPECT_EQ(modMisc_Get_Client_Location("carol"), 3) << "the index follows the places";
}

TEST_F(ClientIndexTest, ManyWrongNumbersAreNamedTenAtMostAndCountedWhole) {
  Store({"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l"}, 0x5A5A5A5A);
  modMisc_Init_ClientList(0);
  EXPECT_TRUE(Logged("WARNING: client.dat record 10 holds record number 1515870810; it is left as it is"));
  EXPECT_FALSE(Logged("WARNING: client.dat record 11 holds"));
  EXPECT_TRUE(Logged("WARNING: client.dat holds 12 records whose record number is not their place"));
}

// A damaged number read back and written with the account would land on
// another account's record; the read gives the record's place instead.
TEST_F(ClientIndexTest, AnAccountReadFromADamagedRecordIsWrittenBackToItsOwnPlace) {
  Store({"alice"});
  Store({"bob"}, 1);
  modMisc_Init_ClientList(0);
  ClientRecord bob = Stored(2);
  EXPECT_EQ(bob.RecordNumber, 2);
  bob.LogonMinutes = 5;
  ClientDat().Write(bob.RecordNumber, bob);
  EXPECT_EQ(Stored(1).ClientName.Trimmed(), "alice");
  EXPECT_EQ(StoredNumberField(2), 2) << "the write mends the field";
}

TEST_F(ClientIndexTest, RenumberingAloneLeavesTheIndexAsItWas) {
  Store({"alice"});
  modMisc_Init_ClientList(0);
  Store({"bob"}, 99);
  modMisc_Init_ClientList(-1);
  EXPECT_EQ(StoredNumberField(2), 2);
  EXPECT_TRUE(Logged("client.dat: 1 records renumbered"));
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

TEST_F(ClientIndexTest, APartialLastRecordIsKeptAsideAndCutSoNewAccountsCanBeMade) {
  Store({"alice"});
  {
    std::ofstream tail(folder.File("client.dat"), std::ios::binary | std::ios::app);
    tail << "half";
  }
  const std::string damaged = folder.Read("client.dat");
  modMisc_Init_ClientList(0);
  EXPECT_TRUE(Logged("WARNING: client.dat ended in a partial record (4 bytes); it was cut off, the whole file kept as "));
  EXPECT_EQ(modMisc_Get_Client_Location("alice"), 1);
  EXPECT_EQ(ClientDat().Length(), static_cast<std::int64_t>(kClientRecordSize));
  int copies = 0;
  for (const std::string& name : platform::ListFolder(folder.Path())) {
    if (name.rfind("client.dat.partial-", 0) != 0) continue;
    ++copies;
    EXPECT_EQ(folder.Read(name), damaged);
  }
  EXPECT_EQ(copies, 1);
}

}  // namespace

namespace {

TEST_F(ClientIndexTest, AShareNameAnswersItsFirstRecordAndRenumberingRewritesOnlyWrongNumbers) {
  Store({"twin", "other", "twin"}, 99);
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
  modMisc_Init_ClientList(-1);
  EXPECT_EQ(Stored(2).LogonMinutes, 77);
  for (int n = 1; n <= 3; ++n) EXPECT_EQ(StoredNumberField(n), n);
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
