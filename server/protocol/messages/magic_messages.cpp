/*
 * Range-checked reads and writes of the rune bag's count bytes by position.
 */
#include "protocol/messages/magic_messages.h"

#include "base/errors.h"

namespace {

constexpr std::int64_t kLastRunePosition = 100;

// The position must pass the 16-bit check and lie in 0..100, where 0 is the ID byte.
int RunePosition(std::int64_t position) {
  if (codec::CheckedInt16(position) < 0 || position > kLastRunePosition) RaiseError(ErrorKind::SubscriptOutOfRange);
  return static_cast<int>(position);
}

}  // namespace

void clsPktRuneBag::SetRuneData(std::int64_t value, std::int64_t position) {
  codec::SetU8(Buffer(), RunePosition(position), value);
}

std::uint8_t clsPktRuneBag::GetRuneData(std::int64_t position) const {
  return codec::GetU8(Buffer(), RunePosition(position));
}
