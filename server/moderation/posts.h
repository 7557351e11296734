#pragma once

#include <cstdint>

void modPost_Init();
void modPost_Save();
void modPost_Process();
