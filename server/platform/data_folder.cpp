#include "platform/data_folder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>

#include "platform/record_patch.h"
#include "platform/save_journal.h"

namespace platform {

namespace {

constexpr const char* kLockFileName = "server.lock";

std::string g_folder = ".";
// Per thread: a save written on a worker keeps its own reason.
thread_local std::string g_last_error;
int g_lock_fd = -1;
int g_folder_lock_fd = -1;
std::string g_lock_path;

bool Fail(std::string what) {
  g_last_error = std::move(what);
  return false;
}

std::string ErrnoText(const std::string& what, const std::string& path) {
  return what + " " + path + ": " + std::strerror(errno);
}

bool FailErrno(const std::string& what, const std::string& path) { return Fail(ErrnoText(what, path)); }

bool Exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

std::string Join(const std::string& base, std::string_view name) {
  // Appended, not "/" + a temporary: g++ 12 warns falsely (-Wrestrict) on that at -O2.
  if (base.empty()) return std::string("/").append(name);
  if (base == ".") return std::string(name);
  return base + "/" + std::string(name);
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           const auto lx = static_cast<unsigned char>(x);
           const auto ly = static_cast<unsigned char>(y);
           return (lx >= 'A' && lx <= 'Z' ? lx + 32 : lx) == (ly >= 'A' && ly <= 'Z' ? ly + 32 : ly);
         });
}

std::optional<std::string> MatchInFolder(const std::string& folder, std::string_view name) {
  for (const auto& entry : ListFolder(folder.empty() ? "/" : folder)) {
    if (SameIgnoringCase(entry, name)) return entry;
  }
  return std::nullopt;
}

bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

std::string ParentOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The temporary file sits beside its target so the rename stays on one file
// system; a leftover of an interrupted run under the same name is replaced.
std::string TempPathOf(const std::string& path) {
  const auto slash = path.rfind('/');
  const std::size_t name = slash == std::string::npos ? 0 : slash + 1;
  return path.substr(0, name).append(".").append(path, name).append(".new");
}

std::string NameOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

