/*
 * Turns grid coordinates into byte offsets inside the map messages' buffers and reads and writes
 * cells and positions there. Each offset is computed in checked 16-bit steps, so an intermediate
 * that does not fit raises Overflow. InBlock then checks only the final offset against the cell
 * block, which raises Subscript out of range for a cell outside it. The view and line grids keep
 * 16-bit little-endian cells. The water and world grids split each cell into a low-byte plane
 * followed by a high-byte plane.
 */
#include "protocol/messages/map_messages.h"

#include "base/errors.h"

namespace {

// The offsets are computed as the client's 16-bit integers would be.
std::int64_t Add16(std::int64_t a, std::int64_t b) { return codec::CheckedInt16(a + b); }
std::int64_t Mul16(std::int64_t a, std::int64_t b) { return codec::CheckedInt16(a * b); }

// The first byte of a cell of `cell_bytes` bytes, which must lie wholly in the
// block [first, first + width).
int InBlock(std::int64_t offset, int cell_bytes, int first, int width) {
  // The whole cell must fit, so a 2-byte cell starting at the block's last byte is refused.
  if (offset < first || offset + cell_bytes > first + width) RaiseError(ErrorKind::SubscriptOutOfRange);
  return static_cast<int>(offset);
}

constexpr int kMapDataCells = 1;
constexpr int kMapDataCellBytes = 780;
constexpr int kMapDataPos = 781;

int MapDataOffset(std::int64_t x, std::int64_t y) {
  // Offset is 1 + 26x + 2y: (1, 0) gives 27 and (29, 12) gives 779, whose cell ends at 780, the
  // block's last byte.
  const std::int64_t offset = Add16(Add16(1, Mul16(26, codec::CheckedInt16(x))), Mul16(2, codec::CheckedInt16(y)));
  return InBlock(offset, 2, kMapDataCells, kMapDataCellBytes);
}

constexpr int kLinePos = 1;
constexpr int kLineCells = 8;
constexpr int kLineCellBytes = 30;

int LineOffset(std::int64_t p) {
  // Offset is 8 + 2p: p = 14 gives 36, which ends at 37. p = 15 gives 38, whose end passes 8 + 30,
  // and p = -4 gives 0, which lies before 8.
  return InBlock(Add16(kLineCells, Mul16(2, codec::CheckedInt16(p))), 2, kLineCells, kLineCellBytes);
}

// Two-plane grids: cell (x, y) has its low byte at low + rows * x + y and its
// high byte one plane further on.
struct Planes {
  int low;   // offset of the low plane
  int high;  // offset of the high plane; each plane is high - low bytes
  int rows;
};

// 15 columns of 13 rows make 195 cells per plane, so the high plane starts at 1 + 195.
constexpr Planes kWaterPlanes{1, 196, 13};
// 102 × 102 = 10404 cells per plane, so the high plane starts at 10405.
constexpr Planes kWorldPlanes{1, 10405, 102};

int PlaneOffset(const Planes& planes, std::int64_t x, std::int64_t y) {
  const std::int64_t offset =
      Add16(Add16(planes.low, Mul16(planes.rows, codec::CheckedInt16(x))), codec::CheckedInt16(y));
  // Only the low plane is checked, and the high byte then sits a fixed plane width further on.
  return InBlock(offset, 1, planes.low, planes.high - planes.low);
}

void SetPlaneCell(codec::Bytes buffer, const Planes& planes, std::int64_t value, std::int64_t x, std::int64_t y) {
  // The value is checked as a signed 16-bit number and then split as unsigned: -300 becomes
  // 0xFED4, with 0xD4 going to the low plane and 0xFE to the high plane.
  const auto bits = static_cast<std::uint16_t>(codec::CheckedInt16(value));
  const int low = PlaneOffset(planes, x, y);
  buffer[low] = static_cast<std::uint8_t>(bits & 0xFF);
  buffer[low + planes.high - planes.low] = static_cast<std::uint8_t>(bits >> 8);
}

std::int16_t GetPlaneCell(codec::ConstBytes buffer, const Planes& planes, std::int64_t x, std::int64_t y) {
  const int low = PlaneOffset(planes, x, y);
  // Reassembling through uint16 and then int16 restores the sign, so 0xD4 and 0xFE read back as
  // -300.
  return static_cast<std::int16_t>(
      static_cast<std::uint16_t>(buffer[low] | (buffer[low + planes.high - planes.low] << 8)));
}

void SetPosAt(codec::Bytes buffer, int k, std::int64_t x, std::int64_t y, std::int64_t z) {
  codec::SetI16(buffer, k, x);
  codec::SetI16(buffer, k + 2, y);
  codec::SetI16(buffer, k + 4, z);
}

void GetPosAt(codec::ConstBytes buffer, int k, std::int16_t& x, std::int16_t& y, std::int16_t& z) {
  x = codec::GetI16(buffer, k);
  y = codec::GetI16(buffer, k + 2);
  z = codec::GetI16(buffer, k + 4);
}

}  // namespace

