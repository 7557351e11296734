// client.dat: every account, one 1,504-byte record each, numbered from 1, no
// header. Each operation opens the file (creating it when missing), reads or
// writes whole records and closes it again. A partial record at the end is
// kept as it is: never counted, read or written over.
#pragma once

#include <cstdint>

#include "core/connections/client_record.h"
#include "platform/record_file.h"

inline constexpr const char* kClientFileName = "client.dat";

class ClientDat {
 public:
  // Opens client.dat in the data folder; raises an error when it cannot.
  ClientDat();
  ClientDat(const ClientDat&) = delete;
  ClientDat& operator=(const ClientDat&) = delete;

  std::int64_t Count() const { return file_.RecordCount(); }  // whole records
  bool HasPartialRecord() const { return file_.HasPartialRecord(); }
  std::int64_t Length() const { return file_.FileLength(); }

  // The stored fields of record recordNo (1..Count()) into c; c is left alone
  // on an error (Bad record number, or the failed read's description).
  void Read(std::int64_t recordNo, ClientRecord& c);
  // Writes c as record recordNo (1..Count() + 1) and puts it on the disk.
  void Write(std::int64_t recordNo, const ClientRecord& c);

 private:
  platform::RecordFile file_;
};
