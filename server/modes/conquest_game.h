#pragma once

#include <cstdint>

void modConquest_Init();
void modConquest_Process();
