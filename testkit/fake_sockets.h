// Sockets in memory for tests of the connection code: a test makes clients
// arrive, feeds their bytes, and reads what the server queued for them. The
// events go straight to the transport, as the socket array would raise them.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "core/transport/socket_port.h"

class FakeSockets final : public SocketPort {
 public:
  FakeSockets();  // installs itself
  ~FakeSockets() override;
  FakeSockets(const FakeSockets&) = delete;
  FakeSockets& operator=(const FakeSockets&) = delete;

  // Every socket closed, nothing pending, nothing sent.
  void Reset();
  // A client from ip asks to connect; the slot it got, or 0 when it was let go.
  int Connect(const std::string& ip = "10.0.0.1");
  // Bytes arrive on the slot and the data-arrival event runs with all that
  // waits, again for the rest as long as each event takes part of it (the
  // connection's later turns, run at once).
  void Arrive(int slot, std::span<const std::uint8_t> bytes);
  // The peer closes: the close event runs.
  void PeerCloses(int slot);

  // What the server queued for the slot's client since the last Take.
  std::vector<std::uint8_t> Take(int slot);
  const std::vector<std::uint8_t>& Sent(int slot) const { return Slot(slot).sent; }
  // Requests that were neither accepted nor left pending (taken and closed at once).
  int Rejected() const { return rejected_; }
  // The bytes the last rejected request was sent before it was let go.
  const std::vector<std::uint8_t>& Farewell() const { return farewell_; }
  // The next send to the slot overflows its output: the send fails and the
  // connection drops into the Error state, as the socket array does.
  void FailSends(int slot) { Slot(slot).failSends = true; }
  // The slot reports connected without a connection request (for set-ups).
  void Open(int slot, const std::string& ip = "10.0.0.1");

  bool Accept(int slot, std::int32_t requestId) override;
  void Reject(std::int32_t requestId, std::span<const std::uint8_t> farewell) override;
  bool Send(int slot, std::span<const std::uint8_t> bytes) override;
  std::int32_t BytesWaiting(int slot) override;
  int PeekByte(int slot) override;
  void Read(int slot, std::span<std::uint8_t> into) override;
  void Close(int slot) override;
  // Runs the turns at once, as Arrive does.
  void ServeInput(int slot) override;
  platform::SocketState State(int slot) override;
  std::string RemoteHostIP(int slot) override;

 private:
  struct FakeSlot {
    platform::SocketState state = platform::SocketState::Closed;
    std::deque<std::uint8_t> input;
    std::vector<std::uint8_t> sent;
    std::string ip;
    bool failSends = false;
  };
  // Data-arrival events while each takes part of what waits.
  void Turns(int slot);
  FakeSlot& Slot(int slot);
  const FakeSlot& Slot(int slot) const;

  std::vector<FakeSlot> slots_;
  std::map<std::int32_t, std::string> pending_;
  std::int32_t lastRequest_ = 0;
  int rejected_ = 0;
  std::vector<std::uint8_t> farewell_;
  int accepted_ = 0;  // the slot the last Connect's request was accepted on
};
