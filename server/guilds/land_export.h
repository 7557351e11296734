// The text list of parcel owners written beside every world save.
#pragma once

#include <string>

// Writes "landowner.txt" from Land_Owner_Map: with FACTIONRULES a picture of
// the factions' land, one line a parcel row; otherwise each owned parcel's
// owner followed by the characters holding rights on it.
void modMisc_Export_Land_Owners();

// The text of that file as the grid stands.
std::string Land_Owners_Text();

// The file's name in the data folder.
inline constexpr const char* kLandOwnerFile = "landowner.txt";
// Logs a failure to write the file, as modMisc_Export_Land_Owners does: for a
// save that writes the text on a worker and logs back on the loop.
void Log_Land_Owners_Error(const std::string& description);
