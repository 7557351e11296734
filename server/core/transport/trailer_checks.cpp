/*
 * Reads and tests the two trailer bytes that follow a framed message's data. The check byte must
 * equal the connection's next receive-direction check byte. The checksum byte must equal
 * Calc_CheckSum of the data and the check byte read. A failure logs a warning naming the client,
 * then closes and cleans up the slot. Each test runs inside Guard, so a throw also yields 0.
 */
#include "core/transport/trailer_checks.h"

#include <string>

#include "base/error_guard.h"
#include "core/connections/client_record.h"
#include "core/connections/connection_slots.h"
#include "core/log/log.h"
#include "core/transport/check_byte_algorithms.h"
#include "core/transport/check_byte_rows.h"
#include "protocol/wire_message.h"

namespace {

// The close handler runs before the slot's cleanup.
void Boot(std::int16_t Index) {
  Winsock1_Close(Index);
  Clean_Closed_Connection(Index);
}

}  // namespace

std::int16_t Recv_Random_Byte(std::int16_t Index, InFrame& in, std::uint8_t& received) {
  return Guard("Recv_Random_Byte", std::int16_t{0}, [&]() -> std::int16_t {
    received = in.ReadByte();
    // The expected byte is fetched on every call, pass or fail, so the receive row advances once
    // per message.
    const std::uint8_t expected = modMisc_Get_RandomByte(Index, kReceiveDirection);
    if (received == expected) return -1;
    Add_Log("WARNING: RandomByte Check Failed : " + std::to_string(received) + "/" + std::to_string(expected) +
            " : Booted " + ClientAt(Index).ClientName.Trimmed());
    Boot(Index);
    return 0;
  });
}

std::int16_t Recv_CheckSum(std::int16_t Index, InFrame& in, std::span<const std::uint8_t> data,
                           std::uint8_t checkByte) {
  return Guard("Recv_CheckSum", std::int16_t{0}, [&]() -> std::int16_t {
    const std::uint8_t received = in.ReadByte();
    if (received == Calc_CheckSum(data, checkByte)) return -1;
    // Empty data leaves the packet field blank rather than reading data[0].
    const std::string first = data.empty() ? std::string() : std::to_string(data[0]);
    Add_Log("WARNING: Checksum Failed : Booted " + ClientAt(Index).ClientName.Trimmed() + " : pkt " + first);
    Boot(Index);
    return 0;
  });
}

namespace {

bool CheckedData(std::int16_t Index, InFrame& in, std::size_t size, std::span<const std::uint8_t>& data) {
  data = in.Read(size);
  std::uint8_t check = 0;
  // When the check byte fails, the checksum byte is never read and the connection is already
  // booted.
  if (!Recv_Random_Byte(Index, in, check)) return false;
  return Recv_CheckSum(Index, in, data, check) != 0;
}

}  // namespace

bool Recv_Checked(std::int16_t Index, InFrame& in, std::size_t size) {
  std::span<const std::uint8_t> data;
  return CheckedData(Index, in, size, data);
}

bool Recv_Framed_Message(std::int16_t Index, InFrame& in, WireMessage& message) {
  std::span<const std::uint8_t> data;
  // The message is loaded only after both trailer bytes have passed.
  if (!CheckedData(Index, in, static_cast<std::size_t>(message.Size()), data)) return false;
  message.SetData(data);
  return true;
}
