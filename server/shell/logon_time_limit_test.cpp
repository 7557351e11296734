/*
 * Tests the logon time limit pass. Each pass adds a minute to every account it counts. An account
 * whose minutes reach Settings.LOGONTIMELIMIT is booted: its socket is closed and its record is
 * saved with zero minutes and a lockout stamp. The fixture catches each client save through the
 * hook into `written`, so a test can see whether a record was written back and what it held.
 */
#include "shell/logon_time_limit.h"

#include <gtest/gtest.h>

#include "accounts/store/client_save.h"
#include "base/dates.h"
#include "core/connections/client_record.h"
#include "core/settings/settings.h"
#include "platform/clock.h"
#include "players/player_record.h"
#include "testkit/transport_fixture.h"

namespace {

class LogonTimeLimitTest : public TransportTest {
 protected:
  void SetUp() override {
    TransportTest::SetUp();
    // A limit of 3 means an account that carries 1 minute reaches the limit on its second pass.
    Settings.LOGONTIMELIMIT = 3;
    // The hook keeps a copy of the record as it stood at the save and reports the save as
    // successful.
    SetClientSaveHook([this](std::int16_t index) {
      written.push_back(ClientAt(index));
      return true;
    });
  }
  void TearDown() override {
    // The hook captures `this`, so it is cleared before the fixture goes away.
    SetClientSaveHook(nullptr);
    TransportTest::TearDown();
  }
  // Opens a socket from an address built from the name's length and fills in the client. A
  // `playerSlot` of -1 leaves the client with no player.
  int Account(const std::string& name, std::int16_t state, std::int16_t playerSlot = -1) {
    const int slot = sockets.Connect("10.0.0." + std::to_string(name.size()));
    ClientRecord& c = ClientAt(slot);
    c.ClientName.Assign(name);
    c.ClientState = state;
    c.PlayerIndex = playerSlot;
    c.RecordNumber = slot;
    return slot;
  }
  std::vector<ClientRecord> written;
};

TEST_F(LogonTimeLimitTest, AccountReachingTheLimitIsBootedWithItsLockoutWrittenBack) {
  const int slot = Account("BOB", ClientLoggedOn);
  ClientAt(slot).LogonMinutes = 1;  // carried over from earlier logons
  // Traced: 1 + 1 = 2, which is still under 3, so nothing is written. The next pass makes 3, which
  // boots the account.
  Logon_Time_Limit_Pass();
  EXPECT_EQ(ClientAt(slot).LogonMinutes, 2);
  EXPECT_TRUE(written.empty());
  Logon_Time_Limit_Pass();
  EXPECT_TRUE(Logged("LOGONTIMELIMIT_NOTE : Booted BOB"));
  EXPECT_EQ(sockets.State(slot), platform::SocketState::Closed);
  ASSERT_EQ(written.size(), 1u);
  EXPECT_EQ(written[0].LogonMinutes, 0);
  EXPECT_DOUBLE_EQ(written[0].LockoutTime, SerialFromDate(platform::Clock().LocalNow()));
}

TEST_F(LogonTimeLimitTest, WhoIsCounted) {
  // The admin flags use -1 for true, so the players in slots 2 and 3 become exempt.
  PlayerAt(2).Admin = -1;
  PlayerAt(3).SuperAdmin = -1;
  const int chooser = Account("CHOOSER", ClientLoggedOn);
  const int player = Account("PLAYER", ClientInWorld, 4);
  const int admin = Account("ADMIN1", ClientInWorld, 2);
  const int super = Account("SUPERADMIN", ClientInWorld, 3);
  const int entering = Account("ENTERING1", ClientEnteringWorld);
  Logon_Time_Limit_Pass();
  EXPECT_EQ(ClientAt(chooser).LogonMinutes, 1);
  EXPECT_EQ(ClientAt(player).LogonMinutes, 1);
  EXPECT_EQ(ClientAt(admin).LogonMinutes, 0);
  EXPECT_EQ(ClientAt(super).LogonMinutes, 0);
  EXPECT_EQ(ClientAt(entering).LogonMinutes, 0);
}

// Only the first slot is counted once MAXALLOWEDCLIENTS is 1. After LOGONTIMELIMIT is set to 0,
// the second pass adds nothing, so ONE stays at 1.
TEST_F(LogonTimeLimitTest, OnlySlotsUpToMaxAllowedClientsAndNothingWithoutALimit) {
  const int first = Account("ONE", ClientLoggedOn);
  const int second = Account("TWO", ClientLoggedOn);
  Settings.MAXALLOWEDCLIENTS = 1;
  Logon_Time_Limit_Pass();
  Settings.LOGONTIMELIMIT = 0;
  Logon_Time_Limit_Pass();
  EXPECT_EQ(ClientAt(first).LogonMinutes, 1);
  EXPECT_EQ(ClientAt(second).LogonMinutes, 0);
}

TEST_F(LogonTimeLimitTest, BadSlotIsLoggedAndThePassGoesOn) {
  // Player slot 99 makes the lookup fail. The pass logs the error under Timer6's name and still
  // counts the next slot.
  const int broken = Account("BROKEN", ClientInWorld, 99);
  const int next = Account("NEXT", ClientLoggedOn);
  Logon_Time_Limit_Pass();
  EXPECT_TRUE(Logged("Error_Timer6_Timer : Subscript out of range"));
  EXPECT_EQ(ClientAt(broken).LogonMinutes, 0);
  EXPECT_EQ(ClientAt(next).LogonMinutes, 1);
}

}  // namespace
