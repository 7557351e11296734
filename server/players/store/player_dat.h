// player.dat: every stored character, one 14,788-byte record each, numbered
// from 1, no header. Each operation opens the file (creating it when
// missing), reads or writes whole records and closes it again. A partial
// record at the end is kept as it is: never counted, read or written over.
#pragma once

#include <cstdint>

#include "platform/record_file.h"
#include "players/player_record.h"

class PlayerDat {
 public:
  // Opens player.dat in the data folder; raises an error when it cannot.
  PlayerDat();
  PlayerDat(const PlayerDat&) = delete;
  PlayerDat& operator=(const PlayerDat&) = delete;

  std::int64_t Count() const { return file_.RecordCount(); }  // whole records
  bool HasPartialRecord() const { return file_.HasPartialRecord(); }
  std::int64_t Length() const { return file_.FileLength(); }

  // Record recordNo (1..Count()) into p; p is left alone on an error
  // (Bad record number, or the failed read's description).
  void Read(std::int64_t recordNo, PlayerRecord& p);
  // Writes p as record recordNo (1..Count() + 1) and puts it on the disk.
  void Write(std::int64_t recordNo, const PlayerRecord& p);

 private:
  platform::RecordFile file_;
};
