// One listed file, as the list keeps it and as "MASTER2.DAT" publishes it.
#pragma once

#include <cstdint>
#include <string>

namespace quillbind {

// A calendar time as eight 16-bit fields, in the order the client's updater
// reads them: year, month (1..12), day of week (0 = Sunday), day, hour,
// minute, second, milliseconds.
struct SystemTime {
  std::uint16_t Year = 0;
  std::uint16_t Month = 0;
  std::uint16_t DayOfWeek = 0;
  std::uint16_t Day = 0;
  std::uint16_t Hour = 0;
  std::uint16_t Minute = 0;
  std::uint16_t Second = 0;
  std::uint16_t Milliseconds = 0;

  bool operator==(const SystemTime&) const = default;
};

struct MasterFileEntry {
  std::string FileName;             // the name the file is published under
  std::int32_t FileSize = 0;        // taken when the file was added
  std::int32_t CompressedSize = 0;  // 0 until a make pass has written the copy
  std::int32_t Checksum = 0;        // taken when the file was added
  SystemTime FileTime;              // last write, local time, taken when added

  bool operator==(const MasterFileEntry&) const = default;
};

}  // namespace quillbind
