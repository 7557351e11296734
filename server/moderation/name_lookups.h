// Finding a character by the name an administrator typed. The name is
// compared trimmed and upper-cased and the first match in the scan's order
// wins. In player slots a name is compared as others see it, so an online
// administrator is found only with his "@" marks typed; the directory holds
// the names without marks.
#pragma once

#include <cstdint>
#include <string>

// The slot of the first character in the world (an in-use slot held by a
// client connection) of that name, over every slot: a character who came in
// while slots 1 to 100 were all taken sits above them. 0 when none; a
// monster is never taken for a character.
std::int16_t Find_Online_Character(const std::string& name);
// The commands that once looked at slots 1 to 100 only take characters the
// same way, wherever their slot lies.
inline std::int16_t Find_Character_First_Hundred(const std::string& name) { return Find_Online_Character(name); }
// The slot of the first in-use slot of that name, character or monster; 0 when none.
std::int16_t Find_Slot_By_Name(const std::string& name);
// The UUID of the living stored character of that name (in use, not
// deleted); 0 when none.
std::int32_t Find_Stored_Character(const std::string& name);
// The connection, among those in the world, whose character bears that
// name; 0 when none.
std::int16_t Find_In_World_Connection(const std::string& name);
