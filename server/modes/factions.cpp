// The faction table and faction.dat.
#include "modes/factions.h"

#include <filesystem>
#include <string>

#include "base/byte_image.h"
#include "base/error_guard.h"
#include "base/record_fields.h"
#include "moderation/message_store.h"
#include "platform/data_folder.h"
#include "world/stores/save_recovery.h"

CheckedTable<FactionRecord> Factions(1);
const FactionRecord FactionRecordBlank{};

namespace {

// More factions than any world could hold: a count past it is damage, not a
// table to allocate.
constexpr std::int32_t kMostFactions = 100000;

// Whether the table holds what faction.dat held at start-up (or the file was
// missing, empty or moved aside): until then the table is no image of the
// file, and no save may write it over the factions the file keeps.
bool g_table_read = false;

void Fresh_Table() {
  Factions.Redim(0, false);
  Factions.Redim(kFactionsMinimum, false);
}

}  // namespace

void Fields(RecordIo& io, FactionRecord& r) {
  io(r.InUse);
  io(r.Name);
  io(r.HomeX);
  io(r.HomeY);
  for (std::int32_t& u : r.RankUUIDs) io(u);
  io(r.MemberCount);
  io(r.TroopCount);
  io(r.LandCount);
  io(r.Image);
  io(r.LeaderUUID);
  io(r.ColorRed);
  io(r.ColorGreen);
  io(r.ColorBlue);
  io(r.Spare);
}

std::vector<std::uint8_t> Factions_Image() {
  const int count = Factions.Upper();
  ByteWriter out(4 + static_cast<std::size_t>(count < 0 ? 0 : count) * kFactionRecordSize);
  out.I32(count);
  for (int i = 1; i <= count; ++i) WriteRecord(out, Factions.at(i));
  return out.Take();
}

std::optional<std::vector<std::uint8_t>> Factions_Save_Image() {
  if (!g_table_read) return std::nullopt;
  return Factions_Image();
}

std::string Faction_File_Name() {
  // The game writes the name capitalised and reads it in lower case: both
  // must reach the one file, whatever case it was found in.
  const std::string path = platform::FindFileCaseInsensitive("Faction.dat");
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

void modFaction_Init() {
  Fresh_Table();
  g_table_read = false;
  Guard("modFaction_Init", [] {
    // A world save cut short may have switched the factions already and not
    // the rest (or the other way round): it is finished before anything is read.
    modWorld_Finish_Interrupted_Save();
    const MessageStoreFile file{kFactionFile};
    std::vector<std::uint8_t> bytes;
    if (!file.Read(bytes)) {
      const std::string path = platform::FindFileCaseInsensitive(kFactionFile);
      std::error_code ignored;
      if (!std::filesystem::exists(path, ignored)) platform::WriteFileAtomic(path, std::string_view());
      g_table_read = true;
      return;
    }
    ByteReader in(bytes);
    const std::int32_t count = bytes.size() >= 4 ? in.I32() : -1;
    if (count < 0 || count > kMostFactions ||
        bytes.size() < 4 + static_cast<std::size_t>(count) * kFactionRecordSize) {
      // Moved aside, so no save writes five blank slots over the factions it holds.
      file.Move_Aside("modFaction_Init", std::string(kFactionFile) + " announces " + std::to_string(count) +
                                             " factions in " + std::to_string(bytes.size()) + " bytes");
      g_table_read = true;
      return;
    }
    if (count > kFactionsMinimum) Factions.Redim(count, false);
    for (int i = 1; i <= count; ++i) ReadRecord(in, Factions.at(i));
    g_table_read = true;
  });
}

void modFaction_Save() {}
