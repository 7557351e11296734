/*
 * Returns 0 for an index outside 0..kMaxConnections instead of raising as ClientAt would.
 */
#include "core/connections/connection_identity.h"

#include "core/connections/client_record.h"

std::uint32_t Connection_Serial(std::int16_t index) {
  if (index < 0 || index > kMaxConnections) return 0;
  return ClientAt(index).Serial;
}
