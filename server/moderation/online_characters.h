// Characters the message stores tell at once (new mail, a new post): every
// player slot is looked at, and a character counts as online when its slot
// carries a client connection, not by where the slot lies.
#pragma once

#include <cstdint>
#include <string>

struct PlayerRecord;

bool Is_Online_Character(const PlayerRecord& p);
// The slot of the online character with that UUID, or 0.
std::int16_t Online_Slot_Of(std::int32_t uuid);

// The trimmed directory name of a UUID; empty for entry 0 (the game's own
// letters) and any entry never named.
std::string Directory_Name_Of(std::int32_t uuid);
