#include "core/transport/receive.h"

#include <array>
#include <string>

#include "base/error_guard.h"
#include "base/errors.h"
#include "core/connections/client_record.h"
#include "core/connections/connection_slots.h"
#include "core/log/limited_log.h"
#include "core/log/log.h"
#include "core/server_state.h"
#include "core/settings/settings.h"
#include "core/time/game_time.h"
#include "core/transport/in_frame.h"
#include "core/transport/socket_port.h"
#include "platform/console_model.h"
#include "protocol/messages/text_messages.h"

std::int32_t HighPacketCount = 0;
std::string HighPacketName;

namespace {

ReceiveHooks g_hooks;

// Room for any frame: a message with its trailer, or a text body (at most 255 + 2).
constexpr std::size_t kLargestFrame = kLargestClientFrame;

struct PerConnection {
  std::array<clsPktText, kMaxConnections + 1> pendingText{};
  std::array<bool, kMaxConnections + 1> dispatching{};
  // The serial of the connection whose input is held; 0 holds nothing.
  std::array<std::uint32_t, kMaxConnections + 1> heldSerial{};
  // The bytes each connection left waiting at the end of its last event, and
  // the serial of that connection: an event announcing no more than that
  // brings nothing new from the network.
  std::array<std::int32_t, kMaxConnections + 1> leftWaiting{};
  std::array<std::uint32_t, kMaxConnections + 1> leftSerial{};
};

PerConnection& PerConn() {
  static PerConnection s;
  return s;
}

std::size_t Checked(std::int16_t index) {
  if (index < 0 || index > kMaxConnections) RaiseError(ErrorKind::SubscriptOutOfRange);
  return static_cast<std::size_t>(index);
}

// False when the connection was booted.
bool BurstCheck(std::int16_t Index) {
  ClientRecord& c = ClientAt(Index);
  ++c.PacketCount;
  if (!(GetTime() > c.NextPacketCheck)) return true;
  if (HighPacketCount < c.PacketCount) {
    HighPacketCount = c.PacketCount;
    HighPacketName = c.ClientName.Trimmed();
    platform::Console().Labels["lblHighPPS"].Caption =
        "HighPPS:" + std::to_string(HighPacketCount) + " : " + HighPacketName;
  }
  if (c.PacketCount > Settings.PPSLIMIT && !(g_hooks.BurstExempt && g_hooks.BurstExempt(Index))) {
    Add_Log("PPSLIMITNOTE: Booted " + c.ClientName.Raw());
    Boot_Client(Index);
    return false;
  }
  c.PacketCount = 0;
  c.NextPacketCheck = static_cast<float>(GetTime() + kBurstWindowSeconds);
  return true;
}

// In the first three states only the one message that state waits for gets through.
bool PassesStateGate(std::int16_t Index, std::uint8_t id) {
  const std::int16_t state = ClientAt(Index).ClientState;
  const char* line = nullptr;
  if (state == ClientAwaitingVersion && id != 2) {
    line = "BOOTED : Expected Version packet  : ";
  } else if (state == ClientAwaitingInfo2 && id != 90) {
    line = "BOOTED : Expected Info2 packet  : ";
  } else if (state == ClientAwaitingLogon && id != 4) {
    line = "BOOTED : Expected Logon packet : ";
  }
  if (line == nullptr) return true;
  Add_Log(line + std::to_string(Index) + " : " + Winsock1().RemoteHostIP(Index));
  Winsock1_Close(Index);
  return false;
}

bool StillConnected(std::int16_t Index) { return Winsock1().State(Index) == platform::SocketState::Connected; }

// Takes the next n bytes out of the connection's input and hands them over as one frame.
template <class Handler>
void TakeFrame(std::int16_t Index, std::size_t n, Handler&& handler) {
  if (n > kLargestFrame) RaiseError(ErrorKind::SubscriptOutOfRange);
  std::array<std::uint8_t, kLargestFrame> buffer;
  const std::span<std::uint8_t> bytes(buffer.data(), n);
  Winsock1().Read(Index, bytes);
  InFrame in(bytes);
  handler(in);
}

// True when the event announces bytes that no earlier event of the
// connection announced: a receipt from the network, which the burst limit counts.
bool FreshBytes(std::int16_t Index, std::int32_t bytesTotal) {
  const std::size_t i = Checked(Index);
  const PerConnection& p = PerConn();
  return p.leftSerial[i] != ClientAt(Index).Serial || bytesTotal > p.leftWaiting[i];
}

void Dispatch(std::int16_t Index, std::int32_t bytesTotal) {
  if (FreshBytes(Index, bytesTotal) && !BurstCheck(Index)) return;
  std::int32_t consumed = 0;
  int frames = 0;
  while (consumed < bytesTotal && frames < kFramesPerTurn) {
    ++frames;
    if (Input_Held(Index)) return;
    const std::int32_t remaining = bytesTotal - consumed;
    clsPktText& pending = PendingText(Index);
    const std::int32_t n = pending.TextSize();
    if (n != 0) {
      if (remaining < n + 2) return;
      consumed += n + 2;
      TakeFrame(Index, static_cast<std::size_t>(n + 2), [&](InFrame& in) {
        const ClientCausedLines limited;
        if (g_hooks.TextBody) g_hooks.TextBody(Index, in);
      });
      pending.TextSize(0);
    } else {
      const int peeked = Winsock1().PeekByte(Index);
      if (peeked < 0) return;
      const auto id = static_cast<std::uint8_t>(peeked);
      if (!PassesStateGate(Index, id)) return;
      const DispatchEntry* entry = g_hooks.FindDispatch ? g_hooks.FindDispatch(id) : nullptr;
      if (entry == nullptr) {
        Add_Log("RECV'D unknown packet: " + std::to_string(id) + " , client: " + ClientAt(Index).ClientName.Raw());
        Winsock1_Close(Index);
        return;
      }
      if (remaining < entry->awaited) return;
      consumed += entry->awaited;
      TakeFrame(Index, static_cast<std::size_t>(entry->awaited), [&](InFrame& in) {
        const ClientCausedLines limited;
        entry->handler(Index, in);
      });
    }
    ++TotalPacketCount;
    if (!StillConnected(Index)) return;
  }
}

}  // namespace

