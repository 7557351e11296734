/*
 * Checks that LocalSystemTime turns fixed instants and offsets into calendar fields, and that
 * Get_File_Time reports a file's set times in whatever zone TZ names at the call.
 */
#include "file_time.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cstdlib>
#include <ctime>
#include <optional>

#include "test_folder.h"

namespace quillbind {
namespace {

using testing::TestFolder;

// 2023-11-14 22:13:20 UTC, a Tuesday.
constexpr std::int64_t kInstant = 1700000000;

TEST(LocalSystemTime, GivesTheFieldsOfTheShiftedInstant) {
  const struct {
    std::int64_t seconds, nanos, offset;
    // Fields run year, month, day of week (Sunday 0), day, hour, minute, second, milliseconds;
    // nanoseconds are truncated, so 999999999 gives 999.
    SystemTime fields;
  } cases[] = {
      {0, 0, 0, {1970, 1, 4, 1, 0, 0, 0, 0}},
      {kInstant, 123456789, 0, {2023, 11, 2, 14, 22, 13, 20, 123}},
      {kInstant, 999999999, 3600, {2023, 11, 2, 14, 23, 13, 20, 999}},
      {kInstant, 0, 7200, {2023, 11, 3, 15, 0, 13, 20, 0}},
      {kInstant, 0, -5 * 3600, {2023, 11, 2, 14, 17, 13, 20, 0}},
      {951782400, 0, 0, {2000, 2, 2, 29, 0, 0, 0, 0}},
      // Before the first year the updater's calendar knows: no time at all.
      {-11644473600 - 1, 0, 0, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LocalSystemTime(c.seconds, c.nanos, c.offset), c.fields) << c.seconds << " " << c.offset;
  }
}

// Sets TZ for its lifetime and afterwards restores the earlier value, or unsets TZ if there was
// none.
class TimeZone {
 public:
  explicit TimeZone(const char* tz) {
    if (const char* old = std::getenv("TZ")) old_ = old;
    ::setenv("TZ", tz, 1);
    ::tzset();
  }
  ~TimeZone() {
    if (old_) ::setenv("TZ", old_->c_str(), 1); else ::unsetenv("TZ");
    ::tzset();
  }

 private:
  std::optional<std::string> old_;
};

TEST(GetFileTime, IsTheLastWriteTimeInTheZoneInForceNow) {
  TestFolder folder;
  const std::string path = folder.Write("a.txt", "x");
  // utimensat takes the access time first; here it is one day before the write time.
  const timespec times[2] = {{kInstant - 86400, 0}, {kInstant, 250000000}};  // access, write
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);

  {
    const TimeZone utc("UTC0");
    EXPECT_EQ(PresentUtcOffset(), 0);
    EXPECT_EQ(Get_File_Time(path, kLastWriteTime), (SystemTime{2023, 11, 2, 14, 22, 13, 20, 250}));
    EXPECT_EQ(Get_File_Time(path, kLastAccessTime), (SystemTime{2023, 11, 1, 13, 22, 13, 20, 0}));
  }
  {
    const TimeZone east("XST-3");  // three hours east of UTC all year
    EXPECT_EQ(PresentUtcOffset(), 3 * 3600);
    // 22:13:20 UTC plus three hours is 01:13:20 on Wednesday the 15th.
    EXPECT_EQ(Get_File_Time(path, kLastWriteTime), (SystemTime{2023, 11, 3, 15, 1, 13, 20, 250}));
  }
}

TEST(GetFileTime, IsAllZeroForAMissingFileOrAnUnknownKind) {
  TestFolder folder;
  const std::string path = folder.Write("a.txt", "x");
  EXPECT_EQ(Get_File_Time(folder / "missing", kLastWriteTime), SystemTime{});
  EXPECT_EQ(Get_File_Time(path, 4), SystemTime{});
  // Without a birth time the last write time stands in, so the creation time is nonzero either
  // way.
  EXPECT_NE(Get_File_Time(path, kCreationTime), SystemTime{});
}

}  // namespace
}  // namespace quillbind
