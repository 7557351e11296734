// The rune bag as the client sees it.
#pragma once

#include <cstdint>

// Sends the character's connection the counts of all 100 rune kinds.
void modItem_Send_RuneBag(std::int16_t PlayerSlot);
