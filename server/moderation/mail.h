#pragma once

#include <cstdint>

void modMail_Init();
void modMail_Save();
// Tells an entering character how much mail waits.
void modMail_Check(std::int16_t index);
