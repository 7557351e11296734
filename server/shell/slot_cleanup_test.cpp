/*
 * Tests the game's slot clean-up by closing connections through the transport fixture, with
 * Free_Connection_Slot installed as the slot clean-up hook and every account write-back captured
 * by a recording hook.
 */
#include "shell/slot_cleanup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accounts/name_list.h"
#include "accounts/store/client_save.h"
#include "core/connections/client_record.h"
#include "core/connections/connection_slots.h"
#include "platform/console_model.h"
#include "players/player_record.h"
#include "testkit/transport_fixture.h"

namespace {

// Closing connections with the game's clean-up hooked in, account writes recorded.
class SlotCleanupTest : public TransportTest {
 protected:
  void SetUp() override {
    TransportTest::SetUp();
    SetSlotCleanup(&Free_Connection_Slot);
    // Records each written-back index and answers with saveSucceeds, so a test can force a failed
    // write.
    SetClientSaveHook([this](std::int16_t index) {
      saved.push_back(index);
      return saveSucceeds;
    });
  }
  void TearDown() override {
    SetClientSaveHook(nullptr);
    TransportTest::TearDown();
  }

  std::vector<std::int16_t> saved;
  bool saveSucceeds = true;
};

TEST_F(SlotCleanupTest, AccountIsWrittenBackOnlyForALoggedOnConnectionWithARecord) {
  struct Case {
    std::int16_t state;
    std::int32_t record;
    bool written;
  };
  // A write is expected only for states from ClientLoggedOn up with a positive record; records 0
  // and -3 get none, and every case leaves the record at 0.
  const Case cases[] = {{ClientAwaitingLogon, 7, false}, {ClientLoggedOn, 7, true}, {ClientInWorld, 7, true},
                        {ClientLoggedOn, 0, false},      {ClientLoggedOn, -3, false}};
  for (const Case& k : cases) {
    saved.clear();
    const int slot = sockets.Connect();
    ClientAt(slot).ClientState = k.state;
    ClientAt(slot).RecordNumber = k.record;
    Boot_Client(static_cast<std::int16_t>(slot));
    EXPECT_EQ(saved.size(), k.written ? 1u : 0u) << "state " << k.state << " record " << k.record;
    EXPECT_EQ(ClientAt(slot).RecordNumber, 0);
  }
}

TEST_F(SlotCleanupTest, FailedWriteBackIsLoggedWithoutSecrets) {
  saveSucceeds = false;
  const int slot = sockets.Connect();
  ClientRecord& c = ClientAt(slot);
  c.ClientState = ClientLoggedOn;
  c.RecordNumber = 12;
  c.ClientName.Assign("Bob");
  c.Password.Assign("hunter2");
  // The failed write must log the account name and record number but never the password, and the
  // slot still ends free.
  Winsock1_Close(static_cast<std::int16_t>(slot));
  EXPECT_TRUE(Logged("Account 'Bob' (record 12) could not be written to client.dat"));
  EXPECT_FALSE(Logged("hunter2"));
  EXPECT_EQ(ClientAt(slot).ClientState, ClientFree);
}

TEST_F(SlotCleanupTest, CleanUpTakesTheCharacterOutAndRebuildsTheNameList) {
  const int a = ConnectAwaitingLogon("10.0.0.1");
  const int b = ConnectAwaitingLogon("10.0.0.2");
  ClientAt(a).ClientState = ClientInWorld;
  ClientAt(a).ClientName.Assign("ALICE");
  ClientAt(a).PlayerIndex = 2;
  PlayerAt(2).Name.Assign("Alicia");
  ClientAt(b).ClientName.Assign("BOB");
  ClientAt(b).ClientState = ClientLoggedOn;
  ConnectAwaitingLogon("10.0.0.3");
  ConnectSeeded("10.0.0.4");  // not listed before its machine report
  Update_Name_List();
  const auto& lines = platform::Console().ListBoxes["lstName"].Items;
  // Lines read index-account : character : address; BOB has no character field, and the connection
  // still awaiting logon shows as UNKNOWN.
  EXPECT_EQ(lines, (std::vector<std::string>{"1-ALICE : Alicia : 10.0.0.1", "2-BOB : 10.0.0.2",
                                             "3- **UNKNOWN** : 10.0.0.3"}));
  // Drains what b has received so far, so the read after the close sees only its messages.
  Received(b);
  Winsock1_Close(static_cast<std::int16_t>(a));
  // The clean-up unlinks the character, and ALICE's line goes from the list.
  EXPECT_EQ(ClientAt(a).PlayerIndex, -1);
  EXPECT_EQ(lines, (std::vector<std::string>{"2-BOB : 10.0.0.2", "3- **UNKNOWN** : 10.0.0.3"}));
  // Every connection with an account name hears the new count.
  const auto out = Received(b);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].id, 29);
  EXPECT_EQ(out[0].bytes[1], '1');
  EXPECT_EQ(out[0].bytes[21], 255);
}

}  // namespace
