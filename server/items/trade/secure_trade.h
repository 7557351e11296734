// What the rest of the server tells a secure trade: an inventory slot changed
// under an offer, or a trader left the world.
#pragma once

#include <cstdint>

// An inventory slot of the character in player slot Index changed. When an
// offer names that slot and either side had accepted, both accepts are
// taken back and both traders are told, so no one trades for what he did
// not see.
void modPlayer_Secure_Trade_Slot_Changed(std::int16_t Index, std::int32_t Slot);

// The character in player slot Index leaves the world: his trade ends, and
// his partner's window is closed and its fields cleared.
void modPlayer_Secure_Trade_Leave(std::int16_t Index);
