// Feeds arbitrary byte streams to one connection's receive path, in arbitrary
// pieces, from any connection state. The first input byte picks the state the
// connection starts in and whether the rest is sent raw or cut into frames
// with correct trailers (so the handlers behind the trailer tests are reached
// too); the second picks the size of the pieces.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

#include "base/errors.h"
#include "core/connections/client_record.h"
#include "core/log/log.h"
#include "core/log/program_folder.h"
#include "core/settings/settings.h"
#include "core/transport/check_byte_algorithms.h"
#include "core/transport/receive.h"
#include "core/transport/socket_port.h"
#include "core/transport/transport_events.h"
#include "platform/random.h"
#include "players/player_record.h"
#include "protocol/messages/handshake_messages.h"
#include "shell/core_hooks.h"
#include "shell/dispatch_table.h"

namespace {

// The only slot the stream sockets serve. Every other slot reads as closed and empty.
constexpr int kSlot = 1;

// A socket port backed by an in-memory queue. Feed appends bytes to `input`, and the receive path
// drains them through PeekByte and Read. Closing the slot clears `open`, and that ends Feed.
class StreamSockets final : public SocketPort {
 public:
  std::deque<std::uint8_t> input;
  bool open = false;

  bool Accept(int, std::int32_t) override { return false; }
  void Reject(std::int32_t, std::span<const std::uint8_t>) override {}
  bool Send(int slot, std::span<const std::uint8_t>) override { return slot == kSlot && open; }
  // The receive path sees exactly as many bytes as have been fed so far.
  std::int32_t BytesWaiting(int slot) override { return slot == kSlot ? static_cast<std::int32_t>(input.size()) : 0; }
  int PeekByte(int slot) override { return slot == kSlot && !input.empty() ? input.front() : -1; }
  void Read(int slot, std::span<std::uint8_t> into) override {
    // Asking for more bytes than are queued raises InputPastEnd instead of returning a short read.
    if (slot != kSlot || input.size() < into.size()) RaiseError(ErrorKind::InputPastEnd);
    for (auto& b : into) {
      b = input.front();
      input.pop_front();
    }
  }
  void Close(int slot) override {
    if (slot != kSlot) return;
    open = false;
    // Bytes still queued are dropped on close.
    input.clear();
  }
  void ServeInput(int) override {}
  platform::SocketState State(int slot) override { return slot == kSlot && open ? platform::SocketState::Connected : platform::SocketState::Closed; }
  std::string RemoteHostIP(int) override { return "10.0.0.1"; }
};

// Every draw is 0.25, so a run repeats exactly from its input.
class FixedRandom final : public platform::RandomSource {
 public:
  double Next() override { return 0.25; }
  void Seed(std::uint64_t) override {}
};

StreamSockets g_sockets;
FixedRandom g_random;

// Runs once per process through the static `ready`. If mkdtemp fails, the program folder is left
// as it was.
bool Init() {
  char folder[] = "/tmp/receive_fuzz.XXXXXX";
  if (::mkdtemp(folder) != nullptr) SetProgramFolder(folder);
  Log_Init();
  Settings_Init();
  Settings_Apply_Defaults(Settings);
  SetRandomSource(&g_random);
  SetSocketPort(&g_sockets);
  Install_Core_Hooks();
  modPlayer_Init_Slots(10);
  return true;
}

// The client's side of the check bytes, to frame the input correctly.
struct Framer {
  // Filled from the connection's seed when the state is past the version exchange. Otherwise it
  // stays all zero.
  CheckByteRow receive{};
  CheckByteRow send{};
  int position = 0;

