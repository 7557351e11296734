// The parcels a character holds: his list, the clean pass over deleted
// characters' land, the count that limits his claims and gifts, the owner of
// the parcel under him, and the administrators' freeing of one character's land.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct PlayerRecord;

// LANDLIST (clean false): the caller's parcels, their count and his
// allowance; his LandClaims becomes the count. LANDCLEAN and the deletion of a
// character (clean true, connection 30000 sends nothing): frees every parcel
// of a deleted character that no guild holds, logging each.
void modMisc_Land_List(std::int16_t index, bool clean);

// The parcels that count against the character: his own and, unless he is a
// top administrator, those of the other characters of his account; guild land
// never counts.
std::int16_t modMisc_Land_Total(std::int16_t slot, std::int32_t uuid);

// How many parcels the character may hold: MAXLANDOWN (his level with
// USELEVELFORMAXLANDCLAIM), plus 1 and his ExtraLand when he has perks.
int Land_Allowance(const PlayerRecord& p);

// LANDOWNER: who holds the parcel under the caller.
void modMisc_Land_Owner(std::int16_t index);

// FREEPLAYERSLAND: resets every parcel the named living character owns.
void modMisc_Free_Players_Land(std::int16_t index, const std::string& text);

// The name a land command was given: the text after its first n characters
// (mark, keyword and one separator), trimmed and upper-cased; empty when the
// text is no longer than that.
std::string Land_Command_Name(const std::string& text, std::size_t n);
// The first living directory entry of that name (compared trimmed and
// upper-cased), from UUID 1 up; 0 for none. With last, the last one instead.
std::int32_t Land_Directory_UUID(const std::string& name, bool last);
