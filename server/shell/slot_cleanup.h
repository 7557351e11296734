// The game's clean-up of a closed connection's slot, which the core runs
// through its slot clean-up hook.
#pragma once

#include <cstdint>

// The character leaves the world, a logged-on account is written back, the
// record is reset, those who saw the character see its place emptied, and the
// name list is rebuilt.
void Free_Connection_Slot(std::int16_t Index);
