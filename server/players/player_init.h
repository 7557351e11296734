#pragma once

#include <cstdint>

void modPlayer_Init();
void modPlayer_Init_Skills();
