/*
 * Reads and writes the race store files in the data folder. A read resolves the name
 * case-insensitively and creates a missing file empty. It hands the whole file to the caller's
 * reader, and when that reader throws, it moves the file aside and logs the failure, so start-up
 * goes on without the file. Writes replace the file atomically, and name checks keep race file
 * names inside the folder.
 */
#include "npcs/race_files.h"

#include <sys/stat.h>

#include <vector>

#include "base/error_guard.h"
#include "base/errors.h"
#include "core/log/log.h"
#include "platform/data_folder.h"
#include "platform/file_aside.h"

namespace {
bool Exists(const std::string& path) {
  struct stat st {};
  // lstat looks at the link itself, so a dangling link counts as existing and is not overwritten
  // by the empty file.
  return ::lstat(path.c_str(), &st) == 0;
}
}  // namespace

bool Read_Race_Store(const std::string& caller, const std::string& name,
                     const std::function<void(std::span<const std::uint8_t>)>& read) {
  const std::string path = platform::FindFileCaseInsensitive(name);
  if (!Exists(path)) {
    platform::WriteFileAtomic(path, std::span<const std::uint8_t>());
    return false;
  }
  std::vector<std::uint8_t> bytes;
  // A file that exists but cannot be read raises here; only a reader failure leads to the move
  // aside.
  if (!platform::ReadWholeFile(path, bytes)) RaiseError(ErrorKind::Other, platform::LastFileError());
  if (bytes.empty()) return false;
  std::string why;
  try {
    read(bytes);
    return true;
  } catch (...) {
    // The description is taken inside the catch, where the current exception is still available.
    why = CurrentErrorDescription();
  }
  std::string failure;
  const std::string aside = platform::MoveFileAside(path, &failure);
  // If the file cannot be moved aside, the error is raised rather than starting over the damaged
  // file.
  if (aside.empty()) RaiseError(ErrorKind::Other, failure);
  Add_Log(caller + " : " + name + " cannot be read (" + why + "); it was moved to " + aside +
          " and starts as if it were missing");
  return false;
}

void Write_Race_Store(const std::string& name, std::span<const std::uint8_t> bytes) {
  if (!platform::WriteFileAtomic(platform::FindFileCaseInsensitive(name), bytes)) {
    RaiseError(ErrorKind::Other, platform::LastFileError());
  }
}

bool Race_File_Name_OK(const std::string& text, bool blanks) {
  for (const char c : text) {
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                    c == '-' || (blanks && c == ' ');
    if (!ok) return false;
  }
  return true;
}
