// client.dat: every account, one 1,504-byte record each, numbered from 1, no
// header. Each operation opens the file (creating it when missing), reads or
// writes whole records and closes it again. A partial record at the end is
// kept as it is: never counted, read or written over.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "core/connections/client_record.h"
#include "platform/record_file.h"

inline constexpr const char* kClientFileName = "client.dat";

// Puts the writes made so far on the disk from a worker thread, so the event
// loop waits for no more than the write itself.
void Sync_Client_Dat_Later();

class ClientDat {
 public:
  // Opens client.dat in the data folder; raises an error when it cannot.
  ClientDat();
  ClientDat(const ClientDat&) = delete;
  ClientDat& operator=(const ClientDat&) = delete;

  std::int64_t Count() const { return file_.RecordCount(); }  // whole records
  bool HasPartialRecord() const { return file_.HasPartialRecord(); }
  std::int64_t Length() const { return file_.FileLength(); }

  // The stored fields of record recordNo (1..Count()) into c, RecordNumber
  // set to recordNo whatever the field holds; c is left alone on an error
  // (Bad record number, or the failed read's description).
  void Read(std::int64_t recordNo, ClientRecord& c);
  // Writes c as record recordNo (1..Count() + 1) and puts it on the disk.
  void Write(std::int64_t recordNo, const ClientRecord& c);
  // The same without waiting for the disk; Sync (or Sync_Client_Dat_Later)
  // puts it there.
  void WriteUnsynced(std::int64_t recordNo, const ClientRecord& c);
  // Stored images as they are: records first.. into (a whole number of
  // records), and one image written back in place, unsynced.
  void ReadImages(std::int64_t first, std::span<std::uint8_t> into);
  void WriteImage(std::int64_t recordNo, std::span<const std::uint8_t> image);
  void Sync();

  const std::string& Path() const { return file_.Path(); }

 private:
  platform::RecordFile file_;
};
