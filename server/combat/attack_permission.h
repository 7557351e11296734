// May this attacker attack this target now? Every attack and offensive spell
// asks first; the refusals that concern a character tell him why.
#pragma once

#include <cstdint>

// True allows the attack of Player slot attacker on Player slot target.
bool modPlayer_Attack_OK(std::int16_t attacker, std::int16_t target);
// True when the target is protected from the attacker by the land, factions,
// levels, guilds, PK flags or a shared address. With notify the refusals by
// level, PK flag and address are told; those by land and faction always are.
bool modPlayer_PK_Protection(std::int16_t attacker, std::int16_t target, bool notify);