void SyncFolderToDisk(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

void SetDataFolder(std::string folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  g_folder = folder.empty() ? "." : std::move(folder);
}

const std::string& DataFolder() { return g_folder; }

void DataFolder_Init() {
  ReleaseDataFolderLock();
  g_folder = std::string(".");  // not from a char pointer: g++ 12 warns falsely on that at -O2
  g_last_error.clear();
}

std::string DataPath(std::string_view name) {
  if (!name.empty() && name.front() == '/') return std::string(name);
  return Join(g_folder == "/" ? "" : g_folder, name);
}

std::string FindFileCaseInsensitive(std::string_view name) {
  const std::string exact = DataPath(name);
  if (Exists(exact)) return exact;
  std::string found = !name.empty() && name.front() == '/' ? "" : (g_folder == "/" ? "" : g_folder);
  std::size_t start = 0;
  while (start <= name.size()) {
    std::size_t end = name.find('/', start);
    if (end == std::string_view::npos) end = name.size();
    const std::string_view part = name.substr(start, end - start);
    start = end + 1;
    if (part.empty()) continue;
    const std::string next = Join(found, part);
    if (Exists(next)) {
      found = next;
      continue;
    }
    const auto match = MatchInFolder(found, part);
    if (!match) return exact;
    found = Join(found, *match);
  }
  return found;
}

bool AcquireDataFolderLock(std::string* reason) {
  const std::string path = DataPath(kLockFileName);
  if (g_lock_fd >= 0 && g_lock_path == path) return true;
  ReleaseDataFolderLock();
  // The folder itself holds the lock: the lock file can be deleted while a
  // server runs, and a second server would then lock a fresh file of that name.
  const std::string& folder = g_folder;
  const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folderFd < 0) {
    if (reason) *reason = "cannot open the data folder " + folder + ": " + std::strerror(errno);
    return false;
  }
  if (::flock(folderFd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    ::close(folderFd);
    if (reason) {
      *reason = error == EWOULDBLOCK
                    ? "another server is running on the data folder " + g_folder + " (the folder is locked)"
                    : "cannot lock the data folder " + folder + ": " + std::strerror(error);
    }
    return false;
  }
  g_folder_lock_fd = folderFd;
  const int fd = OpenOwnerOnly(path, O_RDWR);
  if (fd < 0) {
    ReleaseDataFolderLock();
    if (reason) *reason = "cannot open the lock file " + path + ": " + std::strerror(errno);
    return false;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    ::close(fd);
    ReleaseDataFolderLock();
    if (reason) {
      *reason = error == EWOULDBLOCK
                    ? "another server is running on the data folder " + g_folder + " (" + path + " is locked)"
                    : "cannot lock " + path + ": " + std::strerror(error);
    }
    return false;
  }
  // The holder's process number, for the operator who finds the folder busy.
  const std::string pid = std::to_string(::getpid()) + "\n";
  if (::ftruncate(fd, 0) == 0) {
    [[maybe_unused]] const auto written = ::pwrite(fd, pid.data(), pid.size(), 0);
  }
  g_lock_fd = fd;
  g_lock_path = path;
  return true;
}

void ReleaseDataFolderLock() {
  // Closing the only descriptor releases its lock.
  if (g_lock_fd >= 0) ::close(g_lock_fd);
  if (g_folder_lock_fd >= 0) ::close(g_folder_lock_fd);
  g_lock_fd = -1;
  g_folder_lock_fd = -1;
  g_lock_path.clear();
}

const std::string& LastFileError() { return g_last_error; }

FileBatch::~FileBatch() {
  for (const Staged& s : staged_) {
    if (s.fd >= 0) ::close(s.fd);
    ::unlink(s.temp.c_str());
  }
}

bool FileBatch::Refuse(std::string reason) {
  failed_ = true;
  return Fail(std::move(reason));
}

bool FileBatch::Add(const std::string& path, std::span<const std::uint8_t> bytes, bool ownerOnly) {
  return Stage(path, TempPathOf(path), bytes, ownerOnly, false);
}

bool FileBatch::AddPatch(const std::string& path, std::span<const std::uint8_t> patchImage) {
  return Stage(path, TempPathOf(path + ".patch"), patchImage, true, true);
}

bool FileBatch::Stage(const std::string& path, const std::string& temp, std::span<const std::uint8_t> bytes,
                      bool ownerOnly, bool patch) {
  if (failed_) return false;
  for (const Staged& s : staged_) {
    if (s.path == path) return Refuse("cannot replace " + path + ": it is already in the batch");
  }
  struct stat old {};
  const bool exists = ::lstat(path.c_str(), &old) == 0;
  if (exists && !S_ISREG(old.st_mode)) return Refuse("cannot replace " + path + ": it is not a file");
  if (!journal_.empty() && ParentOf(path) != ParentOf(journal_))
    return Refuse("cannot replace " + path + ": it is not in the folder of " + journal_);
  Staged staged{temp, path, -1, patch};
  ::unlink(staged.temp.c_str());
  // Created with the owner's rights alone, and only then widened to those of
  // the file it replaces: a user who opened it in the moment before would go
  // on reading what is written into it through that descriptor, whatever its
  // rights became.
  staged.fd = ::open(staged.temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (staged.fd < 0) return Refuse(ErrnoText("cannot create", staged.temp));
  staged_.push_back(staged);  // from here on the destructor closes and removes it
  // A new file is the owner's alone (0600, whatever the umask took away of it).
  ::fchmod(staged.fd, exists && !ownerOnly ? old.st_mode & 07777 : 0600);
  if (!WriteAll(staged.fd, bytes)) return Refuse(ErrnoText("cannot write", staged.temp));
  // The disk starts on this file while the next ones are written; Commit waits for it.
  ::sync_file_range(staged.fd, 0, 0, SYNC_FILE_RANGE_WRITE);
  return true;
}

// Written in place: a journal cut short by a crash lacks its closing line and
// is taken for what it is, a batch whose renames never began.
bool FileBatch::WriteJournal() {
  if (!JournalStepAllowed(0)) return Refuse("cannot write the journal " + journal_ + ": refused");
  std::vector<JournalEntry> entries;
  for (const Staged& s : staged_) entries.push_back({NameOf(s.temp), NameOf(s.path), s.patch});
  const std::string text = JournalText(entries);
  const int fd = ::open(journal_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return Refuse(ErrnoText("cannot create", journal_));
  const bool written =
      WriteAll(fd, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size())) && ::fdatasync(fd) == 0;
  const int saved = errno;
  ::close(fd);
  if (!written) {
    ::unlink(journal_.c_str());
    errno = saved;
    return Refuse(ErrnoText("cannot write", journal_));
  }
  // The temporary files' names and the journal's reach the disk before any rename.
  SyncFolderToDisk(ParentOf(journal_));
  return true;
}

bool FileBatch::Commit() {
  if (failed_) return false;
  for (Staged& s : staged_) {
    if (::fdatasync(s.fd) != 0) return Refuse(ErrnoText("cannot flush", s.temp));
    const int fd = s.fd;
    s.fd = -1;
    if (::close(fd) != 0) return Refuse(ErrnoText("cannot close", s.temp));
  }
  const bool journaled = !journal_.empty();
  if (journaled && !WriteJournal()) return false;
  std::vector<std::string> folders;
  for (std::size_t done = 0; done < staged_.size(); ++done) {
    const Staged& s = staged_[done];
    const bool allowed = !journaled || JournalStepAllowed(done + 1);
    if (!allowed) errno = EIO;
    std::string patchError;
    const bool switched = allowed && (s.patch ? ApplyRecordPatch(s.temp, s.path, patchError)
                                              : ::rename(s.temp.c_str(), s.path.c_str()) == 0);
    // An applied patch has done its work; one left behind is removed at the next start.
    if (switched && s.patch) ::unlink(s.temp.c_str());
    if (!switched) {
      if (!patchError.empty()) errno = EIO;
      const int saved = errno;
      const std::string path = s.path;
      if (journaled) {
        // Some files are new already: the journal and the temporary files
        // stay, so that the set is finished rather than left mixed.
        staged_.clear();
      } else {
        staged_.erase(staged_.begin(), staged_.begin() + static_cast<std::ptrdiff_t>(done));
      }
      errno = saved;
      return Refuse(ErrnoText("cannot replace", path) + (journaled ? "; " + journal_ + " finishes the save" : ""));
    }
    const std::string folder = ParentOf(s.path);
    if (std::find(folders.begin(), folders.end(), folder) == folders.end()) folders.push_back(folder);
  }
  const std::size_t count = staged_.size();
  staged_.clear();
  for (const std::string& folder : folders) SyncFolderToDisk(folder);
  // Every file is in place: a journal that stays only names renames done,
  // which the next FinishJournal finds so and removes.
  if (journaled && JournalStepAllowed(count + 1) && ::unlink(journal_.c_str()) == 0) {
    SyncFolderToDisk(ParentOf(journal_));
  }
  return true;
}

bool WriteFileAtomic(const std::string& path, std::span<const std::uint8_t> bytes, bool ownerOnly) {
  FileBatch batch;
  return batch.Add(path, bytes, ownerOnly) && batch.Commit();
}

bool WriteFileAtomic(const std::string& path, std::string_view text, bool ownerOnly) {
  return WriteFileAtomic(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), ownerOnly);
}

int OpenOwnerOnly(const std::string& path, int flags) {
  const int fd = ::open(path.c_str(), flags | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return -1;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && (st.st_mode & 077) != 0) ::fchmod(fd, st.st_mode & 0700);
  return fd;
}

bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes) {
  bytes.clear();
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return FailErrno("cannot open", path);
  std::uint8_t chunk[64 * 1024];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int saved = errno;
      ::close(fd);
      errno = saved;
      bytes.clear();
      return FailErrno("cannot read", path);
    }
    if (n == 0) break;
    bytes.insert(bytes.end(), chunk, chunk + n);
  }
  ::close(fd);
  return true;
}

