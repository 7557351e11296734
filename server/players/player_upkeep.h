#pragma once

#include <cstdint>

void modPlayer_Process_Players();
void modPlayer_Idle_Land_Check();
