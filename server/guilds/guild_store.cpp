#include "guilds/guild_store.h"

#include <string>
#include <utility>

#include "base/byte_image.h"
#include "base/error_guard.h"
#include "base/errors.h"
#include "base/table_image.h"
#include "guilds/guild_records.h"
#include "guilds/guild_wars.h"
#include "moderation/message_store.h"
#include "world/stores/save_recovery.h"

namespace {

// Whether the table holds what guild.dat held at start-up (or the file was
// missing, empty or moved aside): until then no save may write over it.
bool g_table_read = false;

void Read_Guilds(const MessageStoreFile& file) {
  std::vector<std::uint8_t> bytes;
  try {
    if (!file.Read(bytes)) return;
    ReadTableImage(
        bytes, guild, kGuildRecordSize, [](ByteReader& in, GuildRecord& r) { ReadRecord(in, r); },
        [](std::int32_t stored) {
          // Guild numbers travel in 16-bit fields.
          if (stored > kGuildSlotsLimit) RaiseError(ErrorKind::BadRecordLength);
          return stored > kGuildSlotsAtStart ? stored : kGuildSlotsAtStart;
        });
  } catch (const RuntimeError& e) {
    // Out of the way, so that no save writes 100 empty slots over the guilds
    // it may still hold.
    Guilds_Reset();
    file.Move_Aside("modGuild_Init", std::string(e.what()) + " (" + std::to_string(bytes.size()) + " bytes)");
  }
}

}  // namespace

std::vector<std::uint8_t> Guilds_Image(std::vector<std::uint8_t>&& room) {
  return TableImage(
      guild, kGuildRecordSize, [](ByteWriter& out, const GuildRecord& r) { WriteRecord(out, r); }, std::move(room));
}

std::optional<std::vector<std::uint8_t>> Guilds_Save_Image(std::vector<std::uint8_t>&& room) {
  if (!g_table_read) return std::nullopt;
  return Guilds_Image(std::move(room));
}

void modGuild_Init() {
  Guilds_Reset();
  g_table_read = false;
  GuardWith(FixedLine("Error_modGuild_Init"), [] {
    // A world save cut short may have switched the guilds already and not the
    // characters (or the other way round): it is finished before anything is read.
    modWorld_Finish_Interrupted_Save();
    Read_Guilds(MessageStoreFile{kGuildFile});
    g_table_read = true;
    modGuild_Calc_Guild_PK();
  });
}

void modGuild_Save() {}
