#include "platform/data_folder.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* kLockFileName = "server.lock";

std::string g_folder = ".";
std::string g_last_error;
int g_lock_fd = -1;
std::string g_lock_path;

bool Fail(std::string what) {
  g_last_error = std::move(what);
  return false;
}

bool FailErrno(const std::string& what, const std::string& path) {
  return Fail(what + " " + path + ": " + std::strerror(errno));
}

bool Exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

std::string Join(const std::string& base, std::string_view name) {
  if (base.empty()) return "/" + std::string(name);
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

// Makes the rename itself durable; a folder that cannot be synced loses nothing
// that the file's own sync did not already keep.
void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

bool WriteAtomic(const std::string& path, std::span<const std::uint8_t> bytes, std::optional<mode_t> mode) {
  static unsigned counter = 0;
  const std::string folder = ParentOf(path);
  const std::string name = path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
  const std::string temp = Join(folder == "/" ? "" : folder, "." + name + ".tmp" + std::to_string(::getpid()) + "." +
                                                                  std::to_string(counter++));
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return FailErrno("cannot create", temp);
  struct stat old {};
  if (mode) {
    ::fchmod(fd, *mode);
  } else if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
    ::fchmod(fd, old.st_mode & 07777);
  }
  const auto abandon = [&](const char* what) {
    const int saved = errno;
    ::close(fd);
    ::unlink(temp.c_str());
    errno = saved;
    return FailErrno(what, temp);
  };
  if (!WriteAll(fd, bytes)) return abandon("cannot write");
  if (::fsync(fd) != 0) return abandon("cannot flush");
  if (::close(fd) != 0) {
    const int saved = errno;
    ::unlink(temp.c_str());
    errno = saved;
    return FailErrno("cannot close", temp);
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    const int saved = errno;
    ::unlink(temp.c_str());
    errno = saved;
    return FailErrno("cannot replace", path);
  }
  SyncFolder(folder);
  return true;
}

}  // namespace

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
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    if (reason) *reason = "cannot open the lock file " + path + ": " + std::strerror(errno);
    return false;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    ::close(fd);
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
  if (g_lock_fd < 0) return;
  ::close(g_lock_fd);  // closing the only descriptor releases the lock
  g_lock_fd = -1;
  g_lock_path.clear();
}

const std::string& LastFileError() { return g_last_error; }

bool WriteFileAtomic(const std::string& path, std::span<const std::uint8_t> bytes) {
  return WriteAtomic(path, bytes, std::nullopt);
}

bool WriteFileAtomic(const std::string& path, std::string_view text) {
  return WriteAtomic(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), std::nullopt);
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

bool CopyFile(const std::string& from, const std::string& to, bool ownerOnly) {
  std::vector<std::uint8_t> bytes;
  if (!ReadWholeFile(from, bytes)) return false;
  return WriteAtomic(to, bytes, ownerOnly ? std::optional<mode_t>(0600) : std::nullopt);
}

bool EnsureFolder(const std::string& path) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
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
