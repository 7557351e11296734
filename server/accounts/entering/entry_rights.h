// The rights and rule flags a character or monster gets on entering the
// world: never trusted from the stored record, always worked out again from
// the account, the administrator lists, the world's switches and the skills.
// Each is one step of the slot binding (slot_binding.cpp) and runs in its place.
#pragma once

#include <cstdint>

// Perks base: the character's own flag, or perks for all with PERKS or FACTIONRULES.
void Entry_Perks_Base(std::int16_t slot);
// Perks, moderator, first entry and tribunal from the account (characters only).
void Entry_Account_Flags(std::int16_t slot, std::int16_t connection);
// PK forced by skills or switches, then the conquest set-up.
void Entry_Force_PK(std::int16_t slot);
// Every administrator right and god mode taken away.
void Entry_Rights_Reset(std::int16_t slot);
// Rights from the lists, the administrator boost and the name marks, then the
// demotion of a former administrator and the skill-cap notice (characters only).
void Entry_Admin_Rights(std::int16_t slot);
// The boosts of a deity.
void Entry_Deity(std::int16_t slot);
