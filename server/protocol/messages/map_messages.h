// The map a client sees and the changes to it: the whole view block, the line
// that comes into view after a step, one changed cell, the brackets around a
// batch of view updates, the world's date and weather, and the step request.
//
// Grid cells are found by computing a byte offset from the coordinates in
// 16-bit arithmetic (an overflow raises Overflow). Only the offset is checked,
// not each coordinate, so the client's column-major layout lets a row past the
// last spill into the next column; an offset outside the cell block raises
// Subscript out of range rather than reaching the fields after the cells.
#pragma once

#include <cstdint>

#include "protocol/message_fields.h"

// The viewer's 30 by 13 cells, column after column, and its position.
class clsPktMapData final : public WireMessage {
 public:
  clsPktMapData() : WireMessage(10) {}
  void SetPos(std::int64_t x, std::int64_t y, std::int64_t z);
  void GetPos(std::int16_t& x, std::int16_t& y, std::int16_t& z) const;
  void SetMap(std::int64_t value, std::int64_t x, std::int64_t y);
  std::int16_t GetMap(std::int64_t x, std::int64_t y) const;

#define TM_FIELDS(F)              \
  F(1, 780, Block, Map)           \
  F(781, 6, Block, Pos)           \
  F(787, 1, Flag8, BigViewReq)
  TM_MESSAGE_FIELDS(TM_FIELDS)
#undef TM_FIELDS
};

// The line of 15 cells that a step brings into view.
class clsPktLineMapData final : public WireMessage {
 public:
  clsPktLineMapData() : WireMessage(24) {}
  void SetPos(std::int64_t x, std::int64_t y, std::int64_t z);
  void GetPos(std::int16_t& x, std::int16_t& y, std::int16_t& z) const;
  void SetMap(std::int64_t value, std::int64_t p);
  std::int16_t GetMap(std::int64_t p) const;

#define TM_FIELDS(F)            \
  F(1, 6, Block, Pos)           \
  F(7, 1, U8, Direction)        \
  F(8, 30, Block, Map)
  TM_MESSAGE_FIELDS(TM_FIELDS)
#undef TM_FIELDS
};

class clsPktMapChange final : public WireMessage {
 public:
  clsPktMapChange() : WireMessage(26) {}
#define TM_FIELDS(F)       \
  F(1, 1, U8, Xpos)        \
  F(2, 1, U8, Ypos)        \
  F(3, 2, I16, Image)
  TM_MESSAGE_FIELDS(TM_FIELDS)
#undef TM_FIELDS
};

// Monster is 1 for the monster pass's batch, 0 for a view refresh.
class clsPktStartDisplay final : public WireMessage {
 public:
  clsPktStartDisplay() : WireMessage(15) {}
#define TM_FIELDS(F) F(1, 1, U8, Monster)
  TM_MESSAGE_FIELDS(TM_FIELDS)
#undef TM_FIELDS
};

class clsPktStopDisplay final : public WireMessage {
 public:
  clsPktStopDisplay() : WireMessage(16) {}
#define TM_FIELDS(F) F(1, 1, Flag8, BigViewReq)
  TM_MESSAGE_FIELDS(TM_FIELDS)
#undef TM_FIELDS
};

class clsPktStartLineDisplay final : public WireMessage {
 public:
  clsPktStartLineDisplay() : WireMessage(25) {}
#define TM_FIELDS(F) F(1, 1, U8, Direction)
  TM_MESSAGE_FIELDS(TM_FIELDS)
#undef TM_FIELDS
};

// The date is only ever set together with the map size and the time, so it
// has no setters of its own; SetState raises Overflow at the first value that
// does not fit a byte, keeping what it wrote before.
class clsPktWorldState final : public WireMessage {
 public:
  clsPktWorldState() : WireMessage(22) {}
  void SetState(std::int64_t map_size, std::int64_t year, std::int64_t month, std::int64_t day, std::int64_t hour,
                std::int64_t minute);
  void GetState(std::int16_t& map_size, std::uint8_t& year, std::uint8_t& month, std::uint8_t& day,
                std::uint8_t& hour, std::uint8_t& minute) const;

#define TM_FIELDS(F)            \
  F(1, 2, I16Get, Map_Size)     \
  F(3, 1, U8Get, Year)          \
  F(4, 1, U8Get, Month)         \
  F(5, 1, U8Get, Day)           \
  F(6, 1, U8, Hour)             \
  F(7, 1, U8, Minute)           \
  F(8, 1, U8, Dark)             \
  F(9, 1, U8, Temp)
  TM_MESSAGE_FIELDS(TM_FIELDS)
#undef TM_FIELDS
};

class clsPktMovePlayer final : public WireMessage {
 public:
  clsPktMovePlayer() : WireMessage(14, LoadFrom::Byte1) {}
#define TM_FIELDS(F)          \
  F(1, 1, U8, Direction)      \
  F(2, 1, U8, ViewOffset)
  TM_MESSAGE_FIELDS(TM_FIELDS)
#undef TM_FIELDS
};

class clsPktReqBigView final : public WireMessage {
 public:
  clsPktReqBigView() : WireMessage(23) {}
};

class clsPktReqWorldMap final : public WireMessage {
 public:
  clsPktReqWorldMap() : WireMessage(20) {}
};

// 15 by 13 cells whose low and high bytes lie in two planes.
class clsPktWaterMapData final : public WireMessage {
 public:
  clsPktWaterMapData() : WireMessage(18) {}
  void SetMap(std::int64_t value, std::int64_t x, std::int64_t y);
  std::int16_t GetMap(std::int64_t x, std::int64_t y) const;

#define TM_FIELDS(F)            \
  F(1, 195, Block, LowBytes)    \
  F(196, 195, Block, HighBytes)
  TM_MESSAGE_FIELDS(TM_FIELDS)
#undef TM_FIELDS
};

// 102 by 102 cells in the same two-plane form.
class clsPktWorldMapData final : public WireMessage {
 public:
  clsPktWorldMapData() : WireMessage(21) {}
  void SetMap(std::int64_t value, std::int64_t x, std::int64_t y);
  std::int16_t GetMap(std::int64_t x, std::int64_t y) const;

#define TM_FIELDS(F)                \
  F(1, 10404, Block, LowBytes)      \
  F(10405, 10404, Block, HighBytes)
  TM_MESSAGE_FIELDS(TM_FIELDS)
#undef TM_FIELDS
};
