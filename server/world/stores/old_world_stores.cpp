/*
 * Moves an old world's map store files into a new dated folder of the data folder.
 * Present_Map_Files takes the world store names, skips the kept ones and keeps those found on disk
 * under any letter case. New_Folder_Name picks a folder name that no existing entry has.
 * Move_Old_World_Stores then creates that folder, logs it and renames each file into it, raising
 * at the first failure.
 */
#include "world/stores/old_world_stores.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "base/errors.h"
#include "core/log/log.h"
#include "platform/clock.h"
#include "platform/data_folder.h"
#include "world/stores/world_store_names.h"

namespace {

bool Exists(const std::string& path) {
  struct stat st {};
  // lstat does not follow links, so a link counts as present even when its target is gone.
  return ::lstat(path.c_str(), &st) == 0;
}

bool Kept(std::string_view name, std::span<const char* const> kept) {
  for (const char* k : kept) {
    // Kept names are compared exactly, letter case included, before any case-insensitive lookup of
    // the file.
    if (name == k) return true;
  }
  return false;
}

std::vector<std::string> Present_Map_Files(std::span<const char* const> kept) {
  std::vector<std::string> found;
  for (const char* name : kWorldStoreFiles) {
    if (Kept(name, kept)) continue;
    const std::string path = platform::FindFileCaseInsensitive(name);
    if (Exists(path)) found.push_back(path);
  }
  return found;
}

std::string New_Folder_Name() {
  const LocalDateTime t = platform::Clock().LocalNow();
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", t.Year, t.Month, t.Day, t.Hour, t.Minute, t.Second);
  std::string name = std::string("old-world-") + stamp;
  // A taken name gets a counter starting at 2: stamp, then stamp-2, stamp-3, until DataPath names
  // no existing entry.
  for (int n = 2; Exists(platform::DataPath(name)); ++n) name = std::string("old-world-") + stamp + "-" + std::to_string(n);
  return name;
}

}  // namespace

void Move_Old_World_Stores(std::span<const char* const> kept) {
  const std::vector<std::string> files = Present_Map_Files(kept);
  // With nothing to move, no folder is created and nothing is logged.
  if (files.empty()) return;
  const std::string folder = platform::DataPath(New_Folder_Name());
  if (!platform::EnsureFolder(folder)) RaiseError(ErrorKind::PathNotFound, platform::LastFileError());
  Add_Log("modWorld_Load_World : the files of the previous world were moved to " + folder);
  for (const std::string& path : files) {
    const std::string name = path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
    const std::string to = folder + "/" + name;
    if (std::rename(path.c_str(), to.c_str()) != 0) {
      RaiseError(ErrorKind::Other, "cannot move " + path + " to " + folder + " : " + std::strerror(errno));
    }
  }
}
