#pragma once

#include <cstdint>

void modAppeal_Init();
void modAppeal_Save();
void modAppeal_Process();
