#include "world/stores/store_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/data_folder.h"

namespace {

[[noreturn]] void RaiseFileError(const std::string& what, const std::string& path) {
  RaiseError(ErrorKind::Other, what + " " + path + " : " + std::strerror(errno));
}

[[noreturn]] void RaiseMissing(std::string_view name) {
  RaiseError(ErrorKind::FileNotFound,
             std::string(ErrorDescription(ErrorKind::FileNotFound)) + " : " + std::string(name));
}

// The open file of a store to read, with its length.
struct OpenStore {
  int fd = -1;
  std::uint64_t length = 0;
  explicit OpenStore(std::string_view name) {
    const std::string path = FindFileCaseInsensitive(name);
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
      if (errno == ENOENT) RaiseMissing(name);
      RaiseFileError("cannot open", path);
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
      ::close(fd);
      RaiseMissing(name);
    }
    length = static_cast<std::uint64_t>(st.st_size);
  }
  ~OpenStore() { ::close(fd); }
  OpenStore(const OpenStore&) = delete;
  OpenStore& operator=(const OpenStore&) = delete;

  void ReadExactly(std::span<std::uint8_t> into, std::string_view name) const {
    std::size_t done = 0;
    while (done < into.size()) {
      const ssize_t n = ::read(fd, into.data() + done, into.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) RaiseFileError("cannot read", std::string(name));
      if (n == 0)
        RaiseError(ErrorKind::InputPastEnd,
                   std::string(ErrorDescription(ErrorKind::InputPastEnd)) + " : " + std::string(name));
      done += static_cast<std::size_t>(n);
    }
  }
};

void WriteAll(int fd, std::span<const std::uint8_t> bytes, const std::string& path) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) RaiseFileError("cannot write", path);
    done += static_cast<std::size_t>(n);
  }
}

std::string TempPathOf(std::string_view name) {
  const auto slash = name.rfind('/');
  const std::string folder(slash == std::string_view::npos ? "" : name.substr(0, slash + 1));
  const std::string file(slash == std::string_view::npos ? name : name.substr(slash + 1));
  return DataPath(folder + "." + file + ".new");
}

}  // namespace

bool StoreFileExists(std::string_view name) {
  struct stat st {};
  return ::stat(FindFileCaseInsensitive(name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::vector<std::uint8_t> ReadStoreFile(std::string_view name) {
  const OpenStore file(name);
  std::vector<std::uint8_t> bytes(file.length);
  file.ReadExactly(bytes, name);
  return bytes;
}

void ReadStoreInto(std::string_view name, std::span<std::uint8_t> into) {
  const OpenStore file(name);
  if (file.length < into.size()) {
    RaiseError(ErrorKind::InputPastEnd,
               std::string(ErrorDescription(ErrorKind::InputPastEnd)) + " : " + std::string(name));
  }
  file.ReadExactly(into, name);
}

void ReadStoreInPieces(std::string_view name, std::size_t bytes, std::size_t piece,
                       const std::function<void(std::span<const std::uint8_t>)>& take) {
  const OpenStore file(name);
  if (file.length < bytes) {
    RaiseError(ErrorKind::InputPastEnd,
               std::string(ErrorDescription(ErrorKind::InputPastEnd)) + " : " + std::string(name));
  }
  std::vector<std::uint8_t> buffer(std::min(bytes, piece));
  for (std::size_t done = 0; done < bytes;) {
    const std::span<std::uint8_t> next(buffer.data(), std::min(buffer.size(), bytes - done));
    file.ReadExactly(next, name);
    take(next);
    done += next.size();
  }
}

StoreBatch::~StoreBatch() {
  for (const Staged& s : staged_) {
    if (s.fd >= 0) ::close(s.fd);
    ::unlink(s.temp.c_str());
  }
}

void StoreBatch::Add(std::string_view name, std::span<const std::uint8_t> bytes) {
  Staged staged{TempPathOf(name), DataPath(name), -1};
  struct stat old {};
  const bool exists = ::lstat(staged.path.c_str(), &old) == 0;
  if (exists && !S_ISREG(old.st_mode)) {
    RaiseError(ErrorKind::Other, "cannot replace " + staged.path + " : it is not a file");
  }
  staged.fd = ::open(staged.temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (staged.fd < 0) RaiseFileError("cannot create", staged.temp);
  staged_.push_back(staged);  // from here on the destructor closes and removes it
  if (exists) ::fchmod(staged.fd, old.st_mode & 07777);
  WriteAll(staged.fd, bytes, staged.temp);
  // The disk starts on this file while the next ones are written; Commit waits for it.
  ::sync_file_range(staged.fd, 0, 0, SYNC_FILE_RANGE_WRITE);
}

void StoreBatch::Commit() {
  for (Staged& s : staged_) {
    if (::fdatasync(s.fd) != 0) RaiseFileError("cannot flush", s.temp);
    const int fd = s.fd;
    s.fd = -1;
    if (::close(fd) != 0) RaiseFileError("cannot close", s.temp);
  }
  std::size_t done = 0;
  for (; done < staged_.size(); ++done) {
    const Staged s = staged_[done];
    if (::rename(s.temp.c_str(), s.path.c_str()) != 0) {
      const int saved = errno;
      staged_.erase(staged_.begin(), staged_.begin() + static_cast<std::ptrdiff_t>(done));
      errno = saved;
      RaiseFileError("cannot replace", s.path);
    }
  }
  staged_.clear();
  // Makes the renames themselves durable.
  const int folder = ::open(DataFolder().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
}
