#pragma once

#include <cstdint>

void modMail_Init();
void modMail_Save();
