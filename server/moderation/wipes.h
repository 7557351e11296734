// The top administrators' wipes, which start a world over. None of them
// yields: each runs whole before any other event.
#pragma once

#include <cstdint>

// Every parcel a character owned becomes unclaimed, and every unclaimed
// parcel loses what lies on it and its grass starts over; the administrators'
// land is untouched. The container records are all dropped, and no item (on
// the map or carried) names one afterwards. Nothing is sent.
void modMisc_Wipe();
// Deletes every character but the administrators' and those in the world,
// with their land, tames, guild and faction places.
void modMisc_Wipe_Players(std::int16_t index);
// Boots every other connection, then takes every character's spells and runes
// and gives back the starter spells whose skill he trained, with 5 of each of
// their runes. A starter spell the records cannot hold stops it first.
void modMisc_Wipe_Spells(std::int16_t index);
