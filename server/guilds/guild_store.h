#pragma once

#include <cstdint>

void modGuild_Init();
void modGuild_Save();
