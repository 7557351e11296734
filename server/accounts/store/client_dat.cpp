#include "accounts/store/client_dat.h"

#include <string>
#include <vector>

#include "accounts/store/client_record_image.h"
#include "base/errors.h"
#include "platform/data_folder.h"

namespace {

[[noreturn]] void FileError(const std::string& what) { RaiseError(ErrorKind::Other, "client.dat: " + what); }

}  // namespace

ClientDat::ClientDat() {
  if (!file_.Open(platform::FindFileCaseInsensitive(kClientFileName), kClientRecordSize)) FileError(file_.LastError());
}

void ClientDat::Read(std::int64_t recordNo, ClientRecord& c) {
  if (recordNo < 1 || recordNo > Count()) RaiseError(ErrorKind::Other, "Bad record number");
  std::vector<std::uint8_t> image(kClientRecordSize);
  if (!file_.Read(recordNo, image)) FileError(file_.LastError());
  ReadClientRecordImage(image, c);
}

void ClientDat::Write(std::int64_t recordNo, const ClientRecord& c) {
  if (recordNo < 1 || recordNo > Count() + 1) RaiseError(ErrorKind::Other, "Bad record number");
  const std::vector<std::uint8_t> image = ClientRecordImage(c);
  if (!file_.Write(recordNo, image) || !file_.Flush()) FileError(file_.LastError());
}
