// The client's half of the frame: its copy of the connection's two check-byte
// rows and counters, built from the seed the server sent. It puts trailers on
// what the client sends and checks those on what the server sends.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/transport/check_byte_algorithms.h"

class ClientFraming {
 public:
  // Builds both rows from the seed; both counters start at 0.
  void Seed(std::uint16_t seed);
  bool Seeded() const { return seeded_; }

  // The check byte the client appends next (the server's receive row).
  std::uint8_t NextOutgoingCheckByte();
  // The check byte the server appends next (the server's send row).
  std::uint8_t NextIncomingCheckByte();
  // Counters as the server keeps them: the position used last in each row.
  int OutgoingPosition() const { return outgoing_; }
  int IncomingPosition() const { return incoming_; }
  // Takes the incoming counter back to a position it held: a message whose
  // trailers were checked is read again from its start.
  void RewindIncoming(int position) { incoming_ = position; }

  // data, then the next outgoing check byte, then the checksum byte.
  std::vector<std::uint8_t> Frame(std::span<const std::uint8_t> data);
  // Appends the framed data to out.
  void AppendFrame(std::span<const std::uint8_t> data, std::vector<std::uint8_t>& out);

 private:
  static std::uint8_t Advance(int& position, const CheckByteRow& row);

  CheckByteRow serverReceive_{};
  CheckByteRow serverSend_{};
  int outgoing_ = 0;
  int incoming_ = 0;
  bool seeded_ = false;
};
