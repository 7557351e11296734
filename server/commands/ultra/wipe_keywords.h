// The wipe commands' keywords. Each carries guard digits after its letters,
// so that no wipe is ever typed by accident (the right to wipe is the ultra
// flag); docs/ADMIN_COMMANDS.md lists them for operators.
#pragma once

#include <string_view>

inline constexpr std::string_view kWipeKeyword = "WIPE4176";
inline constexpr std::string_view kWipePlayersKeyword = "WIPEPLAYERS3058";
inline constexpr std::string_view kWipeSpellsKeyword = "WIPESPELLS62";
