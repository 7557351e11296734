// File times as calendar fields in local time, the form the client's
// updater compares.
#pragma once

#include <cstdint>
#include <string>

#include "master_file_entry.h"

namespace quillbind {

enum FileTimeKind : int {
  kCreationTime = 1,
  kLastWriteTime = 2,
  kLastAccessTime = 3,
};

// One of the file's times (a FileTimeKind) in local time. The offset from UTC
// in force now is applied, not the one in force at the file's date: the
// client's updater converts its own file times that way, and the two must
// agree across a daylight-saving change. All fields are 0 when the file or
// the time cannot be read, or for an unknown kind.
SystemTime Get_File_Time(const std::string& path, int which);

// The calendar fields of a UTC instant shifted by offset_seconds; all zero
// outside the years 1601..30827 that the fields can carry.
SystemTime LocalSystemTime(std::int64_t utc_seconds, std::int64_t nanoseconds,
                           std::int64_t offset_seconds);

// Seconds east of UTC of the local time zone now.
std::int64_t PresentUtcOffset();

}  // namespace quillbind
