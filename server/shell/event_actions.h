// What each kind of timed event does when it falls due.
#pragma once

#include <cstdint>
#include <optional>

#include "core/time/events.h"

void Run_Event_Action(const EventRecord& e);

// Who holds a player slot now: the character's number, or for a monster's
// slot the identity of its monster; nullopt for a number that names no slot.
std::optional<std::int32_t> Event_Slot_Identity(std::int16_t slot);
std::int32_t Event_Monster_Identity(std::int16_t monsterIndex);
