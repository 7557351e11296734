// A square of the map saved under a name and laid down again elsewhere: the
// items lying there, the item and monster spawn points and the surface of
// the cells, in four files of the data folder's "export" folder. The square
// starts at the administrator's cell and reaches size cells on in growing x
// and y, on his level.
#pragma once

#include <cstdint>
#include <string>

// "/EXPORTMAP name, size" and "/IMPORTMAP name, size", as typed.
void modWorld_Export_Map(std::int16_t index, const std::string& text);
void modWorld_Import_Map(std::int16_t index, const std::string& text);
