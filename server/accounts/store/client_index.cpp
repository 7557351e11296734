#include "accounts/store/client_index.h"

#include <algorithm>
#include <span>
#include <unordered_map>
#include <vector>

#include "accounts/store/client_dat.h"
#include "accounts/store/client_names.h"
#include "accounts/store/client_record_image.h"
#include "base/error_guard.h"
#include "base/text.h"
#include "core/log/log.h"

CheckedTable<ClientIndexEntry> ClientIndex(1);

namespace {

constexpr int kSpareEntries = 50;
constexpr int kGrowBy = 20;

constexpr std::int64_t kRecordsPerRead = 512;
constexpr std::size_t kNameWidth = 20;        // ClientName, the record's first field
constexpr std::size_t kRecordNumberAt = 499;  // RecordNumber in the stored record
constexpr std::int64_t kWrongNumbersShown = 10;  // one line each; the rest only counted

std::string Key(const std::string& name) { return UCaseAscii(TrimBlanks(name)); }

// No free entry lies before this one.
int& FreeHint() {
  static int hint = 0;
  return hint;
}

// Each name's first entry, for lookups that do not walk the index.
std::unordered_map<std::string, int>& First() {
  static std::unordered_map<std::string, int> first;
  return first;
}

std::int32_t GetI32(std::span<const std::uint8_t> b, std::size_t at) {
  const std::uint32_t v = static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
                          static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
  return static_cast<std::int32_t>(v);
}

void PutI32(std::span<std::uint8_t> b, std::size_t at, std::int32_t value) {
  const auto v = static_cast<std::uint32_t>(value);
  for (std::size_t i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

}  // namespace

void ClientIndex_Init() {
  ClientIndex.Redim(0, false);
  First().clear();
  FreeHint() = 0;
  Client_Names_Forget();
}

void modMisc_Init_ClientList(std::int16_t renumberOnly) {
  Guard("modMisc_Init_ClientList", [&] {
    ClientDat file;
    if (file.HasPartialRecord()) {
      // A write cut short (a crash, a full disk): the whole records are kept,
      // the file as it was goes aside, and new accounts can be made again.
      const std::string partial = std::to_string(file.Length() % static_cast<std::int64_t>(kClientRecordSize));
      std::string kept;
      std::string error;
      if (platform::CutPartialRecord(file.Path(), kClientRecordSize, kept, error)) {
        Add_Log("WARNING: client.dat ended in a partial record (" + partial +
                " bytes); it was cut off, the whole file kept as " + kept);
      } else {
        Add_Log("WARNING: client.dat ends in a partial record (" + partial + " bytes); it is kept and not used: " + error);
      }
    }
    const std::int64_t count = file.Count();
    if (!renumberOnly) {
      ClientIndex.Redim(static_cast<int>(count) + kSpareEntries, false);
      First().clear();
      FreeHint() = 0;
      First().reserve(static_cast<std::size_t>(count) + kSpareEntries);
      Client_Names_Begin(file.Path());
    }
    // One pass in large reads. Records never move, so a record whose number
    // is not its place is damage: at start-up it is reported and left for
    // the operator to look at (readers take the place, not the field), and
    // only the operator's renumbering writes it, syncing once at the end.
    std::int64_t wrongNumbers = 0;
    bool lastNeverNamed = false;
    std::vector<std::uint8_t> images;
    for (std::int64_t first = 1; first <= count; first += kRecordsPerRead) {
      const std::int64_t n = std::min(kRecordsPerRead, count - first + 1);
      images.resize(static_cast<std::size_t>(n) * kClientRecordSize);
      file.ReadImages(first, images);
      for (std::int64_t i = 0; i < n; ++i) {
        const std::int64_t recordNo = first + i;
        const std::span<std::uint8_t> image(images.data() + i * kClientRecordSize, kClientRecordSize);
        const std::int32_t stored = GetI32(image, kRecordNumberAt);
        if (stored != recordNo) {
          ++wrongNumbers;
          if (renumberOnly) {
            PutI32(image, kRecordNumberAt, static_cast<std::int32_t>(recordNo));
            file.WriteImage(recordNo, image);
          } else if (wrongNumbers <= kWrongNumbersShown) {
            Add_Log("WARNING: client.dat record " + std::to_string(recordNo) + " holds record number " +
                    std::to_string(stored) + "; it is left as it is");
          }
        }
        if (renumberOnly) continue;
        const std::string name(reinterpret_cast<const char*>(image.data()), kNameWidth);
        ClientIndexEntry& e = ClientIndex(static_cast<int>(recordNo));
        e.InUse = -1;
        e.Name = Key(name);
        First().emplace(e.Name, static_cast<int>(recordNo));
        lastNeverNamed = name[0] == '\0';
      }
      if (!renumberOnly) Client_Names_Read(first, images);
    }
    if (renumberOnly) {
      if (wrongNumbers > 0) {
        file.Sync();
        Add_Log("client.dat: " + std::to_string(wrongNumbers) + " records renumbered");
      }
      return;
    }
    if (wrongNumbers > 0) {
      Add_Log("WARNING: client.dat holds " + std::to_string(wrongNumbers) +
              " records whose record number is not their place; the file was not changed");
    }
    Client_Names_End(count);
    // A last record whose name was never set is no account.
    if (count > 0 && lastNeverNamed) {
      const int last = static_cast<int>(count);
      auto it = First().find(ClientIndex(last).Name);
      if (it != First().end() && it->second == last) First().erase(it);
      ClientIndex(last) = ClientIndexEntry{};
    }
  });
}

void modMisc_Add_Client_To_List(const std::string& name) {
  Guard("modMisc_Add_Client_To_List", [&] {
    int free = 0;
    // Entries only ever fill from the front, so the search can start where
    // the last one ended.
    for (int i = std::max(ClientIndex.Lower(), FreeHint()); i <= ClientIndex.Upper(); ++i) {
      if (ClientIndex(i).InUse == 0) {
        free = i;
        break;
      }
    }
    if (free == 0) {
      free = ClientIndex.Upper() + 1;
      ClientIndex.Grow(kGrowBy);
    }
    ClientIndexEntry& e = ClientIndex(free);
    e.InUse = -1;
    e.Name = Key(name);
    First().emplace(e.Name, free);
    FreeHint() = free + 1;
  });
}

std::int32_t modMisc_Get_Client_Location(const std::string& name) {
  return Guard("modMisc_Get_Client_Location", std::int32_t{0}, [&] {
    const std::string key = Key(name);
    // Deleted accounts keep entries with empty names; an empty name is no account.
    if (key.empty()) return std::int32_t{0};
    // The entries in use run unbroken from the first and only this file adds
    // to them, so the first entry of a name is known without a search.
    const auto it = First().find(key);
    if (it != First().end() && it->second >= ClientIndex.Lower() && it->second <= ClientIndex.Upper()) {
      const ClientIndexEntry& e = ClientIndex(it->second);
      if (e.InUse != 0 && e.Name == key) return static_cast<std::int32_t>(it->second);
    }
    return std::int32_t{0};
  });
}
