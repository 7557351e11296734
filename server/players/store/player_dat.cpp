/*
 * Reads and writes whole records of player.dat through a RecordFile opened in the constructor.
 * Reads return a record's pending image when one waits, and a successful write drops that image.
 * Every failure is raised with a "player.dat: " prefix.
 */
#include "players/store/player_dat.h"

#include <string>
#include <vector>

#include "base/errors.h"
#include "platform/data_folder.h"
#include "players/store/pending_characters.h"
#include "players/store/player_record_image.h"

namespace {

[[noreturn]] void FileError(const std::string& what) { RaiseError(ErrorKind::Other, "player.dat: " + what); }

}  // namespace

PlayerDat::PlayerDat() {
  if (!file_.Open(platform::FindFileCaseInsensitive("player.dat"), kPlayerRecordSize)) FileError(file_.LastError());
}

void PlayerDat::Read(std::int64_t recordNo, PlayerRecord& p) {
  // The range check comes first, so no pending image is returned for a record beyond the file.
  if (recordNo < 1 || recordNo > Count()) RaiseError(ErrorKind::Other, "Bad record number");
  if (Pending_Character_Get(recordNo, p)) return;
  std::vector<std::uint8_t> image(kPlayerRecordSize);
  if (!file_.Read(recordNo, image)) FileError(file_.LastError());
  ReadPlayerRecordImage(image, p);
}

void PlayerDat::Write(std::int64_t recordNo, const PlayerRecord& p) {
  if (recordNo < 1 || recordNo > Count() + 1) RaiseError(ErrorKind::Other, "Bad record number");
  const std::vector<std::uint8_t> image = PlayerRecordImage(p);
  // The length before writing lets a failed append be truncated back.
  const std::int64_t before = Length();
  const bool append = recordNo == Count() + 1;
  if (!file_.Write(recordNo, image) || !file_.Flush()) {
    const std::string reason = file_.LastError();
    // A new record that may not have reached the disk is not reported as made.
    if (append) file_.Truncate(before);
    FileError(reason);
  }
  // This is reached only after the flush succeeded; a failed write raises first, so the pending
  // image is kept.
  Pending_Character_Drop(recordNo);
}

void PlayerDat::Cut_Partial_Record() {
  std::string error;
  if (!platform::CutPartialRecord(file_.Path(), kPlayerRecordSize, kept_, error)) FileError(error);
}
