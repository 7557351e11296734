/*
 * Turns the three ban tables into byte images and back, and writes each image to its own data
 * file. Each Fields overload lists a record's fields in stored byte order for RecordIo. The Image
 * functions hand a table to TableImage with its record size, and the Read functions hand it to
 * ReadTableImage. Each Save_ function builds a fresh image of its whole table and passes it to
 * Save. Save refuses while World_Unsaveable is set, and logs either that refusal or the platform's
 * file error.
 */
#include "accounts/bans/ban_files.h"

#include <string>

#include "base/table_image.h"
#include "core/log/log.h"
#include "platform/data_folder.h"
#include "world/stores/world_save.h"

const char* const kTempBanFile = "tempban.dat";
const char* const kIpBanFile = "tempipban.dat";
const char* const kIpExceptionFile = "ipexceptionban.dat";

// The order of these calls is the byte layout: 2+20+8+15+2+4+30+30+20 = 131 bytes, which is
// kBanRecordSize. Info2Data2 comes before Info2Data1, so reordering these lines moves fields in
// existing files.
void Fields(RecordIo& io, BanRecord& r) {
  io(r.InUse);
  io(r.Name);
  io(r.Until);
  io(r.IP);
  io(r.Forever);
  io(r.UUID);
  io(r.Info2Data2);
  io(r.Info2Data1);
  io(r.Reserved);
}

// Layout is 2+20+4+101 = 127 bytes, which is kIpExceptionRecordSize, with UUID at offset 22.
void Fields(RecordIo& io, IpExceptionRecord& r) {
  io(r.InUse);
  io(r.Name);
  io(r.UUID);
  io(r.Reserved);
}

namespace {

// The owner's alone, as the world save writes them: they hold addresses.
bool Save(const char* name, const std::vector<std::uint8_t>& image) {
  // Checked before anything is written, so a world that loaded only in part never replaces the ban
  // files on disk.
  if (World_Unsaveable) {
    Add_Log(std::string("Save_Bans : ") + name + " not written: the world was not loaded whole");
    return false;
  }
  // On failure the platform's last file error goes to the log and false is returned.
  if (platform::WriteFileAtomic(platform::DataPath(name), image, true)) return true;
  Add_Log(std::string("Error_Save_Bans : ") + platform::LastFileError());
  return false;
}

}  // namespace

std::vector<std::uint8_t> TempBans_Image() { return TableImage(TempBans, kBanRecordSize, WriteRecord<BanRecord>); }
std::vector<std::uint8_t> IpBans_Image() { return TableImage(IpBans, kBanRecordSize, WriteRecord<BanRecord>); }
std::vector<std::uint8_t> IpExceptions_Image() {
  return TableImage(IpExceptions, kIpExceptionRecordSize, WriteRecord<IpExceptionRecord>);
}

void Read_TempBans_Image(std::span<const std::uint8_t> image) {
  ReadTableImage(image, TempBans, kBanRecordSize, ReadRecord<BanRecord>);
}
void Read_IpBans_Image(std::span<const std::uint8_t> image) {
  ReadTableImage(image, IpBans, kBanRecordSize, ReadRecord<BanRecord>);
}
void Read_IpExceptions_Image(std::span<const std::uint8_t> image) {
  ReadTableImage(image, IpExceptions, kIpExceptionRecordSize, ReadRecord<IpExceptionRecord>);
}

bool Save_TempBans() { return Save(kTempBanFile, TempBans_Image()); }
bool Save_IpBans() { return Save(kIpBanFile, IpBans_Image()); }
bool Save_IpExceptions() { return Save(kIpExceptionFile, IpExceptions_Image()); }
