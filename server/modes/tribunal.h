#pragma once

#include <cstdint>

void modTribunal_Init();
void modTribunal_Save();
