// Typed commands are held to one a second per player. The player record's
// LastTextTime holds the GetTime reading from which the next command is
// accepted (entering the world sets it to now).
#pragma once

#include <cstdint>
#include <string_view>

enum class TextShape { Fixed, Variable };

// True when the command may run now. A refusal counts in TextCount; through
// the variable shape the sixth refusal in a row also boots the player.
bool Command_Rate_Allows(std::int16_t Index, std::int16_t slot, TextShape shape);
// A text that starts with "/", "\" or "@".
bool Is_Command_Text(const std::string_view text);