bool ReadTextFile(const std::string& path, std::string& text) {
  text.clear();
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return Fail("File not found");
    if (errno == EACCES || errno == EPERM) return Fail("Permission denied");
    return Fail(std::string("Read error : ") + std::strerror(errno));
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return Fail("Not a file");
  }
  char chunk[64 * 1024];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int saved = errno;
      ::close(fd);
      text.clear();
      return Fail(std::string("Read error : ") + std::strerror(saved));
    }
    if (n == 0) break;
    text.append(chunk, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return true;
}

bool CopyFile(const std::string& from, const std::string& to, bool ownerOnly) {
  std::vector<std::uint8_t> bytes;
  if (!ReadWholeFile(from, bytes)) return false;
  FileBatch batch;
  return batch.Add(to, bytes, ownerOnly) && batch.Commit();
}

bool EnsureFolder(const std::string& path) {
  std::filesystem::path made;
  for (const std::filesystem::path& part : std::filesystem::path(path)) {
    made /= part;
    ::mkdir(made.c_str(), 0700);  // one that exists stays as it is
  }
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) return true;
  return Fail("cannot create the folder " + path);
}

std::vector<std::string> ListFolder(const std::string& path) {
  std::vector<std::string> names;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec)) {
    names.push_back(it->path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace platform
