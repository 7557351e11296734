#pragma once

#include <cstdint>
#include <string>

void modMail_Init();
void modMail_Save();
// Tells an entering character how much mail waits.
void modMail_Check(std::int16_t index);
// A letter from one character to another.
void modMail_Add_2(const std::string& from, const std::string& to, const std::string& text);
