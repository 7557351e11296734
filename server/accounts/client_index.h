/*
 * Declares the account index's start-up call; its definition only traces its name.
 */
#pragma once

#include <cstdint>

void modMisc_Init_ClientList(std::int16_t rebuild);
