// tameplayer.dat and simmonster.dat keep monsters in one layout: each as its
// player record followed by its monster record, slots from 100 in slot order.
// What both stores do alike lives here: reading the file, moving a damaged
// one aside, writing the pairs and putting loaded pairs back in the world.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "monsters/monster_record_image.h"
#include "players/player_record.h"
#include "players/store/player_record_image.h"

constexpr std::size_t kMonsterPairSize = kPlayerRecordSize + kMonsterRecordSize;
constexpr int kFirstMonsterSlot = 100;

// The bytes of the store in the data folder; none when there is no file.
std::vector<std::uint8_t> Read_Monster_Store(const char* name);

// A damaged store goes aside under a dated name, so no save writes over it;
// the log says "<caller> : <why>; it was moved to <new name><outcome>".
// Raises when it cannot be moved.
void Move_Monster_Store_Aside(const std::string& path, const std::string& caller, const std::string& why,
                              const std::string& outcome);

// Whether the slot holds a monster with a record behind it (a character in a
// slot from 100 up never does).
bool Holds_Monster_Pair(const PlayerRecord& p);

// The pair of every slot from 100 up that holds a monster and that keep
// accepts, in slot order; count receives the number of pairs. room: a buffer
// to write the image into (see ByteWriter).
std::vector<std::uint8_t> Monster_Pairs_Image(const std::function<bool(const PlayerRecord&)>& keep, std::int32_t& count,
                                              std::vector<std::uint8_t>&& room = {});

struct MonsterPairLoad {
  // Names the loader in the warning of a pair off the map.
  const char* Caller;
  // Passes over slots that are in use (a character standing in a high slot
  // keeps it) instead of writing over them.
  bool KeepTakenSlots;
  // Finishes a pair read into slot s and monster record m and placed on its cell.
  std::function<void(int s, int m)> Placed;
};

// Reads the pairs into the slots from 100 and the monster records from 1,
// growing both tables as they need. A pair off the map is logged as
// "WARNING_<caller> : stage=34 : (x, y, z)" and leaves its slot and record
// blank. A loaded monster stands in its cell, obeys no order, follows and
// targets nobody, and its clock readings (meaningless after a restart) are
// reset; load.Placed finishes it.
void Read_Monster_Pairs(std::span<const std::uint8_t> bytes, const MonsterPairLoad& load);
