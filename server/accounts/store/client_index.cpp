#include "accounts/store/client_index.h"

#include "accounts/store/client_dat.h"
#include "accounts/store/client_record_image.h"
#include "base/error_guard.h"
#include "base/text.h"
#include "core/log/log.h"

CheckedTable<ClientIndexEntry> ClientIndex(1);

namespace {

constexpr int kSpareEntries = 50;
constexpr int kGrowBy = 20;

std::string Key(const std::string& name) { return UCaseAscii(TrimBlanks(name)); }

}  // namespace

void ClientIndex_Init() { ClientIndex.Redim(0, false); }

void modMisc_Init_ClientList(std::int16_t renumberOnly) {
  Guard("modMisc_Init_ClientList", [&] {
    ClientDat file;
    if (file.HasPartialRecord()) {
      Add_Log("WARNING: client.dat ends in a partial record (" + std::to_string(file.Length() % static_cast<std::int64_t>(kClientRecordSize)) +
              " bytes); it is kept and not used");
    }
    const std::int64_t count = file.Count();
    ClientRecord record;
    for (std::int64_t n = 1; n <= count; ++n) {
      file.Read(n, record);
      record.RecordNumber = static_cast<std::int32_t>(n);
      file.Write(n, record);
    }
    if (renumberOnly) return;
    ClientIndex.Redim(static_cast<int>(count) + kSpareEntries, false);
    bool lastNeverNamed = false;
    for (std::int64_t n = 1; n <= count; ++n) {
      file.Read(n, record);
      ClientIndexEntry& e = ClientIndex(static_cast<int>(n));
      e.InUse = -1;
      e.Name = Key(record.ClientName.Raw());
      lastNeverNamed = record.ClientName.Raw()[0] == '\0';
    }
    // A last record whose name was never set is no account.
    if (count > 0 && lastNeverNamed) ClientIndex(static_cast<int>(count)) = ClientIndexEntry{};
  });
}

void modMisc_Add_Client_To_List(const std::string& name) {
  Guard("modMisc_Add_Client_To_List", [&] {
    int free = 0;
    for (int i = ClientIndex.Lower(); i <= ClientIndex.Upper(); ++i) {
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
  });
}

std::int32_t modMisc_Get_Client_Location(const std::string& name) {
  return Guard("modMisc_Get_Client_Location", std::int32_t{0}, [&] {
    const std::string key = Key(name);
    // Deleted accounts keep entries with empty names; an empty name is no account.
    if (key.empty()) return std::int32_t{0};
    for (int i = ClientIndex.Lower(); i <= ClientIndex.Upper(); ++i) {
      const ClientIndexEntry& e = ClientIndex(i);
      if (e.InUse == 0) break;
      if (e.Name == key) return static_cast<std::int32_t>(i);
    }
    return std::int32_t{0};
  });
}
