// Stand-in until monster.ini is read: no definition is the player traders' or the mules'.
#pragma once

#include <cstdint>

// The monster numbers of the definitions of bought player traders and of
// mules; 0 or less when there is none.
extern std::int16_t TraderDefNo;
extern std::int16_t MuleDefNo;
