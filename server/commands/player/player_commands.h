// The player keyword table: what every row hands its handler, and a tap that
// lets a test watch the table alone. The table itself is run through
// Player_Text_Command (commands/dispatcher/interpreters.h).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// What a row passes: nothing, the connection, the whole text, the text after
// its first k characters, the speaker's player slot (with or without the
// whole text), or a fixed text in place of the typed one.
enum class RowPass : std::uint8_t { None, Index, Text, Rest, Slot, SlotText, Fixed };

struct PlayerRowCall {
  std::int16_t index = 0;  // the speaker's connection
  std::int16_t slot = 0;   // his player slot
  RowPass pass = RowPass::None;
  std::string text;         // as the row passes it: whole, rest or fixed; "" otherwise
  std::int32_t value = 0;   // the row's fixed extra value (mode, colour, direction, part)
  bool operator==(const PlayerRowCall&) const = default;
};

// While set, a matching row hands its call to the tap (with its handler's
// name) instead of running it; the muzzle test and the row's refusal still
// run. Tests only; nullptr restores the table.
using PlayerRowTap = std::function<void(std::string_view handler, const PlayerRowCall& call)>;
void Set_Player_Row_Tap(PlayerRowTap tap);
