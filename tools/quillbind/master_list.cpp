/*
 * Serializes the update list into bytes. EncodeMasterList first checks every count and name length
 * against the signed 16-bit limit and sums the entry sizes, so it throws before encoding anything.
 * It then writes each field little-endian through LittleEndianWriter, which appends to the
 * caller's buffer.
 */
#include "master_list.h"

#include "tool_error.h"

namespace quillbind {
namespace {

// Appends the low byte first; it holds a reference, so the buffer must outlive the writer.
class LittleEndianWriter {
 public:
  explicit LittleEndianWriter(Bytes& out) : out_(out) {}

  void U16(std::uint16_t v) {
    out_.push_back(static_cast<unsigned char>(v));
    out_.push_back(static_cast<unsigned char>(v >> 8));
  }
  void I16(std::int16_t v) { U16(static_cast<std::uint16_t>(v)); }
  void I32(std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int shift = 0; shift < 32; shift += 8) out_.push_back(static_cast<unsigned char>(u >> shift));
  }
  void Text(const std::string& s) { out_.insert(out_.end(), s.begin(), s.end()); }

 private:
  Bytes& out_;
};

// 32767 is the largest value a signed 16-bit length field can hold.
void CheckFits16(std::size_t n, const std::string& what) {
  if (n > 32767) {
    throw ToolError(ErrorNumber::Overflow, std::string(ErrorText(ErrorNumber::Overflow)) + ": " +
                                               what + " does not fit in 16 bits");
  }
}

}  // namespace

// 30 = a 2-byte length + three 4-byte numbers + eight 2-byte time fields.
std::size_t MasterEntrySize(const MasterFileEntry& entry) { return 30 + entry.FileName.size(); }

Bytes EncodeMasterList(std::int16_t version, const std::vector<MasterFileEntry>& entries) {
  CheckFits16(entries.size(), "the number of files");
  std::size_t total = 4;
  for (const MasterFileEntry& e : entries) {
    CheckFits16(e.FileName.size(), "the length of the name " + e.FileName);
    total += MasterEntrySize(e);
  }

  Bytes out;
  // The total from the checking loop sizes the buffer exactly, so it is never reallocated.
  out.reserve(total);
  LittleEndianWriter w(out);
  w.I16(version);
  w.I16(static_cast<std::int16_t>(entries.size()));
  for (const MasterFileEntry& e : entries) {
    w.I16(static_cast<std::int16_t>(e.FileName.size()));
    w.Text(e.FileName);
    w.I32(e.FileSize);
    w.I32(e.CompressedSize);
    w.I32(e.Checksum);
    const SystemTime& t = e.FileTime;
    for (const std::uint16_t field :
         {t.Year, t.Month, t.DayOfWeek, t.Day, t.Hour, t.Minute, t.Second, t.Milliseconds}) {
      w.U16(field);
    }
  }
  return out;
}

}  // namespace quillbind
