/*
 * Holds each connection's receive and send rows of check bytes in one table indexed by connection
 * slot. It fills a slot's rows from a freshly drawn seed and sends that seed to the client. It
 * then hands out the rows' bytes one position at a time through counters kept in the client
 * record.
 */
#include "core/transport/check_byte_rows.h"

#include <array>
#include <cmath>

#include "base/error_guard.h"
#include "base/errors.h"
#include "core/connections/client_record.h"
#include "core/transport/check_byte_algorithms.h"
#include "core/transport/send.h"
#include "platform/random.h"
#include "protocol/messages/handshake_messages.h"

namespace {

struct Rows {
  std::array<CheckByteRow, kMaxConnections + 1> receive{};
  std::array<CheckByteRow, kMaxConnections + 1> send{};
};

Rows& Table() {
  static Rows rows;
  return rows;
}

// Indexes 0..kMaxConnections fit the table's kMaxConnections + 1 rows. Any other index raises
// Subscript out of range, which the callers' guards log.
std::size_t Checked(std::int16_t index) {
  if (index < 0 || index > kMaxConnections) RaiseError(ErrorKind::SubscriptOutOfRange);
  return static_cast<std::size_t>(index);
}

// The counter is advanced before it is read, so after a reset to 0 the first byte comes from
// position 1. Position 0 is reached only when 1000 wraps to 0.
std::uint8_t Next(std::int16_t& counter, const CheckByteRow& row) {
  counter = static_cast<std::int16_t>(counter + 1);
  // A counter that somehow stands outside the row starts it over rather than read past it.
  if (counter > kCheckByteRowLength - 1 || counter < 0) counter = 0;
  return row[static_cast<std::size_t>(counter)];
}

}  // namespace

void modMisc_Setup_RandomByte(std::int16_t Index) {
  Guard("modMisc_Setup_RandomByte", [&] {
    const std::size_t i = Checked(Index);
    ClientRecord& c = ClientAt(Index);
    const auto seed = static_cast<std::int16_t>(std::floor(platform::Rnd() * (kCheckByteSeedBound + 1)));
    c.CheckByteSeed = seed;
    Build_Check_Byte_Rows(static_cast<std::uint16_t>(seed), Table().receive[i], Table().send[i]);
    c.RecvCheckCount = 0;
    c.SendCheckCount = 0;
    clsPktRandomByte message;
    message.Randomizer(seed);
    Send_Data(Index, message.Outgoing(), 0, -1);
  });
}

std::uint8_t modMisc_Get_RandomByte(std::int16_t Index, std::int16_t direction) {
  return Guard("modMisc_Get_RandomByte", std::uint8_t{0}, [&]() -> std::uint8_t {
    const std::size_t i = Checked(Index);
    ClientRecord& c = ClientAt(Index);
    if (direction == kReceiveDirection) return Next(c.RecvCheckCount, Table().receive[i]);
    if (direction == kSendDirection) return Next(c.SendCheckCount, Table().send[i]);
    return 0;
  });
}

void Check_Byte_Rows_Init() { Table() = Rows{}; }
