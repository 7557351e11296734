// The five message stores (mail, posts, rules, appeals, area history) share
// one shape: a 1-based table of fixed records whose first field is a 16-bit
// in-use flag (-1 in use, 0 free), that starts at an initial size, grows by a
// fixed step and never shrinks, and a file of the table's upper bound as a
// 32-bit count followed by every record.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/byte_image.h"
#include "base/checked_table.h"
#include "base/record_fields.h"
#include "base/table_image.h"

// The file side, shared by every store: reads the whole file (none, or an
// empty one, gives nothing), moves a damaged file aside and writes a new
// image in one rename.
struct MessageStoreFile {
  const char* Name;
  // The bytes of the file; false when there is no file or it is empty.
  bool Read(std::vector<std::uint8_t>& bytes) const;
  // After a failed load: the file goes aside under a dated name, so that no
  // save writes over what may still be recovered from it, and the log says
  // where it went. Raises when it cannot be moved.
  void Move_Aside(const std::string& caller, const std::string& why) const;
  // Replaces the file whole; raises with the reason when it cannot.
  void Write(std::span<const std::uint8_t> bytes) const;
  // Logs that the file is held back from the save: it could not be read, or
  // a damaged one could not be moved aside.
  void Log_Held() const;
};

template <class R>
class MessageStore {
 public:
  MessageStore(const char* file, std::size_t recordSize, int initial, int step)
      : file_{file}, size_(recordSize), initial_(initial), step_(step) {
    Reset();
  }

  const char* FileName() const { return file_.Name; }
  std::size_t RecordSize() const { return size_; }
  int Upper() const { return table_.Upper(); }
  R& at(int i) { return table_.at(i); }
  const R& at(int i) const { return table_.at(i); }
  bool InUse(int i) const { return table_.at(i).InUse != 0; }

  // The initial number of free records.
  void Reset() {
    table_.Redim(initial_, false);
    firstFree_ = 1;
  }

  // The record a new entry goes into: the first free one from record 1 up;
  // when none is, the table grows by its step and the new entry takes the
  // record half a step below the new upper bound, the rest staying free.
  int Take() {
    for (int i = firstFree_; i <= table_.Upper(); ++i) {
      if (table_.at(i).InUse == 0) {
        firstFree_ = i;
        return i;
      }
    }
    firstFree_ = table_.Upper() + 1;
    table_.Grow(step_);
    return table_.Upper() - step_ / 2;
  }

  // A freed record is all zeros, as a record growth adds. Copied from one
  // blank record, so that freeing reuses the text fields' memory.
  void Free(int i) {
    static const R blank{};
    table_.at(i) = blank;
    if (i < firstFree_) firstFree_ = i;
  }

  // room: a buffer to write the image into (see ByteWriter).
  std::vector<std::uint8_t> Image(std::vector<std::uint8_t>&& room = {}) const {
    return TableImage(
        table_, size_, [](ByteWriter& out, const R& r) { WriteRecord(out, r); }, std::move(room));
  }

  // Replaces the table by the image: at least the initial size, more when the
  // stored count says so. An image whose length does not fit its count raises
  // before the table is touched.
  void Read_Image(std::span<const std::uint8_t> image) {
    CheckedTable<R> read(1);
    ReadTableImage(
        image, read, size_, [](ByteReader& in, R& r) { ReadRecord(in, r); },
        [this](std::int32_t stored) { return stored > initial_ ? stored : initial_; });
    table_ = std::move(read);
    firstFree_ = 1;
  }

  // The store's Init: the file's table, or the initial free records when there
  // is no file. A damaged file is moved aside, and the store starts fresh.
  void Load(const std::string& caller) {
    Reset();
    // Until the file is read or out of the way, no save may replace it: a
    // file that cannot be read, or a damaged one that cannot be moved aside,
    // raises from here and stays held.
    held_ = true;
    std::vector<std::uint8_t> bytes;
    if (file_.Read(bytes)) {
      try {
        Read_Image(bytes);
      } catch (const RuntimeError& e) {
        file_.Move_Aside(caller, e.what());
      }
    }
    held_ = false;
  }

  void Save() const {
    if (held_)
      RaiseError(ErrorKind::Other, std::string(file_.Name) + " is damaged and was not moved aside; not written");
    file_.Write(Image());
  }

  // The image the world save writes in its one commit; none (and a log line)
  // while the file is held back.
  std::optional<std::vector<std::uint8_t>> Save_Image(std::vector<std::uint8_t>&& room = {}) const {
    if (held_) {
      file_.Log_Held();
      return std::nullopt;
    }
    return Image(std::move(room));
  }

 private:
  MessageStoreFile file_;
  std::size_t size_;
  int initial_;
  int step_;
  // Every record below it is in use: a full table of a large store is not
  // searched from record 1 at every new entry.
  int firstFree_ = 1;
  bool held_ = false;
  CheckedTable<R> table_{1};
};
