// Which administrator levels a character or an account has, from the ADMIN=,
// SUPERADMIN=, ULTRAADMIN= and BUILDERADMIN= lists of the settings; and the
// birth date and age of a character in the world's calendar.
#pragma once

#include <cstdint>
#include <string>

// Slot tests: -1 true, 0 false; a slot without a connection fails (logged).
std::int16_t modPlayer_Admin(std::int16_t index);  // needs "ADMIN" in the name
std::int16_t modPlayer_SuperAdmin(std::int16_t index);
std::int16_t modPlayer_UltraAdmin(std::int16_t index);
std::int16_t modPlayer_BuilderAdmin(std::int16_t index);

// 0 none, 1 ADMIN, 2 SUPERADMIN, 3 ULTRAADMIN: the highest list holding name.
std::int16_t modPlayer_Admin_Logon(const std::string& name);

// The DOB and AGE answers, sent to the slot's connection.
void modPlayer_DOB(std::int16_t index);
void modPlayer_Age(std::int16_t index);
// Age in world days (a year of 12 months of 30 days); 0 on an error.
std::int32_t modPlayer_AgeX(std::int16_t index);

// Administrators and super-administrators in the world may send as fast as
// they like: true when connection Index holds such a character.
bool Exempt_From_Burst_Limit(std::int16_t Index);
