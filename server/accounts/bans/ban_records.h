// The bans of the logon gate: name bans (TempBans), address and machine bans
// (IpBans) and the accounts exempt from address bans (IpExceptions). Each
// table counts from 0; entry 0 is never used.
#pragma once

#include <array>
#include <cstdint>

#include "base/checked_table.h"
#include "base/fixed_text.h"

struct BanRecord {
  std::int16_t InUse = 0;
  FixedText Name{20};
  double Until = 0;  // last day of a dated ban (days since 30 December 1899)
  FixedText IP{15};
  std::int16_t Forever = 0;
  std::int32_t UUID = 0;
  FixedText Info2Data2{30};  // machine text of the banned character's last logon
  FixedText Info2Data1{30};  // network address text, compared by the machine ban
  std::array<std::uint8_t, 20> Reserved{};

  bool operator==(const BanRecord&) const = default;
};

struct IpExceptionRecord {
  std::int16_t InUse = 0;
  FixedText Name{20};
  std::int32_t UUID = 0;
  std::array<std::uint8_t, 101> Reserved{};

  bool operator==(const IpExceptionRecord&) const = default;
};

extern CheckedTable<BanRecord> TempBans;
extern CheckedTable<BanRecord> IpBans;
extern CheckedTable<IpExceptionRecord> IpExceptions;
