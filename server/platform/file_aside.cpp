/*
 * Moves a file aside by renaming it to its path plus a local-time stamp in the same folder, and
 * returns the new name, or an empty string with the reason.
 */
#include "platform/file_aside.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/clock.h"

namespace platform {

namespace {
bool Exists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}
}  // namespace

std::string MoveFileAside(const std::string& path, std::string* failure) {
  const LocalDateTime t = Clock().LocalNow();
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", t.Year, t.Month, t.Day, t.Hour, t.Minute, t.Second);
  std::string name = path + "." + stamp;
  // Taken names go on to stamp-2, stamp-3 and so on; lstat counts even a dangling link as taken.
  for (int n = 2; Exists(name); ++n) name = path + "." + stamp + "-" + std::to_string(n);
  if (std::rename(path.c_str(), name.c_str()) != 0) {
    if (failure) *failure = "cannot move " + path + " aside : " + std::strerror(errno);
    return "";
  }
  return name;
}

}  // namespace platform
