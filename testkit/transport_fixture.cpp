/*
 * Fixture for connection tests: SetUp resets the server's globals into a temporary program folder,
 * the test feeds bytes into the fake sockets with Arrive, and Received splits what the server
 * queued into messages, checking each trailer against the slot's ClientFraming. ConnectSeeded and
 * ConnectAwaitingLogon drive a slot through the first two handshake steps, keeping that framing in
 * step with the server's.
 */
#include "testkit/transport_fixture.h"

#include "console/log_box.h"
#include "core/connections/client_record.h"
#include "core/log/log.h"
#include "core/log/program_folder.h"
#include "core/server_state.h"
#include "core/settings/settings.h"
#include "core/time/game_time.h"
#include "core/transport/check_byte_algorithms.h"
#include "core/transport/send.h"
#include "core/transport/transport_events.h"
#include "platform/console_model.h"
#include "players/player_record.h"
#include "protocol/message_table.h"
#include "protocol/messages/handshake_messages.h"
#include "protocol/messages/text_messages.h"
#include "protocol/wire_message.h"
#include "shell/core_hooks.h"

void TransportTest::SetUp() {
  SetProgramFolder(folder.Path());
  Install_Core_Hooks();
  Log_Init();
  txtMessage_Clear();
  platform::Console_Init();
  Settings_Init();
  Settings_Apply_Defaults(Settings);
  Server_State_Init();
  GetTime_Start();
  clock.Advance(1);  // the server has been up a moment when clients come
  modPlayer_Init_Slots(10);
  Transport_Init();
  SetSendTap(nullptr);
  // The sockets and every slot's framing are reset along with the server's state, so no bytes or
  // seeds carry over from the previous test.
  sockets.Reset();
  clients = {};
}

void TransportTest::TearDown() { SetProgramFolder("."); }

std::string TransportTest::Log() { return txtMessage_Text(); }

int TransportTest::ConnectSeeded(const std::string& ip) {
  // Slot 0 means the fake sockets took no connection.
  const int slot = sockets.Connect(ip);
  EXPECT_NE(slot, 0);
  if (slot == 0) return 0;
  Arrive(slot, pktVersion().GetData());
  const auto out = sockets.Take(slot);
  EXPECT_EQ(out.size(), 5u) << "reply byte and the seed message with its checksum";
  // The reply is 255, then message 73 whose next two bytes are the seed, low byte first: 0x34,
  // 0x12 gives 0x1234. Any other shape leaves the framing unseeded.
  if (out.size() != 5u || out[0] != 255 || out[1] != 73) return slot;
  clients[static_cast<std::size_t>(slot)].Seed(static_cast<std::uint16_t>(out[2] | (out[3] << 8)));
  return slot;
}

int TransportTest::ConnectAwaitingLogon(const std::string& ip) {
  const int slot = ConnectSeeded(ip);
  if (slot == 0) return 0;
  clsPktInfo2 info;
  info.Data1("MAC");
  info.Data2("CPU");
  ArriveFramed(slot, info);
  EXPECT_EQ(ClientAt(slot).ClientState, ClientAwaitingLogon);
  return slot;
}

std::vector<std::uint8_t> TransportTest::Frame(int slot, std::span<const std::uint8_t> data) {
  return clients[static_cast<std::size_t>(slot)].Frame(data);
}

std::vector<std::uint8_t> TransportTest::Frame(int slot, WireMessage& message) {
  return Frame(slot, message.GetData());
}

std::vector<TransportTest::Out> TransportTest::Received(int slot) {
  const auto bytes = sockets.Take(slot);
  ClientFraming& client = clients[static_cast<std::size_t>(slot)];
  std::vector<Out> out;
  std::size_t at = 0;
  auto take = [&](std::size_t n) {
    if (at + n > bytes.size()) throw std::runtime_error("stream ends inside a message");
    std::vector<std::uint8_t> part(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                                   bytes.begin() + static_cast<std::ptrdiff_t>(at + n));
    at += n;
    return part;
  };
  auto trailer = [&](const std::vector<std::uint8_t>& data) {
    const auto t = take(2);
    EXPECT_EQ(t[0], client.NextIncomingCheckByte()) << "check byte after message " << int(data[0]);
    EXPECT_EQ(t[1], Calc_CheckSum(data, t[0])) << "checksum after message " << int(data[0]);
  };
  try {
    while (at < bytes.size()) {
      Out o;
      o.id = bytes[at];
      // 0 and 255 are bare reply bytes with no trailer; every other ID has a fixed size in the
      // message table.
      if (o.id == 0 || o.id == 255) {
        o.reply = true;
        o.bytes = take(1);
        out.push_back(std::move(o));
        continue;
      }
      const MessageInfo* info = FindMessage(o.id);
      if (info == nullptr) throw std::runtime_error("unknown message ID " + std::to_string(o.id));
      o.bytes = take(static_cast<std::size_t>(info->size));
      trailer(o.bytes);
      // A text's header gives the body's size; the body follows as a second framed part with its
      // own trailer, so trailer runs twice for one text.
      if (o.id == 41) {
        clsPktText header;
        header.SetData(o.bytes);
        if (header.TextSize() > 0) {
          const auto body = take(header.TextSize());
          trailer(body);
          o.text.assign(body.begin(), body.end());
        }
      }
      out.push_back(std::move(o));
    }
  } catch (const std::exception& e) {
    // A stream that ends inside a message or holds an unknown ID fails the test, and the messages
    // parsed before it are still returned.
    ADD_FAILURE() << e.what();
  }
  return out;
}
