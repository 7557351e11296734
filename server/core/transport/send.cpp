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

bool Is_Client_Command(std::string_view text) {
  for (const std::string_view mark : kClientCommandMarks) {
    if (text.starts_with(mark)) return true;
  }
  return false;
}

std::vector<std::string_view> Text_Pieces(std::string_view text) {
  std::vector<std::string_view> pieces;
  while (text.size() > kMaxTextSize) {
    // A blank right after a full piece is as good a place as one inside it;
    // one that would leave the piece less than half full is no place at all:
    // a long word after a short opening is cut hard instead.
    const std::size_t blank = text.substr(0, kMaxTextSize + 1).rfind(' ');
    std::size_t end = kMaxTextSize, next = kMaxTextSize;
    if (blank != std::string_view::npos && blank * 2 >= kMaxTextSize) {
      end = blank;
      next = blank + 1;
    }
    // A later piece must not begin with a client command's mark, which the
    // client would act on: the blank stays in front of it, or a byte more
    // goes into the next piece.
    if (Is_Client_Command(text.substr(next))) {
      if (next == end) --end;
      next = end;
    }
    pieces.push_back(text.substr(0, end));
    text.remove_prefix(next);
  }
  if (pieces.empty() || !text.empty()) pieces.push_back(text);
  return pieces;
}

std::vector<std::uint8_t> Text_Frame_Without_Slot(std::string_view text, std::int32_t inColor) {
  text = text.substr(0, kMaxTextSize);
  clsPktText header;
  header.Color(inColor);
  header.Channel(0);
  header.TextSize(static_cast<std::int64_t>(text.size()));
  const std::span<const std::uint8_t> head = header.Outgoing();
  const auto* bodyBytes = reinterpret_cast<const std::uint8_t*>(text.data());
  const std::span<const std::uint8_t> body(bodyBytes, text.size());
  std::vector<std::uint8_t> frame(head.begin(), head.end());
  frame.push_back(0);
  frame.push_back(Calc_CheckSum(head, 0));
  if (text.empty()) return frame;
  frame.insert(frame.end(), body.begin(), body.end());
  frame.push_back(0);
  frame.push_back(Calc_CheckSum(body, 0));
  return frame;
}

void Send_V_Text(std::int16_t Index, const std::string& strText, std::int32_t inColor, std::uint8_t Channel) {
  if (Index == NoConnection) return;
  GuardWith([](const std::string&) { return std::string("Error: Send_V_text"); }, [&] {
    if (strText.size() > kMaxTextSize && Is_Client_Command(strText)) {
      const std::string_view command = std::string_view(strText).substr(0, strText.find(' '));
      Add_Log("Send_V_text : the client command " + std::string(command.substr(0, 40)) + " of " +
              std::to_string(strText.size()) + " bytes is longer than one text message carries (" +
              std::to_string(kMaxTextSize) + ") and is not sent");
      return;
    }
    const auto send = [&](std::string_view piece) {
      clsPktText header;
      header.Color(inColor);
      header.Channel(Channel);
      header.TextSize(static_cast<std::int64_t>(piece.size()));
      Send_Data(Index, header.Outgoing(), -1, -1);
      if (piece.empty()) return;
      const auto* body = reinterpret_cast<const std::uint8_t*>(piece.data());
      Send_Data(Index, std::span<const std::uint8_t>(body, piece.size()), -1, -1);
    };
    if (strText.size() <= kMaxTextSize) return send(strText);
    for (const std::string_view piece : Text_Pieces(strText)) send(piece);
  });
}
