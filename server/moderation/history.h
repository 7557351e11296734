#pragma once

#include <cstdint>

void modHistory_Init();
void modHistory_Save();
void modHistory_Clean();
