// A small world for the tests and benchmarks of the map side: a fresh map of
// the given size with every layer sized and empty, fresh connection, slot,
// item and definition tables, and a recorder of every message sent and every
// line logged. Characters, monsters and items are put in by hand.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "testkit/temp_folder.h"

struct PlayerRecord;
struct ItemDef;
struct MonsterDef;

struct SentMessage {
  std::int16_t connection;
  std::vector<std::uint8_t> bytes;
  std::int16_t checkByte;  // the trailer flags Send_Data was given
  std::int16_t checksum;
};

class SmallWorld {
 public:
  explicit SmallWorld(std::int16_t mapSize = 40);
  ~SmallWorld();
  SmallWorld(const SmallWorld&) = delete;
  SmallWorld& operator=(const SmallWorld&) = delete;

  // A character in the world on connection (state 6) in slot, standing and
  // marked at (x, y, z), with the centred view window (offset 5), full bars
  // and UUID = slot.
  PlayerRecord& Character(std::int16_t connection, std::int16_t slot, int x, int y, int z = 0,
                          const std::string& name = "Walker");
  // A live monster of definition monsterNo in slot, standing and marked at (x, y, z).
  PlayerRecord& Monster(std::int16_t slot, std::int16_t monsterNo, int x, int y, int z = 0,
                        const std::string& name = "Rat");
  // A defined item definition (the table grows to hold it).
  ItemDef& Definition(std::int16_t itemID);
  // A monster definition (the table grows to hold it).
  MonsterDef& MonsterKind(std::int16_t monsterNo);
  // A new item of that definition lying on (x, y, z), quantity 1; its pool index.
  std::int32_t Item(std::int16_t itemID, int x, int y, int z = 0);

  // Every Send_Data call since the last Clear, in order.
  std::vector<SentMessage> sent;
  std::vector<std::vector<std::uint8_t>> SentTo(std::int16_t connection) const;
  // Lines logged (error lines included) since the last Clear.
  std::vector<std::string> LogLines() const;
  void Clear();
  // Stops recording: sends are counted only (benchmarks).
  void CountOnly() { countOnly_ = true; }
  long long Count() const { return count_; }

 private:
  TempFolder folder_;
  bool countOnly_ = false;
  long long count_ = 0;
};
