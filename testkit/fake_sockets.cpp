/*
 * Stands in for the socket port: one FakeSlot per socket holds its state, peer address, unread
 * input and sent bytes. Tests fire the server's event handlers through Connect, Arrive and
 * PeerCloses. The server calls back into Accept, Reject, Send, BytesWaiting, PeekByte, Read and
 * Close. A pending request ID keeps its address until it is accepted or rejected.
 */
#include "testkit/fake_sockets.h"

#include <algorithm>

#include "base/errors.h"
#include "core/connections/connection_slots.h"
#include "core/transport/receive.h"

FakeSockets::FakeSockets() : slots_(platform::kSocketCount) { SetSocketPort(this); }

FakeSockets::~FakeSockets() { SetSocketPort(nullptr); }

void FakeSockets::Reset() {
  slots_.assign(platform::kSocketCount, FakeSlot{});
  pending_.clear();
  rejected_ = 0;
}

FakeSockets::FakeSlot& FakeSockets::Slot(int slot) {
  // An index outside the socket range raises the same subscript error as the server's own arrays.
  if (slot < 0 || slot >= platform::kSocketCount) RaiseError(ErrorKind::SubscriptOutOfRange);
  return slots_[static_cast<std::size_t>(slot)];
}

const FakeSockets::FakeSlot& FakeSockets::Slot(int slot) const {
  if (slot < 0 || slot >= platform::kSocketCount) RaiseError(ErrorKind::SubscriptOutOfRange);
  return slots_[static_cast<std::size_t>(slot)];
}

int FakeSockets::Connect(const std::string& ip) {
  // accepted_ is cleared so that only an accept made during this event counts.
  const std::int32_t id = ++lastRequest_;
  pending_[id] = ip;
  accepted_ = 0;
  Winsock1_ConnectionRequest(0, id);
  // A request neither accepted nor rejected is dropped and counted as rejected. A Reject has
  // already erased and counted its ID, so it is never counted twice.
  if (pending_.erase(id) != 0) ++rejected_;  // not taken during the event: let go
  // The slot that took it, when it is still open after the event (a slot
  // freed for it during the event counts too).
  return accepted_ != 0 && Slot(accepted_).state == platform::SocketState::Connected ? accepted_ : 0;
}

void FakeSockets::Open(int slot, const std::string& ip) {
  FakeSlot& s = Slot(slot);
  // Opens the slot directly, with no request and no event.
  s = FakeSlot{};
  s.state = platform::SocketState::Connected;
  s.ip = ip;
}

void FakeSockets::Arrive(int slot, std::span<const std::uint8_t> bytes) {
  FakeSlot& s = Slot(slot);
  // Bytes sent to a slot that is not connected are dropped.
  if (s.state != platform::SocketState::Connected) return;
  s.input.insert(s.input.end(), bytes.begin(), bytes.end());
  Turns(slot);
}

void FakeSockets::ServeInput(int slot) {
  if (Slot(slot).state == platform::SocketState::Connected && !Slot(slot).input.empty()) Turns(slot);
}

void FakeSockets::Turns(int slot) {
  std::size_t before = 0;
  // The handler is called again while it keeps reading. The loop stops when the slot is no longer
  // connected, the input is empty, or a call read nothing. Two whole messages in one Arrive can
  // therefore be served one per call.
  do {
    before = Slot(slot).input.size();
    Winsock1_DataArrival(static_cast<std::int16_t>(slot), static_cast<std::int32_t>(before));
  } while (Slot(slot).state == platform::SocketState::Connected && !Slot(slot).input.empty() &&
           Slot(slot).input.size() < before);
}

void FakeSockets::PeerCloses(int slot) {
  // The state is Closing while the handler runs. Afterwards it becomes Closed, unless the handler
  // changed it.
  Slot(slot).state = platform::SocketState::Closing;
  Winsock1_Close(static_cast<std::int16_t>(slot));
  if (Slot(slot).state == platform::SocketState::Closing) Slot(slot).state = platform::SocketState::Closed;
}

std::vector<std::uint8_t> FakeSockets::Take(int slot) {
  std::vector<std::uint8_t> out;
  // The swap hands over every sent byte and empties the buffer, so each Take returns only what was
  // sent since the last one.
  out.swap(Slot(slot).sent);
  return out;
}

bool FakeSockets::Accept(int slot, std::int32_t requestId) {
  FakeSlot& s = Slot(slot);
  const auto it = pending_.find(requestId);
  // Refuses the listen slot, a slot that is not closed, and an ID that is unknown or already
  // settled.
  if (slot == platform::kListenSocket || s.state != platform::SocketState::Closed || it == pending_.end()) return false;
  s = FakeSlot{};
  s.state = platform::SocketState::Connected;
  s.ip = it->second;
  pending_.erase(it);
  accepted_ = slot;
  return true;
}

void FakeSockets::Reject(std::int32_t requestId, std::span<const std::uint8_t> farewell) {
  // An unknown ID changes nothing; only the latest farewell is kept.
  if (pending_.erase(requestId) == 0) return;
  ++rejected_;
  farewell_.assign(farewell.begin(), farewell.end());
}

bool FakeSockets::Send(int slot, std::span<const std::uint8_t> bytes) {
  FakeSlot& s = Slot(slot);
  if (s.state != platform::SocketState::Connected) return false;
  // With failSends set, the send fails and the slot turns to Error, so every later send fails too.
  if (s.failSends) {
    s.state = platform::SocketState::Error;  // as the socket array drops a connection whose output overflows
    return false;
  }
  s.sent.insert(s.sent.end(), bytes.begin(), bytes.end());
  return true;
}

std::int32_t FakeSockets::BytesWaiting(int slot) { return static_cast<std::int32_t>(Slot(slot).input.size()); }

int FakeSockets::PeekByte(int slot) {
  const FakeSlot& s = Slot(slot);
  // Shows the first unread byte without taking it, or -1 when nothing waits.
  return s.input.empty() ? -1 : s.input.front();
}

void FakeSockets::Read(int slot, std::span<std::uint8_t> into) {
  FakeSlot& s = Slot(slot);
  // A read longer than what waits raises the error and takes nothing.
  if (s.input.size() < into.size()) RaiseError(ErrorKind::InputPastEnd);
  std::copy_n(s.input.begin(), into.size(), into.begin());
  s.input.erase(s.input.begin(), s.input.begin() + static_cast<std::ptrdiff_t>(into.size()));
}

void FakeSockets::Close(int slot) {
  FakeSlot& s = Slot(slot);
  s.state = platform::SocketState::Closed;
  // Unread input is dropped; the bytes already sent stay for Take.
  s.input.clear();
}

platform::SocketState FakeSockets::State(int slot) { return Slot(slot).state; }

std::string FakeSockets::RemoteHostIP(int slot) { return Slot(slot).ip; }
