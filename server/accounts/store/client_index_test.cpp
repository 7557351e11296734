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
