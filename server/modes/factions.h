#pragma once

#include <cstdint>

void modFaction_Init();
void modFaction_Save();
void modFaction_Process();
