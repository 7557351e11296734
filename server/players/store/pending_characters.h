// Character records changed since the last world save that no slot holds any
// more: a character who left the world, one deleted, one changed offline by an
// administrator or a game-clock job. They wait here for the next world save,
// which writes them to player.dat in the same commit as the world's stores, so
// that player.dat and the world always come from one moment and a crash can
// neither duplicate nor lose an item. Until then they are the characters'
// current data: player.dat's reads (PlayerDat) take them from here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

struct PlayerRecord;

// Marks record recordNo of player.dat as p for the next save.
void Pending_Character_Put(std::int64_t recordNo, const PlayerRecord& p);
// The record's waiting image into p; false when none waits.
bool Pending_Character_Get(std::int64_t recordNo, PlayerRecord& p);
// Forgets the record's waiting image: player.dat has just been written with a
// newer one.
void Pending_Character_Drop(std::int64_t recordNo);
std::size_t Pending_Character_Count();

// What a save takes: every waiting record, and the mark that tells which of
// them it holds. The images are shared with the waiting list, not copied (a
// record put again meanwhile gets an image of its own), so that a save in the
// background builds its patch of them on its worker.
struct PendingCharacters {
  struct Record {
    std::int64_t Offset = 0;  // in player.dat
    std::shared_ptr<const std::vector<std::uint8_t>> Image;
  };
  std::vector<Record> Records;
  std::uint64_t Mark = 0;
  // player.dat's patch of the records into out (platform::RecordPatchImage).
  void Patch_Image(std::vector<std::uint8_t>& out) const;
};
PendingCharacters Pending_Characters_Take();
// After the save holding them was committed: the records taken with mark are
// on the disk; those put again since wait on for the next save.
void Pending_Characters_Saved(std::uint64_t mark);

// Fresh start: nothing waits (start-up, after player.dat was read).
void Pending_Characters_Init();

// The images' buffers are kept and used again once no save and no waiting
// list holds them: a world save puts every character online, and the first
// save of a run would otherwise take its images (15 KB each) in fresh memory
// while the game waits. Makes count of them ready (written through, so that
// their pages are mapped) and keeps up to twice that many spare from then on.
void Pending_Character_Images_Ready(std::size_t count);
// The images made so far in memory no spare buffer held: a running count.
std::size_t Pending_Character_Fresh_Images();
