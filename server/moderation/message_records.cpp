/*
 * Lists each message record's fields in stored order for a RecordIo, so this order fixes the byte
 * layout checked in message_records_test; moving a line shifts every later field. History_Clock
 * reads date fields from an entry's raw world-state bytes, and History_Day_Number turns a date
 * into a day count that can be compared.
 */
#include "moderation/message_records.h"

void Fields(RecordIo& io, MailRecord& r) {
  io(r.InUse);
  io(r.FromUUID);
  io(r.ToUUID);
  io(r.FromName);
  io(r.Message);
  io(r.Year);
  io(r.Month);
  io(r.Day);
  io(r.Hour);
  io(r.Minute);
  io(r.New);
  io(r.Spare);
}

void Fields(RecordIo& io, PostRecord& r) {
  io(r.InUse);
  io(r.OwnerUUID);
  io(r.Text);
  io(r.Age);
  io(r.Spare);
}

void Fields(RecordIo& io, RuleRecord& r) {
  io(r.InUse);
  io(r.AuthorUUID);
  io(r.Text);
  io(r.Spare);
}

void Fields(RecordIo& io, AppealRecord& r) {
  io(r.InUse);
  io(r.OwnerUUID);
  io(r.Topic);
  io(r.Text);
  io(r.Status);
  io(r.Priority);
  io(r.AppealType);
  io(r.Age);
  for (std::int32_t& e : r.Editors) io(e);
  io(r.Spare);
}

void Fields(RecordIo& io, HistoryEntry& r) {
  io(r.InUse);
  io(r.Text);
  io(r.X);
  io(r.Y);
  io(r.Z);
  io(r.Clock);
  io(r.Spare);
}

namespace {

std::int16_t Clock_Field(const HistoryEntry& e, std::size_t at) {
  // Read low byte first, through 16 unsigned bits, so a set high bit gives a negative value.
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(e.Clock[at] | (e.Clock[at + 1] << 8)));
}

}  // namespace

HistoryClock History_Clock(const HistoryEntry& e) {
  return {Clock_Field(e, 2), Clock_Field(e, 4), Clock_Field(e, 6), Clock_Field(e, 8), Clock_Field(e, 10)};
}

std::int32_t History_Day_Number(std::int32_t year, std::int32_t month, std::int32_t day) {
  // For example, 100/3/15 gives 15 + 90 + 36000 = 36105.
  return day + 30 * month + 360 * year;
}
