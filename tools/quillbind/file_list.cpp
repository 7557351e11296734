/*
 * Adds one file to a FileList. It checks the count limit and the name, then reads the file's size,
 * checksum and write time. Only then does it append to the two parallel arrays, undoing the first
 * append if the second throws, so both arrays grow together or neither does.
 */
#include "file_list.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <limits>

#include "file_checksum.h"
#include "file_time.h"
#include "listed_name.h"
#include "tool_error.h"

namespace quillbind {
namespace {

// Size of a file the tool can read; throws otherwise.
std::int32_t ReadableFileSize(const std::string& path) {
  // O_NONBLOCK keeps the open of a FIFO from waiting for a writer; the S_ISREG check then refuses
  // it.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) throw FileError(errno, path);
  struct stat st{};
  const int rc = ::fstat(fd, &st);
  // errno is saved before close, which may overwrite it.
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
  // Checked first, so a full list fails without touching the file.
  if (list.MasterFiles.size() >= kMaxFileCount) {
    throw ToolError(ErrorNumber::Overflow, std::string(ErrorText(ErrorNumber::Overflow)) +
                                               ": the list already holds 32767 files");
  }
  CheckListedName(name);
  MasterFileEntry entry;
  entry.FileName = name;
  // The size is read before the checksum, so a missing file or folder throws here instead of being
  // listed with checksum -1.
  entry.FileSize = ReadableFileSize(path);
  entry.Checksum = FileChecksum(path);
  entry.FileTime = Get_File_Time(path, kLastWriteTime);
  // Every read that can fail is done before this push, so only the two pushes can leave the arrays
  // out of step.
  list.SourcePaths.push_back(path);
  try {
    list.MasterFiles.push_back(std::move(entry));
  } catch (...) {
    list.SourcePaths.pop_back();  // the two arrays must stay in step
    throw;
  }
}

}  // namespace quillbind
