#include "file_list.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <limits>

#include "file_checksum.h"
#include "file_time.h"
#include "tool_error.h"

namespace quillbind {
namespace {

void CheckName(const std::string& name) {
  // The copy is written as the output folder followed by the name: a "/"
  // would put it in another folder, possibly outside the output folder.
  if (name.empty() || name.find('/') != std::string::npos ||
      name.find('\0') != std::string::npos) {
    throw ToolError(ErrorNumber::BadFileName,
                    std::string(ErrorText(ErrorNumber::BadFileName)) + ": \"" + name + "\"");
  }
}

// Size of a file the tool can read; throws otherwise.
std::int32_t ReadableFileSize(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) throw FileError(errno, path);
  struct stat st{};
  const int rc = ::fstat(fd, &st);
  const int error = errno;
  ::close(fd);
  if (rc != 0) throw FileError(error, path);
  if (!S_ISREG(st.st_mode)) throw NotAFileError(path);
  if (st.st_size > std::numeric_limits<std::int32_t>::max()) {
    throw ToolError(ErrorNumber::Overflow, std::string(ErrorText(ErrorNumber::Overflow)) + ": " +
                                               path + " is larger than 2147483647 bytes");
  }
  return static_cast<std::int32_t>(st.st_size);
}

}  // namespace

void AddFile(FileList& list, const std::string& path, const std::string& name) {
  if (list.MasterFiles.size() >= kMaxFileCount) {
    throw ToolError(ErrorNumber::Overflow, std::string(ErrorText(ErrorNumber::Overflow)) +
                                               ": the list already holds 32767 files");
  }
  CheckName(name);
  MasterFileEntry entry;
  entry.FileName = name;
  entry.FileSize = ReadableFileSize(path);
  entry.Checksum = FileChecksum(path);
  entry.FileTime = Get_File_Time(path, kLastWriteTime);
  list.SourcePaths.push_back(path);
  try {
    list.MasterFiles.push_back(std::move(entry));
  } catch (...) {
    list.SourcePaths.pop_back();  // the two arrays must stay in step
    throw;
  }
}

}  // namespace quillbind
