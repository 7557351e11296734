/*
 * Maps client names, trimmed and upper-cased, to the record numbers that hold them for one client
 * file at a time, kept in a single function-local static. Client_Names_First compares the
 * remembered path and record count with the file and relearns the whole file through Learn when
 * either differs. Learn drives Begin, Read and End over the file in blocks, and End drops
 * everything unless every record was seen. Client_Names_Written updates one record after an
 * in-place write or an append; any other record number drops what is known. Set keeps the
 * per-record keys and the per-name record lists in step.
 */
#include "accounts/store/client_names.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "accounts/store/client_dat.h"
#include "accounts/store/client_record_image.h"
#include "base/text.h"

namespace {

// Only the first 20 bytes of each record image are taken as its name.
constexpr std::size_t kNameWidth = 20;  // ClientName, the record's first field
// With 1,504-byte records, one block is a buffer of 512 × 1504 = 770,048 bytes.
constexpr std::int64_t kRecordsPerRead = 512;

struct Names {
  std::string path;  // empty: nothing known
  // The key for record n is at index n - 1, so keys.size() is the number of records learnt so far.
  std::vector<std::string> keys;  // record n at n - 1
  // The records of each name in ascending order; as a rule just one.
  std::unordered_map<std::string, std::vector<std::int64_t>> records;
};

// One cache for the whole process, shared by every function here.
Names& N() {
  static Names n;
  return n;
}

std::string Key(const std::string& name) { return UCaseAscii(TrimBlanks(name)); }

// The record's old key comes out of its list first, and the list is dropped once it is empty, so a
// renamed record leaves no stale entry. Writing the same name again removes the record and inserts
// it once, so it is never listed twice. lower_bound keeps each list ascending: {3, 7} with record
// 5 becomes {3, 5, 7}, and front() is the lowest record.
void Set(std::int64_t recordNo, std::string key) {
  Names& n = N();
  const auto at = static_cast<std::size_t>(recordNo - 1);
  if (at < n.keys.size()) {
    auto old = n.records.find(n.keys[at]);
    if (old != n.records.end()) {
      auto& list = old->second;
      list.erase(std::remove(list.begin(), list.end(), recordNo), list.end());
      if (old->second.empty()) n.records.erase(old);
    }
  } else {
    n.keys.resize(at + 1);
  }
  auto& list = n.records[key];
  list.insert(std::lower_bound(list.begin(), list.end(), recordNo), recordNo);
  // The move has to come after the map lookup above, which used key.
  n.keys[at] = std::move(key);
}

// For 1200 records this reads 1..512, then 513..1024, then 1025..1200, which is 176 records.
void Learn(ClientDat& file) {
  Client_Names_Begin(file.Path());
  const std::int64_t count = file.Count();
  std::vector<std::uint8_t> images;
  for (std::int64_t first = 1; first <= count; first += kRecordsPerRead) {
    const std::int64_t n = std::min(kRecordsPerRead, count - first + 1);
    images.resize(static_cast<std::size_t>(n) * kClientRecordSize);
    file.ReadImages(first, images);
    Client_Names_Read(first, images);
  }
  Client_Names_End(count);
}

}  // namespace

std::int64_t Client_Names_First(ClientDat& file, const std::string& key) {
  Names& n = N();
  if (n.path != file.Path() || static_cast<std::int64_t>(n.keys.size()) != file.Count()) Learn(file);
  const auto it = n.records.find(key);
  // key is looked up as given, so the caller must pass it already trimmed and upper-cased.
  return it == n.records.end() || it->second.empty() ? 0 : it->second.front();
}

void Client_Names_Written(const std::string& path, std::int64_t recordNo, const std::string& name) {
  Names& n = N();
  if (n.path != path) return;
  // Only a write in place or an append keeps what is known whole.
  if (recordNo < 1 || recordNo > static_cast<std::int64_t>(n.keys.size()) + 1) {
    Client_Names_Forget();
    return;
  }
  Set(recordNo, Key(name));
}

void Client_Names_Begin(const std::string& path) {
  Client_Names_Forget();
  N().path = path;
}

void Client_Names_Read(std::int64_t first, std::span<const std::uint8_t> images) {
  // Trailing bytes that do not make up a whole record are ignored.
  const std::size_t count = images.size() / kClientRecordSize;
  for (std::size_t i = 0; i < count; ++i) {
    const auto* at = reinterpret_cast<const char*>(images.data() + i * kClientRecordSize);
    Set(first + static_cast<std::int64_t>(i), Key(std::string(at, kNameWidth)));
  }
}

void Client_Names_End(std::int64_t count) {
  // A count that differs from the records seen leaves nothing known, so the next lookup relearns
  // the file.
  if (static_cast<std::int64_t>(N().keys.size()) != count) Client_Names_Forget();
}

void Client_Names_Forget() { N() = Names{}; }
