/*
 * Handles the file side of every message store: it finds the file by name whatever its case, reads
 * it whole, renames a damaged one aside under a timestamped name, and replaces it with one atomic
 * write. A missing file is not an error. A file that exists but cannot be read, moved or written
 * raises.
 */
#include "moderation/message_store.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "base/errors.h"
#include "core/log/log.h"
#include "platform/clock.h"
#include "platform/data_folder.h"

namespace {

bool Exists(const std::string& path) {
  struct stat st {};
  // lstat does not follow a link, so even a dangling link counts as taken and its name is not used
  // for a dated copy.
  return ::lstat(path.c_str(), &st) == 0;
}

std::string Dated_Name(const std::string& path) {
  const LocalDateTime t = platform::Clock().LocalNow();
  char stamp[32];
  // The name becomes path.YYYYMMDD-hhmmss, with -2, -3 and so on added while that name is taken.
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", t.Year, t.Month, t.Day, t.Hour, t.Minute, t.Second);
  std::string name = path + "." + stamp;
  for (int n = 2; Exists(name); ++n) name = path + "." + stamp + "-" + std::to_string(n);
  return name;
}

}  // namespace

bool MessageStoreFile::Read(std::vector<std::uint8_t>& bytes) const {
  const std::string path = platform::FindFileCaseInsensitive(Name);
  if (!Exists(path)) return false;
  if (!platform::ReadWholeFile(path, bytes)) RaiseError(ErrorKind::Other, platform::LastFileError() + " : " + Name);
  // An empty file is treated the same as a missing one.
  return !bytes.empty();
}

void MessageStoreFile::Move_Aside(const std::string& caller, const std::string& why) const {
  const std::string path = platform::FindFileCaseInsensitive(Name);
  const std::string aside = Dated_Name(path);
  // The reason is logged before the rename, so it is kept even when the rename raises.
  Add_Log("Error_" + caller + " : " + why + " : " + Name);
  if (std::rename(path.c_str(), aside.c_str()) != 0) {
    RaiseError(ErrorKind::Other, std::string("cannot move ") + Name + " aside : " + std::strerror(errno));
  }
  Add_Log(caller + " : " + Name + " was moved to " + aside + " and the store starts empty");
}

void MessageStoreFile::Log_Held() const {
  Add_Log(std::string("Error: the world save : ") + Name +
          " could not be read and was not moved aside; it is not written over");
}

void MessageStoreFile::Write(std::span<const std::uint8_t> bytes) const {
  if (!platform::WriteFileAtomic(platform::FindFileCaseInsensitive(Name), bytes)) {
    RaiseError(ErrorKind::Other, platform::LastFileError());
  }
}
