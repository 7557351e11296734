#include "platform/sockets.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <utility>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <asio/ip/tcp.hpp>
#include <asio/write.hpp>
#include <asio/post.hpp>
#include <asio/steady_timer.hpp>

#include "base/error_guard.h"
#include "base/errors.h"
#include "platform/byte_queue.h"
#include "platform/event_loop.h"

namespace platform {

namespace {

using asio::ip::tcp;

// What one turn of a connection reads from the system at most.
constexpr std::size_t kReadPerTurn = 4 * 1024;
// After a failed accept (out of descriptors, say) listening resumes after a
// pause, so that a lasting failure does not spin the loop.
constexpr auto kAcceptRetry = std::chrono::milliseconds(100);

struct Slot {
  std::optional<tcp::socket> socket;
  SocketState state = SocketState::Closed;
  // A fresh number whenever a connection begins or ends on the slot. Every
  // completion handler carries the serial it was started under and does
  // nothing when the slot has moved on, so a handler that closes the socket
  // (or a close followed by a new accept) never meets an old completion.
  std::uint64_t serial = 0;
  ByteQueue input;
  ByteQueue output;
  bool writeArmed = false;
  bool dirty = false;  // has output queued in this turn of the loop
  bool inDataEvent = false;
  // A new arrival was heard while a handler ran the loop inside the event.
  bool turnAfterEvent = false;
  // The system may hold bytes not read yet.
  bool kernelMayHoldMore = false;
  // The input is announced in the next turn: new bytes were read, or the
  // handler took part of it and left the rest.
  bool announce = false;
  bool turnPosted = false;
  // The peer closed; the Close event comes once the input read before it has
  // been handled as far as the handler goes.
  bool peerEnded = false;
  std::string remoteIP;
};

struct PendingRequest {
  tcp::socket socket;
  std::string remoteIP;
};

// A refused client's last words: written, then the socket lingers a moment,
// reading and dropping what the client still sends, so that closing on
// unread input does not reset the connection and lose the words.
struct Farewell {
  explicit Farewell(tcp::socket s, std::span<const std::uint8_t> words)
      : socket(std::move(s)), bytes(words.begin(), words.end()), linger(socket.get_executor()) {}
  tcp::socket socket;
  std::vector<std::uint8_t> bytes;
  asio::steady_timer linger;
  std::array<std::uint8_t, 256> sink{};
};
// At most this many at once: a crowd at a full server costs a few descriptors, not one each.
constexpr std::size_t kMaxFarewells = 16;
constexpr auto kFarewellLinger = std::chrono::seconds(2);

struct SocketArray {
  std::array<Slot, kSocketCount> slots;
  std::map<std::uint64_t, std::unique_ptr<Farewell>> farewells;
  std::uint64_t lastFarewell = 0;
  std::optional<tcp::acceptor> listener;
  std::optional<asio::steady_timer> acceptRetry;
  std::map<std::int32_t, PendingRequest> pending;
  // Slots with output queued in this turn, flushed together by one posted
  // handler after the events that are ready now have all run.
  std::vector<int> dirty;
  bool flushPosted = false;
  std::int32_t lastRequestId = 0;
  std::uint64_t lastSerial = 0;
  std::size_t inputCap = kDefaultInputCap;
  std::size_t outputCap = kDefaultOutputCap;
  SocketEvents* events = nullptr;
};

// Never destroyed, like the loop its sockets belong to.
SocketArray& Array() {
  static auto* array = new SocketArray;
  return *array;
}

Slot& CheckedSlot(int slot) {
  if (slot < 0 || slot >= kSocketCount) RaiseError(ErrorKind::SubscriptOutOfRange);
  return Array().slots[static_cast<std::size_t>(slot)];
}

Slot& SlotAt(int slot) { return Array().slots[static_cast<std::size_t>(slot)]; }

std::uint64_t NextSerial() { return ++Array().lastSerial; }

bool WouldBlock(const asio::error_code& ec) {
  return ec == asio::error::would_block || ec == asio::error::try_again;
}

template <class F>
void Raise(const char* name, F&& call) {
  if (Array().events != nullptr) Guard(name, std::forward<F>(call));
}

// Ends whatever the slot carried and gives it a new serial.
void DropConnection(Slot& s, SocketState next) {
  s.socket.reset();
  s.input.Clear();
  s.output.Clear();
  s.writeArmed = false;
  s.dirty = false;
  s.inDataEvent = false;
  s.turnAfterEvent = false;
  s.kernelMayHoldMore = false;
  s.announce = false;
  s.turnPosted = false;
  s.peerEnded = false;
  s.state = next;
  s.serial = NextSerial();
}

void RaiseErrorEvent(int slot, std::int16_t number, const std::string& description) {
  const auto serial = SlotAt(slot).serial;
  Raise("Socket_Error", [&] { Array().events->Error(slot, number, description); });
  if (SlotAt(slot).serial == serial) DropConnection(SlotAt(slot), SocketState::Closed);
}

// A failure found on the loop: reported at once.
void FailNow(int slot, std::int16_t number, const std::string& description) {
  DropConnection(SlotAt(slot), SocketState::Error);
  RaiseErrorEvent(slot, number, description);
}

// A failure found while game code may be running (inside Send or a yield):
// reported from the loop, unless the slot is closed before then.
void FailLater(int slot, std::int16_t number, std::string description) {
  Slot& s = SlotAt(slot);
  DropConnection(s, SocketState::Error);
  asio::post(EventLoop(), [slot, serial = s.serial, number, description = std::move(description)] {
    if (SlotAt(slot).serial == serial) RaiseErrorEvent(slot, number, description);
  });
}

std::int16_t ErrorNumber(const asio::error_code& ec) { return static_cast<std::int16_t>(ec.value()); }

void ArmRead(int slot);
void FlushSlot(int slot);

void ArmWrite(int slot) {
  Slot& s = SlotAt(slot);
  if (s.writeArmed) return;
  s.writeArmed = true;
  s.socket->async_wait(tcp::socket::wait_write, [slot, serial = s.serial](const asio::error_code& ec) {
    Slot& now = SlotAt(slot);
    if (now.serial != serial || now.state != SocketState::Connected) return;
    now.writeArmed = false;
    if (ec) {
      if (ec != asio::error::operation_aborted) FailNow(slot, ErrorNumber(ec), ec.message());
      return;
    }
    FlushSlot(slot);
  });
}

// Hands waiting output to the system until it takes no more.
void FlushSlot(int slot) {
  Slot& s = SlotAt(slot);
  while (s.state == SocketState::Connected && !s.output.Empty()) {
    asio::error_code ec;
    const std::size_t n = s.socket->write_some(asio::buffer(s.output.Data(), s.output.Size()), ec);
    if (WouldBlock(ec)) {
      ArmWrite(slot);
      return;
    }
    if (ec) {
      FailLater(slot, ErrorNumber(ec), ec.message());
      return;
    }
    s.output.Consume(n);
  }
}

// One send per connection for everything queued since the last turn.
void FlushDirty() {
  SocketArray& a = Array();
  a.flushPosted = false;
  std::vector<int> slots;
  slots.swap(a.dirty);
  for (int slot : slots) {
    Slot& s = SlotAt(slot);
    if (!s.dirty) continue;
    s.dirty = false;
    if (s.state == SocketState::Connected && !s.writeArmed) FlushSlot(slot);
  }
  // Keeps the list's room for the next turn.
  slots.clear();
  if (a.dirty.empty()) a.dirty.swap(slots);
}

void PostTurn(int slot);

void PeerClosed(int slot) {
  Slot& s = SlotAt(slot);
  s.state = SocketState::Closing;
  const auto serial = s.serial;
  Raise("Socket_Close", [&] { Array().events->Close(slot); });
  if (s.serial == serial) DropConnection(s, SocketState::Closed);
}

// Takes at most one read's worth from the system. False when the connection
// ended (failed, or over the input cap).
bool ReadOnce(int slot) {
  Slot& s = SlotAt(slot);
  std::array<std::uint8_t, kReadPerTurn> chunk;
  asio::error_code rec;
  const std::size_t n = s.socket->read_some(asio::buffer(chunk), rec);
  if (WouldBlock(rec)) {
    s.kernelMayHoldMore = false;
    return true;
  }
  if (rec == asio::error::eof) {
    s.kernelMayHoldMore = false;
    s.peerEnded = true;
    return true;
  }
  if (rec) {
    FailNow(slot, ErrorNumber(rec), rec.message());
    return false;
  }
  if (s.input.Size() + n > Array().inputCap) {
    FailNow(slot, kSocketErrorInputFull, "Input buffer full");
    return false;
  }
  s.input.Append(std::span<const std::uint8_t>(chunk.data(), n));
  // Even a short read may leave the peer's close unread (it can come with the
  // last bytes in one wake-up): the next turn reads until the system says
  // there is nothing more.
  s.announce = true;
  return true;
}

// One turn of a connection: at most one read from the system and one
// DataArrival event. A connection with more to read, or whose handler took
// part of its input and left the rest, comes back for another turn behind
// the events that are ready now, so a connection that sends without pause
// cannot keep the others waiting. What is not read yet stays with the
// system, whose flow control holds the sender back; what was read and not
// handled counts against the input cap.
void Turn(int slot, std::uint64_t serial) {
  Slot& s = SlotAt(slot);
  if (s.serial != serial || s.state != SocketState::Connected) return;
  if (s.inDataEvent) {
    // A handler ran the loop: the turn comes after the event instead.
    s.turnAfterEvent = true;
    return;
  }
  if (s.kernelMayHoldMore && !s.peerEnded && !ReadOnce(slot)) return;
  if (s.input.Empty()) s.announce = false;
  if (s.announce) {
    s.announce = false;
    const std::size_t before = s.input.Size();
    s.inDataEvent = true;
    const auto total = static_cast<std::int32_t>(before);
    Raise("Socket_DataArrival", [&] { Array().events->DataArrival(slot, total); });
    if (s.serial != serial) return;  // closed inside the event
    s.inDataEvent = false;
    if (s.state != SocketState::Connected) return;
    // Bytes the handler left untouched are announced again only with new ones.
    if (s.input.Size() < before && !s.input.Empty()) s.announce = true;
    if (s.turnAfterEvent) {
      s.turnAfterEvent = false;
      s.kernelMayHoldMore = true;
    }
  }
  if (s.peerEnded && !s.announce) {
    PeerClosed(slot);
    return;
  }
  if (s.announce || (s.kernelMayHoldMore && !s.peerEnded)) PostTurn(slot);
}

void PostTurn(int slot) {
  Slot& s = SlotAt(slot);
  if (s.turnPosted) return;
  s.turnPosted = true;
  asio::post(EventLoop(), [slot, serial = s.serial] {
    Slot& now = SlotAt(slot);
    if (now.serial != serial) return;
    now.turnPosted = false;
    Turn(slot, serial);
  });
}

// The wait stays armed as long as the connection is open, so no arrival goes
// unheard while the connection waits for its turn.
void OnReadable(int slot, std::uint64_t serial, const asio::error_code& ec) {
  Slot& s = SlotAt(slot);
  if (s.serial != serial || s.state != SocketState::Connected) return;
  if (ec) {
    if (ec != asio::error::operation_aborted) FailNow(slot, ErrorNumber(ec), ec.message());
    return;
  }
  s.kernelMayHoldMore = true;
  ArmRead(slot);
  if (s.inDataEvent) {
    s.turnAfterEvent = true;
  } else if (!s.turnPosted) {
    Turn(slot, serial);
  }
}

void ArmRead(int slot) {
  Slot& s = SlotAt(slot);
  s.socket->async_wait(tcp::socket::wait_read, [slot, serial = s.serial](const asio::error_code& ec) {
    OnReadable(slot, serial, ec);
  });
}

void ArmAccept(std::uint64_t serial);

void OnAccept(std::uint64_t serial, const asio::error_code& ec, tcp::socket peer) {
  SocketArray& a = Array();
  if (a.slots[0].serial != serial || !a.listener) return;
  if (ec) {
    if (ec == asio::error::operation_aborted) return;
    // The listener stays open: one failed accept is no reason to stop serving.
    Raise("Socket_Error", [&] { a.events->Error(kListenSocket, ErrorNumber(ec), ec.message()); });
    if (a.slots[0].serial != serial || !a.listener) return;
    a.acceptRetry.emplace(EventLoop(), kAcceptRetry);
    a.acceptRetry->async_wait([serial](const asio::error_code& wait) {
      if (!wait && Array().slots[0].serial == serial && Array().listener) ArmAccept(serial);
    });
    return;
  }
  asio::error_code rec;
  const auto remote = peer.remote_endpoint(rec);
  const std::int32_t id = a.lastRequestId = a.lastRequestId == std::numeric_limits<std::int32_t>::max() ? 1 : a.lastRequestId + 1;
  a.pending.insert_or_assign(id, PendingRequest{std::move(peer), rec ? std::string() : remote.address().to_string()});
  Raise("Socket_ConnectionRequest", [&] { a.events->ConnectionRequest(kListenSocket, id); });
  a.pending.erase(id);  // not taken during the event: the client is let go
  if (a.slots[0].serial == serial && a.listener) ArmAccept(serial);
}

void ArmAccept(std::uint64_t serial) {
  Array().listener->async_accept([serial](const asio::error_code& ec, tcp::socket peer) {
    OnAccept(serial, ec, std::move(peer));
  });
}

void CloseListener() {
  SocketArray& a = Array();
  a.listener.reset();
  a.acceptRetry.reset();
  a.pending.clear();
  DropConnection(a.slots[0], SocketState::Closed);
}

std::string FirstMachineIPv4() {
  std::string found = "127.0.0.1";
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return found;
  for (ifaddrs* i = list; i != nullptr; i = i->ifa_next) {
    if (i->ifa_addr == nullptr || i->ifa_addr->sa_family != AF_INET) continue;
    if ((i->ifa_flags & IFF_UP) == 0 || (i->ifa_flags & IFF_LOOPBACK) != 0) continue;
    char text[INET_ADDRSTRLEN] = {};
    const auto* in = reinterpret_cast<const sockaddr_in*>(i->ifa_addr);
    if (inet_ntop(AF_INET, &in->sin_addr, text, sizeof text) != nullptr) {
      found = text;
      break;
    }
  }
  freeifaddrs(list);
  return found;
}

void EndFarewell(std::uint64_t id) { Array().farewells.erase(id); }

Farewell* FindFarewell(std::uint64_t id) {
  const auto found = Array().farewells.find(id);
  return found == Array().farewells.end() ? nullptr : found->second.get();
}

void DrainFarewell(std::uint64_t id) {
  Farewell* f = FindFarewell(id);
  f->socket.async_read_some(asio::buffer(f->sink), [id](const asio::error_code& ec, std::size_t) {
    if (FindFarewell(id) == nullptr) return;
    if (ec) {
      EndFarewell(id);  // the client has gone (or the socket failed)
      return;
    }
    DrainFarewell(id);
  });
}

void StartFarewell(tcp::socket socket, std::span<const std::uint8_t> words) {
  SocketArray& a = Array();
  const std::uint64_t id = ++a.lastFarewell;
  Farewell& f = *a.farewells.emplace(id, std::make_unique<Farewell>(std::move(socket), words)).first->second;
  asio::async_write(f.socket, asio::buffer(f.bytes), [id](const asio::error_code& ec, std::size_t) {
    Farewell* now = FindFarewell(id);
    if (now == nullptr) return;
    if (ec) {
      EndFarewell(id);
      return;
    }
    asio::error_code ignored;
    now->socket.shutdown(tcp::socket::shutdown_send, ignored);
    DrainFarewell(id);
  });
  f.linger.expires_after(kFarewellLinger);
  f.linger.async_wait([id](const asio::error_code& ec) {
    if (!ec) EndFarewell(id);
  });
}

}  // namespace

void SetSocketEvents(SocketEvents* events) { Array().events = events; }

void Sockets_Init() {
  CloseListener();
  Array().farewells.clear();
  for (int i = 1; i < kSocketCount; ++i) {
    DropConnection(SlotAt(i), SocketState::Closed);
    SlotAt(i).remoteIP.clear();
  }
  Array().inputCap = kDefaultInputCap;
  Array().outputCap = kDefaultOutputCap;
}

void SetSocketBufferCaps(std::size_t inputCap, std::size_t outputCap) {
  Array().inputCap = inputCap;
  Array().outputCap = outputCap;
}

void Listen(std::uint16_t port, const std::string& bindAddress) {
  CloseListener();
  asio::error_code ec;
  const auto address = asio::ip::make_address_v4(bindAddress, ec);
  if (ec) RaiseError(ErrorKind::InvalidArgument, "Invalid bind address: " + bindAddress);
  tcp::acceptor acceptor(EventLoop());
  const tcp::endpoint at(address, port);
  acceptor.open(at.protocol(), ec);
  if (!ec) acceptor.set_option(tcp::acceptor::reuse_address(true), ec);
  if (!ec) acceptor.bind(at, ec);
  if (!ec) acceptor.listen(asio::socket_base::max_listen_connections, ec);
  if (ec) RaiseError(ErrorKind::Other, ec.message());
  SocketArray& a = Array();
  a.listener.emplace(std::move(acceptor));
  a.slots[0].state = SocketState::Listening;
  a.slots[0].serial = NextSerial();
  ArmAccept(a.slots[0].serial);
}

bool Accept(int slot, std::int32_t requestId) {
  Slot& s = CheckedSlot(slot);
  if (slot == kListenSocket || s.state != SocketState::Closed) return false;
  auto it = Array().pending.find(requestId);
  if (it == Array().pending.end()) return false;
  DropConnection(s, SocketState::Connected);
  s.socket.emplace(std::move(it->second.socket));
  s.remoteIP = std::move(it->second.remoteIP);
  Array().pending.erase(it);
  asio::error_code ec;
  s.socket->non_blocking(true, ec);
  // Messages go out whole at the end of each event; holding them back for
  // more bytes would only add latency.
  s.socket->set_option(tcp::no_delay(true), ec);
  ArmRead(slot);
  return true;
}

void Reject(std::int32_t requestId, std::span<const std::uint8_t> farewell) {
  SocketArray& a = Array();
  const auto found = a.pending.find(requestId);
  if (found == a.pending.end()) return;
  if (!farewell.empty() && a.farewells.size() < kMaxFarewells) StartFarewell(std::move(found->second.socket), farewell);
  a.pending.erase(found);
}

void ServeInput(int slot) {
  Slot& s = CheckedSlot(slot);
  if (slot == kListenSocket || s.state != SocketState::Connected || s.input.Empty()) return;
  s.announce = true;
  PostTurn(slot);
}

bool Send(int slot, std::span<const std::uint8_t> bytes) {
  Slot& s = CheckedSlot(slot);
  if (s.state != SocketState::Connected || slot == kListenSocket) return false;
  if (bytes.size() > Array().outputCap - std::min(Array().outputCap, s.output.Size())) {
    FailLater(slot, kSocketErrorOutputFull, "Output buffer full");
    return false;
  }
  s.output.Append(bytes);
  // Output goes out once the events that are ready now have run, so what
  // many events queue for one connection leaves in one send.
  if (!s.dirty) {
    s.dirty = true;
    Array().dirty.push_back(slot);
  }
  if (!Array().flushPosted) {
    Array().flushPosted = true;
    asio::post(EventLoop(), [] { FlushDirty(); });
  }
  return true;
}

void FlushSocketOutput() {
  for (int i = 1; i < kSocketCount; ++i) {
    const Slot& s = SlotAt(i);
    if (s.state == SocketState::Connected && !s.output.Empty() && !s.writeArmed) FlushSlot(i);
  }
}

std::int32_t BytesWaiting(int slot) { return static_cast<std::int32_t>(CheckedSlot(slot).input.Size()); }

std::size_t OutputWaiting(int slot) { return CheckedSlot(slot).output.Size(); }

int PeekByte(int slot) {
  const Slot& s = CheckedSlot(slot);
  return s.input.Empty() ? -1 : s.input.Front();
}

void Read(int slot, std::span<std::uint8_t> into) {
  Slot& s = CheckedSlot(slot);
  if (s.input.Size() < into.size()) RaiseError(ErrorKind::InputPastEnd);
  if (!into.empty()) std::memcpy(into.data(), s.input.Data(), into.size());
  s.input.Consume(into.size());
}

std::vector<std::uint8_t> Read(int slot, std::size_t n) {
  if (CheckedSlot(slot).input.Size() < n) RaiseError(ErrorKind::InputPastEnd);
  std::vector<std::uint8_t> bytes(n);
  Read(slot, std::span<std::uint8_t>(bytes));
  return bytes;
}

std::uint8_t ReadByte(int slot) {
  std::uint8_t byte = 0;
  Read(slot, std::span<std::uint8_t>(&byte, 1));
  return byte;
}

void Close(int slot) {
  Slot& s = CheckedSlot(slot);
  if (slot == kListenSocket) {
    CloseListener();
    return;
  }
  // A last message (a refusal, say) usually fits the system's buffer.
  if (s.state == SocketState::Connected && !s.output.Empty()) FlushSlot(slot);
  DropConnection(s, SocketState::Closed);
}

SocketState State(int slot) { return CheckedSlot(slot).state; }

std::string RemoteHostIP(int slot) { return CheckedSlot(slot).remoteIP; }

std::string LocalIP(int slot) {
  const Slot& s = CheckedSlot(slot);
  asio::error_code ec;
  tcp::endpoint at;
  if (slot == kListenSocket && Array().listener) {
    at = Array().listener->local_endpoint(ec);
  } else if (s.socket) {
    at = s.socket->local_endpoint(ec);
  } else {
    return FirstMachineIPv4();
  }
  if (ec || at.address().is_unspecified()) return FirstMachineIPv4();
  return at.address().to_string();
}

std::uint16_t LocalPort(int slot) {
  const Slot& s = CheckedSlot(slot);
  asio::error_code ec;
  tcp::endpoint at;
  if (slot == kListenSocket && Array().listener) {
    at = Array().listener->local_endpoint(ec);
  } else if (slot != kListenSocket && s.socket) {
    at = s.socket->local_endpoint(ec);
  } else {
    return 0;
  }
  return ec ? 0 : at.port();
}

}  // namespace platform
