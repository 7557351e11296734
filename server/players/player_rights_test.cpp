/*
 * Tests the rights module against fixed lists. It covers the per-slot level tests in the order the
 * entry code uses them, MAKEALLADMIN, slots without a connection, logon levels, the age and
 * birth-date texts, and the age overflow. A second fixture drives the receive path's burst limit.
 * It shows that a connection holding an administrator character stays connected while others are
 * booted. Characters enter on connection 4 in slot 2, and answers are read back from the captured
 * sends.
 */
#include "players/player_rights.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/connections/client_record.h"
#include "core/settings/settings.h"
#include "core/transport/receive.h"
#include "core/transport/send.h"
#include "platform/console_model.h"
#include "players/player_record.h"
#include "players/players_test_fixture.h"
#include "protocol/messages/handshake_messages.h"
#include "testkit/transport_fixture.h"
#include "world/world_state.h"

namespace {

class PlayerRightsTest : public PlayersTest {
 protected:
  void SetUp() override {
    PlayersTest::SetUp();
    Settings_Init();
    Clients_Init();
    modWorld_Init_State();
    // 200 slots, so slot 100 below exists and slot 1999 does not.
    modPlayer_Init_Slots(200);
    // Lists as the settings reader keeps them: trimmed, upper case, free entries empty.
    Settings.AdminList = {"", "ALICE", ""};
    Settings.SuperAdminList = {"BOB", ""};
    Settings.UltraAdminList = {"", "CAROL", ""};
    Settings.BuilderAdminList = {"DAVE", ""};
  }
  void TearDown() override {
    Settings_Init();
    Clients_Init();
    modWorld_Init_State();  // the age tests move the calendar far out
    PlayersTest::TearDown();
  }
  // A character of the account on connection 4, in slot 2.
  std::int16_t Enter(const std::string& account, const std::string& name) {
    ClientAt(4).ClientName.Assign(account);
    PlayerRecord& p = PlayerAt(2);
    // The whole record is reset, so a SuperAdmin flag set by Rights in one case cannot carry into
    // the next.
    p = PlayerRecord{};
    p.InUse = -1;
    p.ConnectionIndex = 4;
    p.Name.Assign(name);
    return 2;
  }
  // Enters the way the entry code does: builder, ultra, super, then admin,
  // with the super flag set before the admin test.
  void Rights(std::int16_t slot, std::int16_t& super, std::int16_t& admin) {
    PlayerRecord& p = PlayerAt(slot);
    // An ultra or super pass sets the record flag, which modPlayer_Admin then reads. That is how
    // Carol, listed only as ultra, comes out super.
    if (modPlayer_UltraAdmin(slot) || modPlayer_SuperAdmin(slot)) p.SuperAdmin = -1;
    super = p.SuperAdmin;
    admin = modPlayer_Admin(slot);
  }
  std::string SentText() const {
    // Send_Text sends the header, then the text's bytes.
    if (sent.size() != 2) return std::string("<").append(std::to_string(sent.size())).append(" sends>");
    return std::string(sent[1].second.begin(), sent[1].second.end());
  }
};

TEST_F(PlayerRightsTest, LevelsOfACharacterFromItsAccountAndName) {
  struct Case {
    std::string account, name;
    std::int16_t super, admin, builder;
  } cases[] = {
      {"Bob", "BobAdmin", -1, -1, 0},     // super, and ADMIN in the name in any case
      {"bob", "Bob the aDmIn", -1, -1, 0},
      {"Bob", "Bob", -1, 0, 0},           // no ADMIN in the name: super only
      {"  alice ", "AliceAdmin", 0, -1, 0},
      {"alice", "Alice", 0, 0, 0},
      {"Carol", "Carol", -1, 0, 0},       // the top level brings the super level
      {"Dave", "DaveAdmin", 0, 0, -1},
      {"Erin", "ErinAdmin", 0, 0, 0},
      {"", "Admin", 0, 0, 0},             // a blank account never equals a free entry
  };
  // "  alice " matches ALICE after trimming and upper-casing. The blank account stays at 0 even
  // though every list holds empty entries.
  for (const Case& c : cases) {
    const std::int16_t slot = Enter(c.account, c.name);
    std::int16_t super = 0, admin = 0;
    Rights(slot, super, admin);
    EXPECT_EQ(super, c.super) << c.account << "/" << c.name;
    EXPECT_EQ(admin, c.admin) << c.account << "/" << c.name;
    EXPECT_EQ(modPlayer_BuilderAdmin(slot), c.builder) << c.account;
  }
  // Every slot here has connection 4, so no test raises and nothing is logged.
  EXPECT_TRUE(LogLines().empty());
}

TEST_F(PlayerRightsTest, MakeAllAdminRaisesEverySlotToTheSuperLevelOnly) {
  Settings.MAKEALLADMIN = -1;
  const std::int16_t slot = Enter("Erin", "Erin");
  EXPECT_EQ(modPlayer_SuperAdmin(slot), -1);
  // Slot 1999 lies outside the 0..200 table, yet the flag answers before any lookup.
  EXPECT_EQ(modPlayer_SuperAdmin(1999), -1);  // before any slot is looked at
  // MAKEALLADMIN affects only the super test, not the ultra one.
  EXPECT_EQ(modPlayer_UltraAdmin(slot), 0);
}

TEST_F(PlayerRightsTest, ASlotWithoutAConnectionFailsEveryTest) {
  PlayerRecord& monster = PlayerAt(100);
  monster.InUse = -1;
  // This connection number lies outside the client table, so Account raises in every test, even
  // with the SuperAdmin flag set.
  monster.ConnectionIndex = NoConnection;
  monster.Name.Assign("AdminSlayer");
  monster.SuperAdmin = -1;
  EXPECT_EQ(modPlayer_Admin(100), 0);
  EXPECT_EQ(modPlayer_SuperAdmin(100), 0);
  EXPECT_EQ(modPlayer_UltraAdmin(100), 0);
  EXPECT_EQ(modPlayer_BuilderAdmin(100), 0);
  // Only the builder test logs the description with its line.
  EXPECT_EQ(LogLines(), (std::vector<std::string>{"Error_modPlayer_Admin", "Error_modPlayer_SuperAdmin",
                                                  "Error_modPlayer_UltraAdmin",
                                                  "Error_modPlayer_BuilderAdmin : Subscript out of range"}));
}

TEST_F(PlayerRightsTest, TheLogonLevelIsTheHighestListHoldingTheAccount) {
  // ALICE is now in both the ADMIN and ULTRAADMIN lists, and the logon level must be the higher,
  // 3.
  Settings.UltraAdminList.push_back("ALICE");
  struct Case {
    std::string name;
    std::int16_t level;
  } cases[] = {{"alice", 3}, {" Bob ", 2}, {"Erin", 0}, {"", 0}, {"   ", 0}};
  // Names are trimmed and upper-cased, so " Bob " finds BOB; blank and all-space names give 0.
  for (const Case& c : cases) EXPECT_EQ(modPlayer_Admin_Logon(c.name), c.level) << "[" << c.name << "]";
}

TEST_F(PlayerRightsTest, AgeInWorldDays) {
  const std::int16_t slot = Enter("Erin", "Erin");
  WorldState.Year = 6;
  WorldState.Month = 2;
  WorldState.Day = 5;
  struct Case {
    std::int16_t year, month, day;
    std::int32_t days;
    std::string text;
  } cases[] = {
      {5, 10, 20, 105, "You are 3 month(s) 15 day(s) old"},
      {6, 2, 5, 0, "You are 0 old"},
      {5, 2, 5, 360, "You are 1 year(s) old"},
      {3, 1, 1, 3 * 360 + 30 + 4, "You are 3 year(s) 1 month(s) 4 day(s) old"},
  };
  // With today at 6/2/5, birth 3/1/1 gives 3*360 + 30 + 4 = 1114 days, which reads back as 3 years
  // 1 month 4 days.
  for (const Case& c : cases) {
    PlayerRecord& p = PlayerAt(slot);
    p.BirthYear = c.year;
    p.BirthMonth = c.month;
    p.BirthDay = c.day;
    EXPECT_EQ(modPlayer_AgeX(slot), c.days);
    sent.clear();
    modPlayer_Age(slot);
    EXPECT_EQ(SentText(), c.text);
    ASSERT_EQ(sent.size(), 2u);
    // The text goes to the character's own connection, 4.
    EXPECT_EQ(sent[0].first, 4);
  }
}

TEST_F(PlayerRightsTest, AnAgeBeyondSixteenBitsIsAnError) {
  const std::int16_t slot = Enter("Erin", "Erin");
  WorldState.Year = 32767;
  // 32767 minus -32768 does not fit in 16 bits.
  PlayerAt(slot).BirthYear = -32768;
  EXPECT_EQ(modPlayer_AgeX(slot), 0);
  modPlayer_Age(slot);
  // The overflow is raised inside Age_Days. AgeX logs it with the description, while Age logs only
  // its fixed line and sends nothing.
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(LogLines(), (std::vector<std::string>{"Error_modPlayer_AgeX : Overflow", "Error_modPlayer_Age"}));
}

TEST_F(PlayerRightsTest, TheBirthDateText) {
  const std::int16_t slot = Enter("Erin", "Erin");
  struct Case {
    std::int16_t month;
    std::string text;
  } cases[] = {{10, "You were born on October 20, 5"}, {0, "You were born on Unknown 20, 5"}};
  // Month 0 has no name and prints as Unknown.
  for (const Case& c : cases) {
    PlayerRecord& p = PlayerAt(slot);
    p.BirthYear = 5;
    p.BirthMonth = c.month;
    p.BirthDay = 20;
    sent.clear();
    modPlayer_DOB(slot);
    EXPECT_EQ(SentText(), c.text);
  }
}

// The burst limit of the receive path, with the exemption above installed.
class BurstLimitTest : public TransportTest {
 protected:
  // Leaves the connection logged on but not in the world, under the given account name.
  int LoggedOn(const std::string& name) {
    const int slot = ConnectAwaitingLogon();
    ClientAt(slot).ClientState = ClientLoggedOn;
    ClientAt(slot).ClientName.Assign(name);
    return slot;
  }
};

TEST_F(BurstLimitTest, BurstAboveTheLimitBootsAllButAdministratorsInTheWorld) {
  struct Case {
    bool withAdminCharacter;
    bool booted;
  };
  // Each case rebuilds the fixture with TearDown and SetUp, so the counters, sockets and clock
  // start again.
  for (const Case& k : {Case{false, true}, Case{true, false}}) {
    TearDown();
    SetUp();
    // With a limit of 2, three requests within one window exceed it.
    Settings.PPSLIMIT = 2;
    const int slot = LoggedOn("SPAMMER");
    if (k.withAdminCharacter) {
      ClientAt(slot).ClientState = ClientInWorld;
      // Links the connection and slot 3 both ways and sets Admin, which the exemption needs.
      ClientAt(slot).PlayerIndex = 3;
      PlayerAt(3).ConnectionIndex = static_cast<std::int16_t>(slot);
      PlayerAt(3).Admin = -1;
    }
    clsPktReqClientList request;
    for (int i = 0; i < 3; ++i) ArriveFramed(slot, request);  // within the window: counted only
    // Once past the window, the next arrival is where the test expects the boot, if any.
    clock.Advance(kBurstWindowSeconds + 1);
    ArriveFramed(slot, request);
    // SPAMMER has 7 letters, and 13 blanks pad the logged name to 20 characters.
    EXPECT_EQ(Logged("PPSLIMITNOTE: Booted SPAMMER" + std::string(13, ' ')), k.booted) << Log();
    EXPECT_EQ(sockets.State(slot) == platform::SocketState::Closed, k.booted);
    // The machine report's event opened the window; it and the four after it are counted.
    EXPECT_EQ(HighPacketCount, 5);
    EXPECT_EQ(HighPacketName, "SPAMMER");
    // The console label shows the highest count and its account in both cases, whether or not the
    // connection was booted.
    EXPECT_EQ(platform::Console().Labels["lblHighPPS"].Caption, "HighPPS:5 : SPAMMER");
  }
}

}  // namespace
