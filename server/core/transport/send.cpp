#include "core/transport/send.h"

#include <utility>

#include "base/error_guard.h"
#include "core/connections/client_record.h"
#include "core/log/log.h"
#include "core/transport/check_byte_algorithms.h"
#include "core/transport/check_byte_rows.h"
#include "core/transport/socket_port.h"
#include "protocol/messages/text_messages.h"

namespace {

SendTap g_tap;
WatcherLookup g_watcher = nullptr;

bool IsClientSlot(std::int16_t index) { return index >= 1 && index <= kMaxConnections; }

// The message and its trailer go to the socket as one piece: either all of it
// is queued or none (the socket then drops the connection and reports it).
bool SendFramed(std::int16_t index, std::span<const std::uint8_t> data, bool withCheckByte, bool withChecksum) {
  static std::vector<std::uint8_t> frame;
  frame.assign(data.begin(), data.end());
  std::uint8_t check = 0;
  if (withCheckByte) {
    check = modMisc_Get_RandomByte(index, kSendDirection);
    frame.push_back(check);
  }
  if (withChecksum) frame.push_back(Calc_CheckSum(data, check));
  if (Winsock1().Send(index, frame)) return true;
  Add_Log("Error: Send_data : Output buffer full");
  return false;
}

// The watcher gets a copy of the message under his own check bytes.
void CopyToWatcher(std::int16_t index, std::span<const std::uint8_t> data, bool withCheckByte, bool withChecksum) {
  const std::int16_t w = g_watcher ? g_watcher(index) : 0;
  if (IsClientSlot(w)) SendFramed(w, data, withCheckByte, withChecksum);
}

}  // namespace

void SetSendTap(SendTap tap) { g_tap = std::move(tap); }

void SetWatcherLookup(WatcherLookup lookup) { g_watcher = lookup; }

std::int16_t Send_Data(std::int16_t Index, std::span<const std::uint8_t> inData, std::int16_t flgSendRandomByte,
                       std::int16_t flgSendCheckSumByte) {
  if (Index <= 0 || Index == NoConnection) return 0;
  if (g_tap) return g_tap(Index, inData, flgSendRandomByte, flgSendCheckSumByte);
  return GuardWith([](const std::string& d) { return "Error: Send_data : " + d; }, std::int16_t{0},
                   [&]() -> std::int16_t {
                     if (Winsock1().State(Index) != platform::SocketState::Connected) return 0;
                     const bool withCheckByte = flgSendRandomByte != 0;
                     const bool withChecksum = flgSendCheckSumByte != 0;
                     if (!SendFramed(Index, inData, withCheckByte, withChecksum)) return 0;
                     CopyToWatcher(Index, inData, withCheckByte, withChecksum);
                     return -1;
                   });
}

void Send_Text(std::int16_t Index, const std::string& strText, std::int32_t inColor) {
  if (Index == NoConnection) return;
  GuardWith([](const std::string&) { return std::string("Error: Send_text"); },
            [&] { Send_V_Text(Index, strText, inColor, 0); });
}

void Send_V_Text(std::int16_t Index, const std::string& strText, std::int32_t inColor, std::uint8_t Channel) {
  if (Index == NoConnection) return;
  GuardWith([](const std::string&) { return std::string("Error: Send_V_text"); }, [&] {
    clsPktText header;
    header.Color(inColor);
    header.Channel(Channel);
    header.TextSize(static_cast<std::int64_t>(strText.size()));  // more than 255 raises Overflow: nothing is sent
    Send_Data(Index, header.Outgoing(), -1, -1);
    if (strText.empty()) return;
    const auto* body = reinterpret_cast<const std::uint8_t*>(strText.data());
    Send_Data(Index, std::span<const std::uint8_t>(body, strText.size()), -1, -1);
  });
}