  void Append(std::span<const std::uint8_t> data, std::vector<std::uint8_t>& out) {
    out.insert(out.end(), data.begin(), data.end());
    // The position advances before it is used and wraps to 0 after kCheckByteRowLength - 1, so the
    // first trailer uses receive[1].
    position = position + 1 > kCheckByteRowLength - 1 ? 0 : position + 1;
    const std::uint8_t check = receive[static_cast<std::size_t>(position)];
    out.push_back(check);
    // The trailer is the row's check byte, then the checksum of the data computed with that check
    // byte.
    out.push_back(Calc_CheckSum(data, check));
  }
};

// Cuts the bytes into messages by their IDs and gives each its trailer.
std::vector<std::uint8_t> Framed(const std::uint8_t* data, std::size_t size, Framer& framer) {
  std::vector<std::uint8_t> out;
  std::size_t at = 0;
  // Pads with zeros once the input runs out, so the last message still has its full length.
  auto take = [&](std::size_t n) {
    std::vector<std::uint8_t> part(n, 0);
    for (std::size_t i = 0; i < n && at < size; ++i) part[i] = data[at++];
    return part;
  };
  while (at < size) {
    const DispatchEntry* entry = Find_Dispatch(data[at]);
    // An ID with no dispatch entry ends the framing, and the rest is passed on unframed.
    if (entry == nullptr) {
      out.insert(out.end(), data + at, data + size);
      break;
    }
    // ID 2 is passed as 42 bytes with no trailer.
    if (entry->id == 2) {
      const auto version = take(42);
      out.insert(out.end(), version.begin(), version.end());
      continue;
    }
    // `awaited` counts the two trailer bytes, so the body is two bytes shorter.
    const auto message = take(static_cast<std::size_t>(entry->awaited - 2));
    framer.Append(message, out);
    // For ID 41, a nonzero byte 4 gives the length of a second part that follows with its own
    // trailer.
    if (entry->id == 41 && message[4] != 0) framer.Append(take(message[4]), out);
  }
  return out;
}

// Feeds the stream in pieces of `piece` bytes and stops early once the connection is closed.
void Feed(const std::vector<std::uint8_t>& stream, std::size_t piece) {
  for (std::size_t at = 0; at < stream.size() && g_sockets.open; at += piece) {
    const std::size_t end = std::min(stream.size(), at + piece);
    g_sockets.input.insert(g_sockets.input.end(), stream.begin() + static_cast<std::ptrdiff_t>(at),
                           stream.begin() + static_cast<std::ptrdiff_t>(end));
    // The connection's turns: again while each event takes part of the input.
    std::size_t before = 0;
    // Stops when an event consumes nothing, for example when a message is still incomplete.
    // Otherwise the loop would spin on the same bytes.
    do {
      before = g_sockets.input.size();
      Winsock1_DataArrival(kSlot, static_cast<std::int32_t>(before));
    } while (g_sockets.open && !g_sockets.input.empty() && g_sockets.input.size() < before);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = Init();
  (void)ready;
  // Both leading bytes are needed for the mode and the piece size.
  if (size < 2) return 0;
  const std::uint8_t mode = data[0];
  // Gives 1 to 64 bytes. For example, a byte of 70 gives 70 % 64 + 1 = 7.
  const std::size_t piece = data[1] % 64 + 1;

  // Transport and connection start fresh for every input, so one input's leftovers never carry
  // into the next.
  Transport_Init();
  g_sockets.input.clear();
  g_sockets.open = true;
  Client_Reset_For_Connection(kSlot);
  Client_New_Serial(kSlot);

  // The low part of `mode` picks one of 7 states. Bit 7 picks framing separately below.
  const std::int16_t state = static_cast<std::int16_t>(mode % 7);
  Framer framer;
  if (state >= ClientAwaitingInfo2) {
    Feed(pktVersion().GetData(), 42);  // seeds the rows
    // Building from the seed the server chose gives the framer the same rows as the server.
    Build_Check_Byte_Rows(static_cast<std::uint16_t>(ClientAt(kSlot).CheckByteSeed), framer.receive, framer.send);
  }
  // Set after the version feed, so any state change that feed made is overridden.
  ClientAt(kSlot).ClientState = state;
  // In world, the client and player 1 must point at each other.
  if (state == ClientInWorld) {
    ClientAt(kSlot).PlayerIndex = 1;
    PlayerAt(1).ConnectionIndex = kSlot;
  }

  const bool frame = (mode & 0x80) != 0;
  Feed(frame ? Framed(data + 2, size - 2, framer) : std::vector<std::uint8_t>(data + 2, data + size), piece);
  return 0;
}
