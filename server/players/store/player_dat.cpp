#include "players/store/player_dat.h"

#include <string>
#include <vector>

#include "base/errors.h"
#include "platform/data_folder.h"
#include "players/store/player_record_image.h"

namespace {

[[noreturn]] void FileError(const std::string& what) { RaiseError(ErrorKind::Other, "player.dat: " + what); }

}  // namespace

PlayerDat::PlayerDat() {
  if (!file_.Open(platform::FindFileCaseInsensitive("player.dat"), kPlayerRecordSize)) FileError(file_.LastError());
}

void PlayerDat::Read(std::int64_t recordNo, PlayerRecord& p) {
  if (recordNo < 1 || recordNo > Count()) RaiseError(ErrorKind::Other, "Bad record number");
  std::vector<std::uint8_t> image(kPlayerRecordSize);
  if (!file_.Read(recordNo, image)) FileError(file_.LastError());
  ReadPlayerRecordImage(image, p);
}

void PlayerDat::Write(std::int64_t recordNo, const PlayerRecord& p) {
  if (recordNo < 1 || recordNo > Count() + 1) RaiseError(ErrorKind::Other, "Bad record number");
  const std::vector<std::uint8_t> image = PlayerRecordImage(p);
  if (!file_.Write(recordNo, image) || !file_.Flush()) FileError(file_.LastError());
}
