#include "byte_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "tool_error.h"

namespace quillbind {
namespace {

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int Get() const { return fd_; }
  // Closes now and reports the error a delayed write may only show here.
  int Close() {
    const int rc = ::close(fd_);
    fd_ = -1;
    return rc;
  }

 private:
  int fd_;
};

std::string FolderOf(const std::string& path) {
  const std::string folder = std::filesystem::path(path).parent_path().string();
  return folder.empty() ? "." : folder;
}

// Several threads of one make pass create temporary files at once, and a
// second tool may work in the same folder: the name carries the process id
// and a counter, and O_EXCL settles any clash that is left.
std::string NextTempName(const std::string& folder) {
  static std::atomic<unsigned long> counter{0};
  return folder + "/.quillbind-" + std::to_string(::getpid()) + "-" +
         std::to_string(counter.fetch_add(1)) + ".tmp";
}

void WriteAll(int fd, ByteView bytes, const std::string& target) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw FileError(errno, target);
    }
    done += static_cast<std::size_t>(n);
  }
}

}  // namespace

Bytes ReadWholeFile(const std::string& path) {
  // A pipe or device would block or never end; only plain files are read.
  // Opening a pipe with no writer already blocks, so its type is looked at
  // first, and the open cannot block should it be swapped for one meanwhile.
  struct stat st{};
  if (::stat(path.c_str(), &st) != 0) throw FileError(errno, path);
  if (!S_ISREG(st.st_mode)) throw NotAFileError(path);
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (fd.Get() < 0) throw FileError(errno, path);
  if (::fstat(fd.Get(), &st) != 0) throw FileError(errno, path);
  if (!S_ISREG(st.st_mode)) throw NotAFileError(path);

  // One spare byte lets the read that finds the end land without growing the array.
  Bytes bytes(static_cast<std::size_t>(st.st_size) + 1);
  std::size_t used = 0;
  for (;;) {
    if (used == bytes.size()) bytes.resize(bytes.size() + 65536);  // the file grew meanwhile
    const ssize_t n = ::read(fd.Get(), bytes.data() + used, bytes.size() - used);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw FileError(errno, path);
    }
    if (n == 0) break;
    used += static_cast<std::size_t>(n);
  }
  bytes.resize(used);
  return bytes;
}

std::string WriteTempBeside(const std::string& target, std::initializer_list<ByteView> parts,
                            bool sync) {
  const std::string folder = FolderOf(target);
  std::string temp;
  int raw = -1;
  for (int attempt = 0; attempt < 100 && raw < 0; ++attempt) {
    temp = NextTempName(folder);
    raw = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (raw < 0 && errno == ENOENT) {
      throw ToolError(ErrorNumber::PathNotFound,
                      std::string(ErrorText(ErrorNumber::PathNotFound)) + ": " + folder);
    }
    if (raw < 0 && errno != EEXIST) throw FileError(errno, target);
  }
  if (raw < 0) throw FileError(EEXIST, target);

  FileDescriptor fd(raw);
  try {
    for (const ByteView part : parts) WriteAll(fd.Get(), part, target);
    if (sync && ::fsync(fd.Get()) != 0) throw FileError(errno, target);
    if (fd.Close() != 0) throw FileError(errno, target);
  } catch (...) {
    DiscardTemp(temp);
    throw;
  }
  return temp;
}

void CommitTemp(const std::string& temp, const std::string& target) {
  if (std::rename(temp.c_str(), target.c_str()) != 0) {
    const int error = errno;
    DiscardTemp(temp);
    throw FileError(error, target);
  }
}

void DiscardTemp(const std::string& temp) noexcept { ::unlink(temp.c_str()); }

void ReplaceFile(const std::string& target, std::initializer_list<ByteView> parts, bool sync) {
  CommitTemp(WriteTempBeside(target, parts, sync), target);
}

}  // namespace quillbind
