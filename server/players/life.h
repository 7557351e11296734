// Taking life from a character or a monster, and the death that follows.
#pragma once

#include <cstdint>

// Takes amount LIFE from the slot (a negative amount adds, without a cap);
// killer is the slot that caused it (0 for none). With announce nonzero a
// death is told and its resurrection queued here. -1 exactly when this call
// brought Life from above 0 to 0; 0 otherwise. Gods, administrators and
// (unless TRADERDEATH) player traders and mules lose nothing.
std::int16_t modPlayer_Reduce_Life(std::int16_t index, std::int16_t amount, std::int16_t announce,
                                   std::int16_t killer);
// Books a death: counters, lives, timed effects, vitae and dropped items, the
// protection after it. Called by modPlayer_Reduce_Life only.
void modPlayer_Death(std::int16_t index, std::int16_t killer);
// Tells a death ("You are dead." and, for a character, the world notice) and
// queues its Resurrect event due at dueTime; only once per death, so every
// place that finds the slot dead may call it.
void modPlayer_Announce_Death(std::int16_t index, double dueTime);
// The upkeep's look at a slot: one whose Life is 0 or less is set to 0 and its
// death announced (once), with the resurrection due at 0.5.
void modPlayer_Death_Test(std::int16_t index);
