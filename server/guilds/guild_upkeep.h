/*
 * The daily No War countdown, monthly upkeep, and daily experience share-out.
 */
#pragma once

#include <cstdint>

void modGuild_Process();
void modGuild_Process_X();
void modGuild_Process_XP();
