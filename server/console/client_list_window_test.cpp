/*
 * Tests the client list window against a client.dat written in a temporary data folder. It checks
 * listing in file order, searching over the whole line without regard to case, the password piece
 * staying empty, and a missing file. Raised errors go into each test's own vector through a global
 * pointer, because the sink's lambda captures nothing.
 */
#include "console/client_list_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accounts/store/client_dat.h"
#include "base/error_guard.h"
#include "platform/data_folder.h"
#include "testkit/temp_folder.h"

namespace {

// Set in SetUp and cleared in TearDown, so the sink only reaches a live vector while a test runs.
std::vector<std::string>* g_errors = nullptr;

class ClientListWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetDataFolder(folder.Path());
    ClientListWindow_Init();
    g_errors = &errors;
    SetErrorSink([](const std::string& line) { g_errors->push_back(line); });
  }
  void TearDown() override {
    SetErrorSink(nullptr);
    g_errors = nullptr;
    ClientListWindow_Init();
    // Points the data folder away again, so later tests do not use this test's temporary folder.
    platform::DataFolder_Init();
  }
  // 25 records: every fifth one never written (all zeros), the rest named
  // User1.. with an e-mail; record 3 still holds a password in clear.
  void Write_25() {
    ClientDat file;
    for (int n = 1; n <= 25; ++n) {
      ClientRecord c;
      if (n % 5 != 0) {
        c.ClientName.Assign("  User" + std::to_string(n));
        c.Email.Assign("user" + std::to_string(n) + "@Mail.Example ");
        if (n == 3) c.Password.Assign("Secret3");
      }
      file.Write(n, c);
    }
  }
  // The line LoadList should make for record n: blanks are trimmed from both fields, the P: piece
  // stays empty even for record 3, and a record never written shows only the fixed pieces.
  static std::string Line(int n) {
    if (n % 5 == 0) return "U:  -  P:  -  E:";
    return "U:User" + std::to_string(n) + "  -  P:  -  E:user" + std::to_string(n) + "@Mail.Example";
  }
  TempFolder folder;
  std::vector<std::string> errors;
};

TEST_F(ClientListWindowTest, ListsEveryRecordInFileOrderAndSearchesTheWholeLineWithoutThePassword) {
  Write_25();
  std::vector<std::string> all;
  for (int n = 1; n <= 25; ++n) all.push_back(Line(n));

  // This leftover text shows that opening the window empties the search before listing.
  frmClientList.txtSearch = "left over";
  frmClientList_Load();
  EXPECT_EQ(frmClientList.List1, all) << "opening the window lists everything, empty records too";
  EXPECT_EQ(frmClientList.txtSearch, "");

  // The search for user2 matches User2 and User21 to User24, but not the empty records 20 and 25.
  // The search for secret finds nothing, since no line holds the password.
  struct Case {
    const char* search;
    std::vector<std::string> lines;
  } cases[] = {
      {"p:", all},  // the fixed pieces are searched too
      {"USER12@mail", {Line(12)}},
      {"secret", {}},
      {"user2", {Line(2), Line(21), Line(22), Line(23), Line(24)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.search);
    frmClientList.txtSearch = c.search;
    cmdSearch_Click();
    EXPECT_EQ(frmClientList.List1, c.lines);
  }
  cmdReloadAll_Click();
  EXPECT_EQ(frmClientList.List1, all);
  EXPECT_TRUE(errors.empty());
}

TEST_F(ClientListWindowTest, AMissingFileIsAnErrorLineAndNotMade) {
  // This stale line shows that LoadList empties the list before it finds the file missing.
  frmClientList.List1 = {"stale"};
  frmClientList_Load();
  EXPECT_TRUE(frmClientList.List1.empty());
  EXPECT_EQ(errors, std::vector<std::string>{"Error_frmClientList_Load : File not found"});
  EXPECT_FALSE(folder.Exists("client.dat"));
}

}  // namespace
