/*
 * Reads and writes client.dat through a platform::RecordFile opened by the constructor, and raises
 * an error prefixed "client.dat: " whenever the file layer fails. Read and Write convert whole
 * ClientRecords through the record image helpers, while ReadImages and WriteImage move raw images
 * for the index's start-up pass. Write syncs at once; WriteUnsynced leaves that to Sync, or to
 * Sync_Client_Dat_Later, which fsyncs the file on a worker.
 */
#include "accounts/store/client_dat.h"

#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "accounts/store/client_record_image.h"
#include "base/errors.h"
#include "accounts/store/client_names.h"
#include "platform/data_folder.h"
#include "platform/worker_pool.h"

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
  // A record's number is its place; a damaged field must not send a later
  // write of this account over another one.
  c.RecordNumber = static_cast<std::int32_t>(recordNo);
}

void ClientDat::Write(std::int64_t recordNo, const ClientRecord& c) {
  WriteUnsynced(recordNo, c);
  Sync();
}

void ClientDat::WriteUnsynced(std::int64_t recordNo, const ClientRecord& c) {
  // Count() + 1 is accepted so that a write can append a record; anything beyond it is refused.
  if (recordNo < 1 || recordNo > Count() + 1) RaiseError(ErrorKind::Other, "Bad record number");
  const std::vector<std::uint8_t> image = ClientRecordImage(c);
  if (!file_.Write(recordNo, image)) FileError(file_.LastError());
  // Every whole-record write passes the stored name, path and number to Client_Names_Written;
  // WriteImage does not.
  Client_Names_Written(Path(), recordNo, c.ClientName.Raw());
}

void ClientDat::ReadImages(std::int64_t first, std::span<std::uint8_t> into) {
  if (!file_.ReadRecords(first, into)) FileError(file_.LastError());
}

void ClientDat::WriteImage(std::int64_t recordNo, std::span<const std::uint8_t> image) {
  // Unlike Write, no appending: the image only replaces an existing record, and it is not synced.
  if (recordNo < 1 || recordNo > Count()) RaiseError(ErrorKind::Other, "Bad record number");
  if (!file_.Write(recordNo, image)) FileError(file_.LastError());
}

void ClientDat::Sync() {
  if (!file_.Flush()) FileError(file_.LastError());
}

// The path is resolved here on the loop; the worker opens the file by itself and fsyncs it.
void Sync_Client_Dat_Later() {
  const std::string path = platform::FindFileCaseInsensitive(kClientFileName);
  platform::Submit_Work(
      [path] {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        // A file that cannot be opened is skipped silently; only a failed fsync raises an error,
        // and it does so on the worker.
        if (fd < 0) return;
        const int failed = ::fsync(fd);
        ::close(fd);
        if (failed != 0) RaiseError(ErrorKind::Other, "client.dat: cannot flush " + path);
      },
      nullptr);
}
