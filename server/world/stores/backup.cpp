/*
 * Waits for any save to finish, moves the backup slot on through 1..10, and copies the data
 * folder's top-level regular files with the listed extensions into that slot's folder. The folder
 * is set to owner-only access and each copy to owner read and write. Each failure is logged and
 * the walk goes on. The note naming the folder is logged in every case.
 */
#include "world/stores/backup.h"

#include <filesystem>
#include <string>
#include <string_view>

#include "base/text.h"
#include "core/log/log.h"
#include "platform/data_folder.h"
#include "world/stores/world_save.h"
#include "world/world_state.h"

namespace {

constexpr std::int16_t kBackupSlots = 10;
// Files are copied kind by kind in this order, so every .dat file before any .map file. Matching
// ignores ASCII case.
constexpr std::string_view kPatterns[] = {".dat", ".map", ".ini", ".exe", ".txt", ".csv", ".es"};

// The name must be longer than the extension, so a file named only ".dat" does not match.
bool Has_Extension(const std::string& name, std::string_view extension) {
  return name.size() > extension.size() &&
         UCaseAscii(std::string_view(name).substr(name.size() - extension.size())) == UCaseAscii(extension);
}

void Backup_Failed(const std::string& what) { Add_Log("Error_modWorld_Auto_Backup : " + what); }

void Owner_Only(const std::string& path, std::filesystem::perms perms) {
  std::error_code ec;
  // With replace, exactly the given bits are set, which drops any group or other bits that a
  // replaced copy had.
  std::filesystem::permissions(path, perms, std::filesystem::perm_options::replace, ec);
  if (ec) Backup_Failed(path + " : " + ec.message());
}

}  // namespace

void modWorld_Auto_Backup() {
  modWorld_Wait_For_Save();
  // A stored slot out of range restarts at 1. For example, 10 gives 11, which wraps to 1.
  std::int16_t slot = static_cast<std::int16_t>(WorldState.BackupSlot + 1);
  if (slot > kBackupSlots || slot < 1) slot = 1;
  WorldState.BackupSlot = slot;
  const std::string folder = platform::DataPath("auto-backup" + std::to_string(slot));
  // When the folder cannot be made, that is logged and the copies below still try, each one
  // logging its own failure.
  if (platform::EnsureFolder(folder)) {
    Owner_Only(folder, std::filesystem::perms::owner_all);
  } else {
    Backup_Failed(platform::LastFileError());
  }
  // An empty data folder path lists the current folder.
  const std::vector<std::string> names = platform::ListFolder(platform::DataFolder().empty() ? "." : platform::DataFolder());
  for (std::string_view pattern : kPatterns) {
    for (const std::string& name : names) {
      if (!Has_Extension(name, pattern)) continue;
      const std::string from = platform::DataPath(name);
      std::error_code ec;
      if (!std::filesystem::is_regular_file(from, ec)) continue;
      // The copy goes to a temporary name first, so a failed copy leaves the old one whole.
      const std::string to = folder + "/" + name;
      if (!platform::CopyFile(from, to, true)) {
        Backup_Failed(name + " : " + platform::LastFileError());
        continue;
      }
      Owner_Only(to, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    }
  }
  Add_Log("NOTE: Auto Backup to : " + folder);
}
