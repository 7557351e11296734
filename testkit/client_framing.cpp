/*
 * The client's copy of the server's check-byte framing. Seed builds both rows and resets both
 * counters. Each Next call advances its own counter and reads its own row. A frame is the data,
 * then the next outgoing check byte, then a checksum computed over the data with that byte.
 */
#include "testkit/client_framing.h"

void ClientFraming::Seed(std::uint16_t seed) {
  Build_Check_Byte_Rows(seed, serverReceive_, serverSend_);
  outgoing_ = 0;
  incoming_ = 0;
  seeded_ = true;
}

std::uint8_t ClientFraming::Advance(int& position, const CheckByteRow& row) {
  // The counter moves before it is read and wraps from kCheckByteRowLength-1 to 0. After Seed, the
  // first byte used is at position 1, and position 0 comes only after a wrap.
  position = position + 1 > kCheckByteRowLength - 1 ? 0 : position + 1;
  return row[static_cast<std::size_t>(position)];
}

std::uint8_t ClientFraming::NextOutgoingCheckByte() { return Advance(outgoing_, serverReceive_); }

std::uint8_t ClientFraming::NextIncomingCheckByte() { return Advance(incoming_, serverSend_); }

std::vector<std::uint8_t> ClientFraming::Frame(std::span<const std::uint8_t> data) {
  std::vector<std::uint8_t> out;
  out.reserve(data.size() + 2);
  AppendFrame(data, out);
  return out;
}

void ClientFraming::AppendFrame(std::span<const std::uint8_t> data, std::vector<std::uint8_t>& out) {
  out.insert(out.end(), data.begin(), data.end());
  // The check byte is drawn first because the checksum depends on it; each frame uses up exactly
  // one outgoing position.
  const std::uint8_t check = NextOutgoingCheckByte();
  out.push_back(check);
  out.push_back(Calc_CheckSum(data, check));
}