// The position's three 16-bit values follow the 780-byte cell block, at bytes 781..786.
void clsPktMapData::SetPos(std::int64_t x, std::int64_t y, std::int64_t z) { SetPosAt(Buffer(), kMapDataPos, x, y, z); }

void clsPktMapData::GetPos(std::int16_t& x, std::int16_t& y, std::int16_t& z) const {
  GetPosAt(Buffer(), kMapDataPos, x, y, z);
}

void clsPktMapData::SetMap(std::int64_t value, std::int64_t x, std::int64_t y) {
  codec::SetI16(Buffer(), MapDataOffset(x, y), value);
}

std::int16_t clsPktMapData::GetMap(std::int64_t x, std::int64_t y) const {
  return codec::GetI16(Buffer(), MapDataOffset(x, y));
}

void clsPktLineMapData::SetPos(std::int64_t x, std::int64_t y, std::int64_t z) {
  SetPosAt(Buffer(), kLinePos, x, y, z);
}

void clsPktLineMapData::GetPos(std::int16_t& x, std::int16_t& y, std::int16_t& z) const {
  GetPosAt(Buffer(), kLinePos, x, y, z);
}

void clsPktLineMapData::SetMap(std::int64_t value, std::int64_t p) { codec::SetI16(Buffer(), LineOffset(p), value); }

std::int16_t clsPktLineMapData::GetMap(std::int64_t p) const { return codec::GetI16(Buffer(), LineOffset(p)); }

void clsPktWorldState::SetState(std::int64_t map_size, std::int64_t year, std::int64_t month, std::int64_t day,
                                std::int64_t hour, std::int64_t minute) {
  // The fields are written in order with no rollback, so an Overflow on the year leaves the map
  // size already written.
  const auto buffer = Buffer();
  codec::SetI16(buffer, 1, map_size);
  codec::SetU8(buffer, 3, year);
  codec::SetU8(buffer, 4, month);
  codec::SetU8(buffer, 5, day);
  codec::SetU8(buffer, 6, hour);
  codec::SetU8(buffer, 7, minute);
}

void clsPktWorldState::GetState(std::int16_t& map_size, std::uint8_t& year, std::uint8_t& month, std::uint8_t& day,
                                std::uint8_t& hour, std::uint8_t& minute) const {
  // Reads through the field getters, so it returns exactly what is in the buffer.
  map_size = Map_Size();
  year = Year();
  month = Month();
  day = Day();
  hour = Hour();
  minute = Minute();
}

void clsPktWaterMapData::SetMap(std::int64_t value, std::int64_t x, std::int64_t y) {
  SetPlaneCell(Buffer(), kWaterPlanes, value, x, y);
}

std::int16_t clsPktWaterMapData::GetMap(std::int64_t x, std::int64_t y) const {
  return GetPlaneCell(Buffer(), kWaterPlanes, x, y);
}

void clsPktWorldMapData::SetMap(std::int64_t value, std::int64_t x, std::int64_t y) {
  SetPlaneCell(Buffer(), kWorldPlanes, value, x, y);
}

std::int16_t clsPktWorldMapData::GetMap(std::int64_t x, std::int64_t y) const {
  return GetPlaneCell(Buffer(), kWorldPlanes, x, y);
}
