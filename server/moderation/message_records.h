// The records of the five message stores and their stored forms, one byte per
// character and little-endian, no gaps: mail 353 bytes, post 356, rule 307,
// appeal 642, area-history entry 414. Text fields are blank padded when set
// and all zeros in a record never written, as a freed record is.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "base/fixed_text.h"
#include "base/record_fields.h"

constexpr std::size_t kMailRecordSize = 353;
constexpr std::size_t kPostRecordSize = 356;
constexpr std::size_t kRuleRecordSize = 307;
constexpr std::size_t kAppealRecordSize = 642;
constexpr std::size_t kHistoryEntrySize = 414;
// The world-state record each history entry keeps as it stood.
constexpr std::size_t kHistoryClockSize = 255;

struct MailRecord {
  std::int16_t InUse = 0;
  std::int32_t FromUUID = 0;  // 0 for mail the game writes
  std::int32_t ToUUID = 0;
  FixedText FromName{30};  // nothing writes it; kept as read
  FixedText Message{200};
  std::int16_t Year = 0;
  std::int16_t Month = 0;
  std::int16_t Day = 0;
  std::int16_t Hour = 0;
  std::int16_t Minute = 0;
  std::int16_t New = 0;  // -1 unread
  std::array<std::uint8_t, 101> Spare{};
};

struct PostRecord {
  std::int16_t InUse = 0;
  std::int32_t OwnerUUID = 0;
  FixedText Text{250};
  std::int16_t Age = 0;  // game days since the record was taken
  FixedText Spare{98};
};

struct RuleRecord {
  std::int16_t InUse = 0;
  std::int32_t AuthorUUID = 0;
  FixedText Text{200};
  std::array<std::uint8_t, 101> Spare{};
};

struct AppealRecord {
  std::int16_t InUse = 0;
  std::int32_t OwnerUUID = 0;
  FixedText Topic{30};
  FixedText Text{500};
  std::uint8_t Status = 0;  // 0 open, 2 pending, 1 closed (and ageing)
  std::uint8_t Priority = 0;
  std::uint8_t AppealType = 0;  // 2: closed to moderators and plain administrators
  std::int16_t Age = 0;
  std::array<std::int32_t, 5> Editors{};  // staff who edited it, 0 = empty
  std::array<std::uint8_t, 81> Spare{};
};

struct HistoryEntry {
  std::int16_t InUse = 0;
  FixedText Text{100};
  std::int16_t X = 0;
  std::int16_t Y = 0;
  std::int16_t Z = 0;
  std::array<std::uint8_t, kHistoryClockSize> Clock{};  // the world.dat image of WorldState
  std::array<std::uint8_t, 51> Spare{};
};

void Fields(RecordIo& io, MailRecord& r);
void Fields(RecordIo& io, PostRecord& r);
void Fields(RecordIo& io, RuleRecord& r);
void Fields(RecordIo& io, AppealRecord& r);
void Fields(RecordIo& io, HistoryEntry& r);

// The clock fields of an entry's world-state copy (offsets 2..10 of it).
struct HistoryClock {
  std::int16_t Year, Month, Day, Hour, Minute;
};
HistoryClock History_Clock(const HistoryEntry& e);
// Day + 30 x month + 360 x year, wide enough for any stored year.
std::int32_t History_Day_Number(std::int32_t year, std::int32_t month, std::int32_t day);
