#pragma once

#include <cstdint>

void modTame_Init();
void modTame_Save();
void modTame_Spend_Exp();
