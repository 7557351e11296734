// Test fixture of the accounts: the transport on in-memory sockets (so the
// logon runs through the receive path), client.dat in a temporary data
// folder, fresh account tables, and helpers to log on and read what came back.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "accounts/bans/ban_records.h"
#include "accounts/bans/recent_clients.h"
#include "accounts/logon/new_client.h"
#include "accounts/logon/password_work.h"
#include "accounts/store/client_dat.h"
#include "accounts/store/client_index.h"
#include "accounts/store/password_hash.h"
#include "core/connections/client_record.h"
#include "core/settings/settings.h"
#include "core/time/events.h"
#include "platform/event_loop.h"
#include "platform/worker_pool.h"
#include "players/store/player_directory.h"
#include "protocol/field_encoding.h"
#include "protocol/messages/handshake_messages.h"
#include "protocol/messages/text_messages.h"
#include "testkit/transport_fixture.h"

class AccountsTest : public TransportTest {
 protected:
  // What the server sent after one request: its texts in order, the reply
  // byte (-1 when none) and how many online counts came.
  struct Answer {
    std::vector<std::string> texts;
    std::vector<std::int32_t> colors;
    int reply = -1;
    int onlineCounts = 0;
    std::string lastOnline;
  };

  void SetUp() override {
    TransportTest::SetUp();
    ClientIndex_Init();
    RecentClients_Recreate();
    TempBans.Redim(20, false);
    IpBans.Redim(20, false);
    IpExceptions.Redim(20, false);
    PlayerDirectory.Redim(0, false);
    modEvent_Init();
    Password_Work_Init();
    ResetSettings();
  }

  // The defaults, with the operator's address set and no limit on
  // connections per address (tests open many from one).
  static void ResetSettings() {
    Settings_Apply_Defaults(Settings);
    Settings.OWNEREMAIL = "OWNER@EXAMPLE.COM";
    Settings.MAXDUPIP = 100;
  }

  static pktLogon Logon(const std::string& name, const std::string& password, bool newUser = false,
                        const std::string& email = "") {
    pktLogon m;
    m.UserName(name);
    m.PassWord(password);
    m.NewUser(newUser ? -1 : 0);
    m.Email(email);
    return m;
  }

  // Sends the message on the slot and sorts out what came back.
  // Sends the message and lets the password work that it started come back.
  Answer Send(int slot, WireMessage& message) {
    ArriveFramed(slot, message);
    FinishPasswordWork();
    Answer a;
    for (const Out& o : Received(slot)) {
      if (o.reply) {
        a.reply = o.id;
      } else if (o.id == 41) {
        a.texts.push_back(o.text);
        clsPktText header;
        header.SetData(o.bytes);
        a.colors.push_back(header.Color());
      } else if (o.id == 29) {
        ++a.onlineCounts;
        clsPktClientList list;
        list.SetData(o.bytes);
        a.lastOnline = list.Name();
      }
    }
    return a;
  }
  Answer Send(int slot, const pktLogon& logon) {
    pktLogon m = logon;
    return Send(slot, static_cast<WireMessage&>(m));
  }

  // A new connection from ip logged on to the account (created when asked).
  int LoggedOn(const std::string& name, const std::string& password, const std::string& ip = "10.0.0.1",
               bool create = true) {
    const int slot = ConnectAwaitingLogon(ip);
    const Answer a = Send(slot, Logon(name, password, create));
    EXPECT_EQ(a.reply, 255) << name << (a.texts.empty() ? std::string() : ": " + a.texts.front());
    return slot;
  }

  // Runs the loop until every password answer has been applied.
  static void FinishPasswordWork() {
    ASSERT_TRUE(platform::RunEventLoopUntil([] { return platform::Work_Outstanding() == 0; },
                                            std::chrono::seconds(30)));
  }

  // An account made by the operator, then changed as the test needs.
  void Account(const std::string& name, const std::string& password,
               const std::function<void(ClientRecord&)>& change = nullptr) {
    ASSERT_EQ(modMisc_Add_New_Client(-1, Logon(name, password, true), Hashed(password)), NewClient::Ready);
    if (!change) return;
    ClientDat file;
    ClientRecord c;
    file.Read(file.Count(), c);
    change(c);
    file.Write(file.Count(), c);
  }

  // A record holding the hash of password, as the workers make it (none when blank).
  static ClientRecord Hashed(const std::string& password) {
    ClientRecord c;
    Password_Set(c, password);
    return c;
  }

  static ClientRecord Stored(std::int64_t recordNo) {
    ClientDat file;
    ClientRecord c;
    file.Read(recordNo, c);
    return c;
  }
  static std::int64_t StoredCount() { return ClientDat().Count(); }

  static std::int32_t Rgb(std::int64_t code) {
    const codec::Rgb c = codec::TextColorRgb(code);
    return c.r + 256 * c.g + 65536 * c.b;
  }
};
