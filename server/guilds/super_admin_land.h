// Stand-in until land rights are built: only an ultra administrator, or any
// super administrator while ALLOWSUPERALLRIGHTS is set, may build anywhere.
#pragma once

#include <cstdint>

bool modMisc_Super_Admin_Land(std::int16_t slot, std::int16_t x, std::int16_t y);
