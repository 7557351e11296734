#pragma once

#include <cstdint>

void modRule_Init();
void modRule_Save();
