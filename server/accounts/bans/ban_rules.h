// Rules the ban commands and checks share: when a ban has run out, where a
// new entry goes, how a command's argument reads, and the names in notes and lists.
#pragma once

#include <cstdint>
#include <string>

#include "accounts/bans/ban_records.h"
#include "base/checked_table.h"

// A dated ban holds through its last day and has run out on any later day.
bool Ban_Expired(const BanRecord& b);

// The first free entry from 1 upward; when none is free the table grows by
// 20 and the entry 10 below the new upper bound is taken. Raises Overflow
// when the table would pass entry 32,767.
int Ban_New_Entry(CheckedTable<BanRecord>& table);
int Ban_New_Entry(CheckedTable<IpExceptionRecord>& table);

struct BanArgument {
  std::string Target;  // trimmed, upper-cased
  std::int16_t Days = 1;
};
// The argument after the text's first `start` characters: the target up to
// the first comma and the days after it (1 without a comma, always 1 when
// limited). Raises the error of a days part that is no 16-bit number, or of a
// comma before the start.
BanArgument Ban_Parse_Argument(const std::string& text, std::size_t start, bool limited);

// Sets Forever for days -1, else Until = today + days.
void Ban_Set_Duration(BanRecord& b, std::int16_t days);

// The issuer's character name as shown online; raises when the connection
// has no character.
std::string Ban_Issuer(std::int16_t index);
// The issuer's character's UUID.
std::int32_t Ban_Issuer_UUID(std::int16_t index);
// The name of the character whose UUID set an entry, "unknown" when none.
std::string Ban_Setter(std::int32_t uuid);

// The first directory entry, not deleted, of the character named target; 0 when none.
int Ban_Find_Character(const std::string& target);
