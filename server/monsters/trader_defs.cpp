/*
 * Holds both definition numbers at 0, the value that means neither bought player traders nor mules
 * have a definition.
 */
#include "monsters/trader_defs.h"

std::int16_t TraderDefNo = 0;
std::int16_t MuleDefNo = 0;
