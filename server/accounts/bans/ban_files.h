// The ban files: tempban.dat (TempBans), tempipban.dat (IpBans) and
// ipexceptionban.dat (IpExceptions), each a table image of its records. The
// world save writes them with the world; the ban commands write the one they
// changed at once, so a ban never waits for the next save.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "accounts/bans/ban_records.h"
#include "base/record_fields.h"

constexpr std::size_t kBanRecordSize = 131;
constexpr std::size_t kIpExceptionRecordSize = 127;

extern const char* const kTempBanFile;
extern const char* const kIpBanFile;
extern const char* const kIpExceptionFile;

void Fields(RecordIo& io, BanRecord& r);
void Fields(RecordIo& io, IpExceptionRecord& r);

std::vector<std::uint8_t> TempBans_Image();
std::vector<std::uint8_t> IpBans_Image();
std::vector<std::uint8_t> IpExceptions_Image();
// Each replaces its table by the stored one (0..stored bound).
void Read_TempBans_Image(std::span<const std::uint8_t> image);
void Read_IpBans_Image(std::span<const std::uint8_t> image);
void Read_IpExceptions_Image(std::span<const std::uint8_t> image);

// Writes one ban file now, whole or not at all. False (after a log line) when
// it could not be written, or while a failed world load keeps the stores from
// being written over.
bool Save_TempBans();
bool Save_IpBans();
bool Save_IpExceptions();
