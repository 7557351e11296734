// Reading "world.ini" into the running settings.
#pragma once

#include <cstdint>
#include <string>

// Reads the whole file into a fresh settings record, which replaces `Settings` only
// when every line was read. reload 0 is the start-up read: it fixes MAPSIZE and
// sizes the map layers, and fails when MAPSIZE is missing or below 25. A reload
// keeps the map size. Returns false on a failed read (its error line is logged);
// start-up must not go on then.
bool modWorld_Init(std::int16_t reload);

// Where the file is read from.
std::string Settings_File_Path();
