// A file of fixed-length records, numbered from 1 (the account and character
// stores, and a character exported alone). They hold the accounts, so each is
// the owner's alone (platform::OpenOwnerOnly): made so, and narrowed at the
// open when an older server left it readable by others. Opening never
// truncates; every write is checked, and an append that fails (a full disk) is
// taken back, the file cut to its length before it. A file whose length is not
// a whole number of records keeps its partial last record until
// CutPartialRecord: it is not counted, cannot be read, and no write touches its
// bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace platform {

class RecordFile {
 public:
  RecordFile() = default;
  ~RecordFile();
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;

  // Opens for reading and writing, creating the file when it is missing; the
  // file is the owner's alone afterwards.
  bool Open(const std::string& path, std::size_t recordLength);
  void Close();
  bool IsOpen() const { return fd_ >= 0; }

  std::int64_t FileLength() const;
  std::int64_t RecordCount() const;  // whole records only
  bool HasPartialRecord() const;

  // into must be one record long; recordNo in 1..RecordCount().
  bool Read(std::int64_t recordNo, std::span<std::uint8_t> into);
  // bytes must be one record long; recordNo in 1..RecordCount() + 1 (the next
  // record appends), except that a partial last record is never written over.
  bool Write(std::int64_t recordNo, std::span<const std::uint8_t> bytes);
  // Several records from first on at once: into holds a whole number of
  // records, all within 1..RecordCount(). For passes over the whole file.
  bool ReadRecords(std::int64_t first, std::span<std::uint8_t> into);
  // Puts every write so far on the disk.
  bool Flush();
  // Cuts the file back to length bytes: an append whose flush failed is
  // taken back so.
  bool Truncate(std::int64_t length);

  const std::string& LastError() const { return error_; }
  const std::string& Path() const { return path_; }

 private:
  bool Fail(std::string what);
  int fd_ = -1;
  std::size_t length_ = 0;
  std::string path_;
  std::string error_;
};

// At start-up, for a file that ends in a partial record (a write cut short by
// a crash or a full disk): the whole file is copied beside it as
// NAME.partial-YYYYMMDD-HHMMSS, then cut to its whole records, so that new
// records can be appended again. Kept holds the copy's path; false with the
// reason in error when the copy or the cut failed (the file is then as it was).
bool CutPartialRecord(const std::string& path, std::size_t recordLength, std::string& kept, std::string& error);

}  // namespace platform