clsPktText& PendingText(std::int16_t Index) { return PerConn().pendingText[Checked(Index)]; }

void Winsock1_DataArrival(std::int16_t Index, std::int32_t bytesTotal) {
  if (Index == 0) return;
  GuardWith([](const std::string& d) { return "Error: Winsock1_DataArrival : " + d; }, [&] {
    bool& dispatching = PerConn().dispatching[Checked(Index)];
    // One pass per connection at a time: its byte count assumes nobody else reads.
    if (dispatching) return;
    dispatching = true;
    struct Clear {
      bool& flag;
      ~Clear() { flag = false; }
    } clear{dispatching};
    Dispatch(Index, bytesTotal);
    const std::size_t i = Checked(Index);
    PerConn().leftSerial[i] = ClientAt(Index).Serial;
    PerConn().leftWaiting[i] = StillConnected(Index) ? Winsock1().BytesWaiting(Index) : 0;
  });
}

void Hold_Input(std::int16_t Index) {
  const std::uint32_t serial = ClientAt(Index).Serial;
  PerConn().heldSerial[Checked(Index)] = serial;
}

bool Input_Held(std::int16_t Index) {
  const std::uint32_t held = PerConn().heldSerial[Checked(Index)];
  return held != 0 && held == ClientAt(Index).Serial;
}

void Release_Input(std::int16_t Index) {
  PerConn().heldSerial[Checked(Index)] = 0;
  if (!StillConnected(Index)) return;
  if (Winsock1().BytesWaiting(Index) > 0) Winsock1().ServeInput(Index);
}

void SetReceiveHooks(const ReceiveHooks& hooks) { g_hooks = hooks; }

void Receive_Init() {
  PerConn() = PerConnection{};
  HighPacketCount = 0;
  HighPacketName.clear();
}
