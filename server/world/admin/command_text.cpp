/*
 * Helpers shared by the administrators' commands: 1-based slicing of the typed text, numbers read
 * through ParseNumber and narrowed by CInt16 or CInt32, and the character slot of the typing
 * connection.
 */
#include "world/admin/command_text.h"

#include "base/errors.h"
#include "base/numbers.h"
#include "core/connections/client_record.h"
#include "players/player_record.h"

std::string Mid_Text(std::string_view text, std::size_t from, std::size_t count) {
  // E.g. Mid_Text("ab,cd", 4) gives "cd"; position 0 gives "".
  if (from < 1 || from > text.size()) return {};
  return std::string(text.substr(from - 1, count));
}

std::string After_Text(std::string_view text, std::size_t k) {
  return k >= text.size() ? std::string() : std::string(text.substr(k));
}

std::int16_t Text_Int16(std::string_view text) { return CInt16(ParseNumber(text)); }

std::int32_t Text_Int32(std::string_view text) { return CInt32(ParseNumber(text)); }

std::int16_t Admin_Slot(std::int16_t connection) {
  const std::int16_t slot = ClientAt(connection).PlayerIndex;
  if (slot < 1) RaiseError(ErrorKind::SubscriptOutOfRange);
  PlayerAt(slot);
  return slot;
}
