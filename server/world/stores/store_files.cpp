/*
 * Opens a store under any letter case, checks its length against what the caller expects, and
 * reads it whole or in pieces. OpenStore holds the descriptor for one read and closes it at scope
 * exit. ReadExactly loops over short reads. CheckLength runs before any byte is read, so a
 * wrong-sized file hands nothing to a piece callback.
 */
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

// A store must hold exactly what its layer or its header accounts for: bytes
// past it would be dropped without a word by the next save.
void CheckLength(std::uint64_t length, std::size_t expected, std::string_view name) {
  // A 5-byte file read into 6 bytes raises Input past end of file; read into 4 bytes, it raises
  // Bad record length.
  if (length < expected)
    RaiseError(ErrorKind::InputPastEnd,
               std::string(ErrorDescription(ErrorKind::InputPastEnd)) + " : " + std::string(name));
  if (length > expected)
    RaiseError(ErrorKind::BadRecordLength,
               std::string(ErrorDescription(ErrorKind::BadRecordLength)) + " : " + std::string(name));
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
    const std::string path = platform::FindFileCaseInsensitive(name);
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
      // A missing file raises the File not found kind; any other open failure carries the system's
      // error text and the path.
      if (errno == ENOENT) RaiseMissing(name);
      RaiseFileError("cannot open", path);
    }
    struct stat st {};
    // A path that is not a regular file, such as a folder, is reported as missing once its
    // descriptor is closed.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
      ::close(fd);
      RaiseMissing(name);
    }
    length = static_cast<std::uint64_t>(st.st_size);
  }
  ~OpenStore() { ::close(fd); }
  // Copies are deleted so that the descriptor is closed exactly once.
  OpenStore(const OpenStore&) = delete;
  OpenStore& operator=(const OpenStore&) = delete;

  void ReadExactly(std::span<std::uint8_t> into, std::string_view name) const {
    std::size_t done = 0;
    while (done < into.size()) {
      const ssize_t n = ::read(fd, into.data() + done, into.size() - done);
      // An interrupted read is retried. A zero-byte read means the file ended before the span was
      // filled, for example because it shrank after fstat.
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) RaiseFileError("cannot read", std::string(name));
      if (n == 0)
        RaiseError(ErrorKind::InputPastEnd,
                   std::string(ErrorDescription(ErrorKind::InputPastEnd)) + " : " + std::string(name));
      done += static_cast<std::size_t>(n);
    }
  }
};

}  // namespace

bool StoreFileExists(std::string_view name) {
  struct stat st {};
  // stat follows links, so a link counts only when its target is a regular file.
  return ::stat(platform::FindFileCaseInsensitive(name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::vector<std::uint8_t> ReadStoreFile(std::string_view name) {
  const OpenStore file(name);
  // No length check here: the size comes from fstat, and a file that shrinks in the meantime
  // raises from ReadExactly.
  std::vector<std::uint8_t> bytes(file.length);
  file.ReadExactly(bytes, name);
  return bytes;
}

void ReadStoreInto(std::string_view name, std::span<std::uint8_t> into) {
  const OpenStore file(name);
  CheckLength(file.length, into.size(), name);
  file.ReadExactly(into, name);
}

void ReadStoreInPieces(std::string_view name, std::size_t bytes, std::size_t piece,
                       const std::function<void(std::span<const std::uint8_t>)>& take) {
  const OpenStore file(name);
  CheckLength(file.length, bytes, name);
  // One buffer is reused for every piece, so take must not keep the span after it returns. For
  // example, bytes 7 with piece 3 gives pieces of 3, 3 and 1, and bytes 0 never calls take.
  std::vector<std::uint8_t> buffer(std::min(bytes, piece));
  for (std::size_t done = 0; done < bytes;) {
    const std::span<std::uint8_t> next(buffer.data(), std::min(buffer.size(), bytes - done));
    file.ReadExactly(next, name);
    take(next);
    done += next.size();
  }
}
