/*
 * Reads and writes fixed-length records in one file through a single descriptor, placing record n
 * at byte (n - 1) * length with pread and pwrite, so no file position is shared. Open must succeed
 * before the other calls do anything; each failing call returns false through Fail, which leaves
 * the reason for LastError. RecordCount and HasPartialRecord come from the file's size at the
 * moment of the call, so a record appended by Write counts at once. CutPartialRecord works on a
 * path, not an open file, and keeps a copy before it trims a partial tail.
 */
#include "platform/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/clock.h"
#include "platform/data_folder.h"

namespace platform {

// Close tolerates a file never opened, since it only closes a descriptor of 0 or more.
RecordFile::~RecordFile() { Close(); }

// Takes the message by value and returns false, so every check can end in one return Fail(...).
bool RecordFile::Fail(std::string what) {
  error_ = std::move(what);
  return false;
}

bool RecordFile::Open(const std::string& path, std::size_t recordLength) {
  // Drops any descriptor from an earlier Open before the new one replaces it.
  Close();
  if (recordLength == 0) return Fail("record length 0 for " + path);
  fd_ = OpenOwnerOnly(path, O_RDWR);
  if (fd_ < 0) return Fail("cannot open " + path + ": " + std::strerror(errno));
  length_ = recordLength;
  path_ = path;
  error_.clear();
  return true;
}

void RecordFile::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

std::int64_t RecordFile::FileLength() const {
  struct stat st {};
  if (fd_ < 0 || ::fstat(fd_, &st) != 0) return 0;
  return static_cast<std::int64_t>(st.st_size);
}

// Integer division drops a partial tail: 21 bytes of 8-byte records count as 2.
std::int64_t RecordFile::RecordCount() const { return fd_ < 0 ? 0 : FileLength() / static_cast<std::int64_t>(length_); }

bool RecordFile::HasPartialRecord() const { return fd_ >= 0 && FileLength() % static_cast<std::int64_t>(length_) != 0; }

bool RecordFile::Read(std::int64_t recordNo, std::span<std::uint8_t> into) {
  if (fd_ < 0) return Fail("file not open");
  if (into.size() != length_) return Fail("wrong record length");
  if (recordNo < 1 || recordNo > RecordCount()) return Fail("no record " + std::to_string(recordNo) + " in " + path_);
  std::size_t done = 0;
  // Record 3 of 8-byte records starts at byte 16.
  const auto at = static_cast<off_t>(recordNo - 1) * static_cast<off_t>(length_);
  // pread may return fewer bytes than asked; the loop goes on from where it stopped, and a return
  // of 0 means the file ended inside the record.
  while (done < length_) {
    const ssize_t n = ::pread(fd_, into.data() + done, length_ - done, at + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Fail("cannot read " + path_ + ": " + std::strerror(errno));
    if (n == 0) return Fail("record " + std::to_string(recordNo) + " of " + path_ + " ends early");
    done += static_cast<std::size_t>(n);
  }
  return true;
}

bool RecordFile::ReadRecords(std::int64_t first, std::span<std::uint8_t> into) {
  if (fd_ < 0) return Fail("file not open");
  if (into.size() % length_ != 0) return Fail("wrong record length");
  const auto n = static_cast<std::int64_t>(into.size() / length_);
  // The last record asked for must exist: from record 3, a span of four records needs RecordCount
  // of at least 6; an empty span passes for first up to RecordCount + 1 and reads nothing.
  if (first < 1 || first + n - 1 > RecordCount())
    return Fail("no record " + std::to_string(first + n - 1) + " in " + path_);
  std::size_t done = 0;
  const auto at = static_cast<off_t>(first - 1) * static_cast<off_t>(length_);
  while (done < into.size()) {
    const ssize_t got = ::pread(fd_, into.data() + done, into.size() - done, at + static_cast<off_t>(done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return Fail("cannot read " + path_ + ": " + std::strerror(errno));
    if (got == 0) return Fail("record " + std::to_string(first + n - 1) + " of " + path_ + " ends early");
    done += static_cast<std::size_t>(got);
  }
  return true;
}

bool RecordFile::Write(std::int64_t recordNo, std::span<const std::uint8_t> bytes) {
  if (fd_ < 0) return Fail("file not open");
  if (bytes.size() != length_) return Fail("wrong record length");
  const std::int64_t count = RecordCount();
  if (recordNo < 1 || recordNo > count + 1) return Fail("no record " + std::to_string(recordNo) + " in " + path_);
  // Appending here would start at byte count * length, on top of the partial record's bytes.
  if (recordNo == count + 1 && HasPartialRecord()) {
    return Fail("record " + std::to_string(recordNo) + " of " + path_ + " would overwrite its partial last record");
  }
  const bool append = recordNo == count + 1;
  std::size_t done = 0;
  const auto at = static_cast<off_t>(recordNo - 1) * static_cast<off_t>(length_);
  while (done < length_) {
    const ssize_t n = ::pwrite(fd_, bytes.data() + done, length_ - done, at + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    // A return of 0 would otherwise repeat the same write forever, so it fails like an error.
    if (n <= 0) {
      const std::string reason = n < 0 ? std::strerror(errno) : "nothing written";
      // Half a record at the end would block every later append.
      if (append) Truncate(at);
      return Fail("cannot write " + path_ + ": " + reason);
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

bool RecordFile::Truncate(std::int64_t length) {
  if (fd_ < 0) return Fail("file not open");
  if (::ftruncate(fd_, static_cast<off_t>(length)) != 0)
    return Fail("cannot cut " + path_ + ": " + std::strerror(errno));
  return true;
}

bool RecordFile::Flush() {
  if (fd_ < 0) return Fail("file not open");
  if (::fsync(fd_) != 0) return Fail("cannot flush " + path_ + ": " + std::strerror(errno));
  return true;
}

bool CutPartialRecord(const std::string& path, std::size_t recordLength, std::string& kept, std::string& error) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    error = "cannot read " + path + ": " + std::strerror(errno);
    return false;
  }
  const auto length = static_cast<std::int64_t>(st.st_size);
  // Rounded down to whole records: 13 bytes of 8-byte records keep 8.
  const auto whole = length - length % static_cast<std::int64_t>(recordLength);
  const LocalDateTime t = Clock().LocalNow();
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", t.Year, t.Month, t.Day, t.Hour, t.Minute, t.Second);
  kept = path + ".partial-" + stamp;
  // A taken name gets -2, -3 and so on after the stamp, so a second cut in the same second keeps
  // its own copy.
  for (int n = 2; ::lstat(kept.c_str(), &st) == 0; ++n) kept = path + ".partial-" + stamp + "-" + std::to_string(n);
  // The copy first: whatever the cut drops stays readable for the operator.
  if (!CopyFile(path, kept, true)) {
    error = LastFileError();
    return false;
  }
  if (::truncate(path.c_str(), static_cast<off_t>(whole)) != 0) {
    error = "cannot cut " + path + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace platform
