#include "file_time.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>

namespace quillbind {

SystemTime LocalSystemTime(std::int64_t utc_seconds, std::int64_t nanoseconds,
                           std::int64_t offset_seconds) {
  const auto shifted = static_cast<std::time_t>(utc_seconds + offset_seconds);
  std::tm fields{};
  if (::gmtime_r(&shifted, &fields) == nullptr) return {};
  const long year = fields.tm_year + 1900L;
  if (year < 1601 || year > 30827) return {};
  SystemTime t;
  t.Year = static_cast<std::uint16_t>(year);
  t.Month = static_cast<std::uint16_t>(fields.tm_mon + 1);
  t.DayOfWeek = static_cast<std::uint16_t>(fields.tm_wday);
  t.Day = static_cast<std::uint16_t>(fields.tm_mday);
  t.Hour = static_cast<std::uint16_t>(fields.tm_hour);
  t.Minute = static_cast<std::uint16_t>(fields.tm_min);
  t.Second = static_cast<std::uint16_t>(fields.tm_sec);
  t.Milliseconds = static_cast<std::uint16_t>(nanoseconds / 1000000);
  return t;
}

std::int64_t PresentUtcOffset() {
  ::tzset();  // pick up the zone as it is now, not as it was at the first call
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (::localtime_r(&now, &local) == nullptr) return 0;
  return local.tm_gmtoff;
}

SystemTime Get_File_Time(const std::string& path, int which) {
  struct statx st{};
  if (::statx(AT_FDCWD, path.c_str(), 0, STATX_BASIC_STATS | STATX_BTIME, &st) != 0) return {};
  statx_timestamp stamp{};
  switch (which) {
    case kCreationTime:
      // Not every file system keeps a birth time; the last write is then the
      // earliest time that is known of the file.
      stamp = (st.stx_mask & STATX_BTIME) ? st.stx_btime : st.stx_mtime;
      break;
    case kLastWriteTime: stamp = st.stx_mtime; break;
    case kLastAccessTime: stamp = st.stx_atime; break;
    default: return {};
  }
  return LocalSystemTime(stamp.tv_sec, stamp.tv_nsec, PresentUtcOffset());
}

}  // namespace quillbind
