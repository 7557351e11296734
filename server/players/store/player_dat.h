// player.dat: every stored character, one 14,788-byte record each, numbered
// from 1, no header. Each operation opens the file (creating it when
// missing), reads or writes whole records and closes it again. A partial
// record at the end is never counted, read or written over; start-up keeps a
// copy of the file and cuts it off. Reads see the records that wait for the
// next world save (players/store/pending_characters.h), the characters'
// current data.
#pragma once

#include <cstdint>
#include <string>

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
  // Writes p as record recordNo (1..Count() + 1) and puts it on the disk, at
  // once: for new records and start-up repairs, which hold nothing of the
  // world. A failed append is taken back. Characters that the world may hold
  // a part of wait for the world save instead (Pending_Character_Put).
  void Write(std::int64_t recordNo, const PlayerRecord& p);
  // Copies the file aside under a dated name and cuts its partial last record.
  // Raises when the copy or the cut failed (the file is then as it was).
  void Cut_Partial_Record();
  const std::string& Kept_As() const { return kept_; }
  const std::string& Path() const { return file_.Path(); }

 private:
  platform::RecordFile file_;
  std::string kept_;
};
