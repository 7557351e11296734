// The data folder (the "program folder" of the stores, set by --dir) and the
// file helpers every store uses. Names are written as the game spells them and
// found case-insensitively when read. Whole-file writes never leave a half
// file behind: they go to a temporary file in the same folder, reach the disk,
// then replace the old file in one rename (FileBatch below).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

void SetDataFolder(std::string folder);  // "" means the current folder
const std::string& DataFolder();
// Fresh start: the current folder, the lock released.
void DataFolder_Init();

// The folder joined with name by '/' (name alone when the folder is the
// current one; an absolute name stays as it is).
std::string DataPath(std::string_view name);

// The path to read name (relative to the data folder, may hold sub-folders)
// from: the exact spelling when it exists, else the first entry, in name
// order, that matches each component ignoring case; DataPath(name) when
// nothing matches, so that opening it fails as "not found".
std::string FindFileCaseInsensitive(std::string_view name);

// Takes the exclusive lock of the data folder (on the folder itself, and on
// its lock file, which names the holder's process), held until release or
// exit, so two servers never share one set of stores, even when the lock file
// was deleted. The lock file is the owner's alone. False with the reason
// when it cannot be taken (another process holds it, or the file cannot be opened).
bool AcquireDataFolderLock(std::string* reason = nullptr);
void ReleaseDataFolderLock();

// The description of the last failure of the helpers below.
const std::string& LastFileError();

// Puts the folder's entries (new names, renames, removals) on the disk; a
// folder that cannot be synced loses nothing the files' own syncs kept.
void SyncFolderToDisk(const std::string& folder);

// Whole files that replace their old ones together. Add writes each file in
// full to a temporary file beside it; Commit puts every one of them on the disk
// and only then renames them over the old files, in the order they were added.
// A batch that fails before its renames, or is dropped uncommitted, leaves
// every old file as it was and removes its temporary files. With a journal
// (platform/save_journal.h) the set also switches at once across a crash or a
// failed rename: the next FinishJournal carries the renames out. A new file is
// the owner's alone (0600, whatever the umask); a replaced one keeps its
// rights (a content file the operator copied in keeps those he gave it), but
// for a file added ownerOnly (one that holds accounts or characters): that
// one is the owner's alone whatever rights the file it replaces had. Each call
// returns false with the reason in LastFileError(); after a failure the batch
// refuses the rest and can only be dropped.
class FileBatch {
 public:
  FileBatch() = default;
  ~FileBatch();
  FileBatch(const FileBatch&) = delete;
  FileBatch& operator=(const FileBatch&) = delete;

  // Refuses a path that is already in the batch, or that stands for something
  // other than a file (a folder, a link).
  bool Add(const std::string& path, std::span<const std::uint8_t> bytes, bool ownerOnly = false);
  // Record writes to the file at path (platform/record_patch.h), applied in
  // place at the commit in their turn among the renames. For a file too large
  // to be written whole at every save; meant for journaled batches, whose
  // journal finishes the writes after a crash.
  bool AddPatch(const std::string& path, std::span<const std::uint8_t> patchImage);
  bool Commit();
  // Before the first Add: the journal file; every file of the batch must then
  // stand in the journal's folder.
  void SetJournal(std::string path) { journal_ = std::move(path); }

 private:
  struct Staged {
    std::string temp;
    std::string path;
    int fd;  // open until Commit has put the file on the disk
    bool patch = false;
  };
  bool Stage(const std::string& path, const std::string& temp, std::span<const std::uint8_t> bytes, bool ownerOnly,
             bool patch);
  bool Refuse(std::string reason);
  bool WriteJournal();
  std::vector<Staged> staged_;
  std::string journal_;
  bool failed_ = false;
};

// A batch of one: the whole file, or the old one as it was; ownerOnly as in FileBatch::Add.
bool WriteFileAtomic(const std::string& path, std::span<const std::uint8_t> bytes, bool ownerOnly = false);
bool WriteFileAtomic(const std::string& path, std::string_view text, bool ownerOnly = false);
// Opens a file written in place (the account and character stores, whose
// records are written one by one) with flags, creating it when missing. It is
// the owner's alone: a new file is created so, and one left readable or
// writable by others (by an older server) is narrowed to the owner's rights.
// A file the server cannot narrow (another user's) is still opened. The
// descriptor, or -1 with errno set.
int OpenOwnerOnly(const std::string& path, int flags);
bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes);
// Reads a settings or content file whole. On a failure LastFileError() holds
// its cause alone, as the log shows it: "File not found", "Not a file",
// "Permission denied" or "Read error : " and the system's reason.
bool ReadTextFile(const std::string& path, std::string& text);
// Copies through a temporary name and a rename; ownerOnly makes the copy
// readable by the owner alone (backups hold the account file).
bool CopyFile(const std::string& from, const std::string& to, bool ownerOnly = false);
// Creates the folder and any missing parents, each the owner's alone (0700,
// whatever the umask); a folder that exists keeps its rights. True when it
// exists afterwards.
bool EnsureFolder(const std::string& path);
// Names of the entries of a folder in name order; empty when it cannot be read.
std::vector<std::string> ListFolder(const std::string& path);

}  // namespace platform
