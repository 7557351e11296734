// The pool's size and free slots, for the log.
#pragma once

#include <cstdint>

void modItem_Stats(std::int16_t cut);
