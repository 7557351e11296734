#include "world/terrain/background_all.h"

#include <algorithm>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "base/error_guard.h"
#include "core/settings/settings.h"
#include "platform/random.h"
#include "world/terrain/background_rules.h"
#include "world/terrain/background_tiles.h"
#include "world/view/view_window.h"
#include "world/world_maps.h"
#include "world/world_state.h"

// The pass over the whole map runs at every load and on cold days, over
// millions of cells, so it works a row at a time: the common cells (land and
// chosen surfaces, dug ground, rock without tunnels) in loops the compiler
// turns into vector code, and the few others (water, rock next to tunnels, the
// outer rows and columns of the playable map) cell by cell with the same
// rules the one-cell updates use.

namespace {

// The layers as flat blocks, indexed x + side * y (+ side * side for level 1).
// The pass bounds its indexes itself and so goes without a check per access.
struct Layers {
  int n = 0;
  std::size_t side = 0;
  std::size_t level = 0;
  const std::uint8_t* elevation = nullptr;
  const std::uint8_t* water = nullptr;
  const std::uint8_t* grass = nullptr;
  const std::int16_t* current = nullptr;  // the tiles shown now
  std::int16_t* out = nullptr;
  background::Climate climate;

  std::size_t At(int x, int y) const { return static_cast<std::size_t>(x) + side * static_cast<std::size_t>(y); }
  bool Playable(int v) const { return v >= 1 && v <= n - 1; }
};

// New flat variants of the pass. The rules leave the source open; one game
// draw seeds a table of variants (each 0..5, equally likely) and every row
// reads its own window of it from a drawn offset, so that the rows can be
// filled by vector code and a test that sets the game's draws sets these too.
class VariantSource {
 public:
  static constexpr std::size_t kTable = 1 << 16;

  VariantSource(std::size_t side, double draw)
      : state_(static_cast<std::uint64_t>(draw * 9007199254740992.0)), table_(kTable + side) {}
  // Fills the table; part of the pass, so that it runs beside the load's reading too.
  void Fill() {
    for (std::uint8_t& v : table_) v = static_cast<std::uint8_t>(((Next() >> 32) * 6) >> 32);
  }
  // The variants of the next row, indexed by x.
  const std::uint8_t* Row() { return table_.data() + (Next() & (kTable - 1)); }

 private:
  // splitmix64: every seed gives a well-mixed sequence.
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  std::uint64_t state_;
  std::vector<std::uint8_t> table_;
};

// One surface cell by the rules, for the cells the row loop leaves. Needs a
// climate that does not overflow, so nothing here fails.
void SurfaceCell(const Layers& l, int x, int y, std::uint8_t variant) {
  const std::size_t i = l.At(x, y);
  if (l.water[i] > 0) {
    if (!l.Playable(x - 1) || !l.Playable(y - 1) || !l.Playable(x + 1) || !l.Playable(y + 1)) return;
    int mask = 0;
    for (int b = 0; b < 8; ++b) {
      if (l.water[l.At(x + background::kDx[b], y + background::kDy[b])] > 0) mask |= 1 << b;
    }
    l.out[i] = background::WaterTile(l.water[i], mask);
    return;
  }
  const int g = l.grass[i];
  if (g >= 100) {
    l.out[i] = static_cast<std::int16_t>(g - 100);
    return;
  }
  if (!l.Playable(x + 1) || !l.Playable(y + 1)) return;
  l.out[i] =
      background::LandTile(g, l.elevation[i], l.elevation[i + 1], l.elevation[i + 1 + l.side], l.elevation[i + l.side],
                           l.climate, background::FlatVariantOf(l.current[i]), [variant] { return variant; });
}

// One underground cell by the rules.
void UnderCell(const Layers& l, int x, int y) {
  const std::uint8_t* under = l.grass + l.level;
  const std::size_t i = l.At(x, y);
  const int c = under[i];
  if (c >= 1 && c <= 99) {
    l.out[l.level + i] = background::kDugGround;
  } else if (c >= 100) {
    l.out[l.level + i] = static_cast<std::int16_t>(c - 100);
  } else if (l.Playable(x - 1) && l.Playable(y - 1) && l.Playable(x + 1) && l.Playable(y + 1)) {
    int mask = 0;
    for (int b = 0; b < 8; ++b) {
      if (under[l.At(x + background::kDx[b], y + background::kDy[b])] != 0) mask |= 1 << b;
    }
    l.out[l.level + i] = background::RockTile(mask);
  }
}

// Land and chosen surfaces of row y, x from 2 to n - 2 (the cells with every
// neighbour and corner on the playable map). Water cells get a wrong tile here
// and are reported, for SurfaceCell to mend. Needs a climate that does not
// overflow. Choices are made with masks and everything stays in 16 bits, so
// that the compiler can turn the loop into vector code without branches.
bool SurfaceRow(const Layers& l, int y, const std::uint8_t* variants) {
  using i16 = std::int16_t;
  using u16 = std::uint16_t;
  const std::size_t r = l.At(0, y);
  const std::size_t s = l.side;
  const std::uint8_t* e = l.elevation + r;
  const std::uint8_t* w = l.water + r;
  const std::uint8_t* g = l.grass + r;
  const i16* cur = l.current + r;
  i16* out = l.out + r;
  // h = low - 100 + t decides the cold override; beyond 255 it never applies.
  const i16 tc = static_cast<i16>(std::min(l.climate.t, 400) - 100);
  const i16 over = l.climate.override ? 12 : -1;
  std::uint8_t anyWater = 0;
  for (int x = 2; x <= l.n - 2; ++x) {
    const std::uint8_t e0 = e[x], e1 = e[x + 1], e2 = e[x + 1 + s], e3 = e[x + s];
    const std::uint8_t low = std::min(std::min(e0, e1), std::min(e2, e3));
    const std::uint8_t slope =
        static_cast<std::uint8_t>((e0 > low) | ((e1 > low) << 1) | ((e2 > low) << 2) | ((e3 > low) << 3));
    const i16 g0 = g[x];
    const i16 h = static_cast<i16>(low + tc);
    const i16 cold = static_cast<i16>(-((g0 <= over) & (h >= 20) & (h <= 255)));
    const i16 coldGrass = static_cast<i16>(10 + (h >= 23) + (h >= 26));
    const i16 gc = static_cast<i16>((coldGrass & cold) | (g0 & ~cold));
    const i16 base = static_cast<i16>(20 * gc + (gc >= 22 ? 160 : 100));
    // A flat tile now shown (100 + 20 k + 0..5) keeps its variant, 5 turning into 0.
    const u16 d = static_cast<u16>(cur[x] - 100);
    const u16 row = static_cast<u16>((static_cast<std::uint32_t>(d) * 3277u) >> 16);  // d / 20 for d up to 385
    const u16 rem = static_cast<u16>(d - 20 * row);
    const i16 keeps = static_cast<i16>(-((d <= 385) & (rem <= 5)));
    const i16 kept = static_cast<i16>(rem == 5 ? 0 : rem);
    const i16 fresh = variants[x];
    const i16 variant = static_cast<i16>((kept & keeps) | (fresh & ~keeps));
    const i16 land = static_cast<i16>(base + (slope > 0 ? 5 + slope : variant));
    out[x] = g0 >= 100 ? static_cast<i16>(g0 - 100) : land;
    anyWater |= w[x];
  }
  return anyWater != 0;
}

// Dug ground, chosen tiles and rock without tunnels of underground row y, x
// from 2 to n - 2. Rock next to dug ground is marked with kAsk and reported,
// for UnderCell.
constexpr std::int16_t kAsk = -32768;
bool UnderRow(const Layers& l, int y, std::int16_t lonelyRock) {
  const std::size_t r = l.level + l.At(0, y);
  // Signed: the row above is reached by a negative offset, which an unsigned
  // one would only give by wrapping the pointer around.
  const std::ptrdiff_t s = static_cast<std::ptrdiff_t>(l.side);
  const std::uint8_t* u = l.grass + r;
  std::int16_t* out = l.out + r;
  std::uint8_t ask = 0;
  for (int x = 2; x <= l.n - 2; ++x) {
    const std::uint8_t near =
        u[x - 1 - s] | u[x - s] | u[x + 1 - s] | u[x + 1] | u[x + 1 + s] | u[x + s] | u[x - 1 + s] | u[x - 1];
    const std::int16_t c = u[x];
    const std::int16_t rock = near == 0 ? lonelyRock : kAsk;
    out[x] = c == 0 ? rock : c <= 99 ? background::kDugGround : static_cast<std::int16_t>(c - 100);
    ask |= static_cast<std::uint8_t>(c == 0 && near != 0);
  }
  return ask != 0;
}

void EveryCellOneByOne(int n) {
  for (int x = 0; x <= n; ++x) {
    for (int y = 0; y <= n; ++y) {
      for (std::int16_t level = 0; level <= 1; ++level) {
        Update_Background_Map(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), level);
      }
    }
  }
}

}  // namespace

// Everything the pass takes from the game state is taken when it is planned,
// on the game's thread; Run touches only the layers and the tile grids.
struct WholeMapPass {
  Layers l;
  VariantSource variants;
  std::int16_t lonelyRock = 0;

  WholeMapPass(const Layers& layers, double draw) : l(layers), variants(layers.side, draw) {}

  void Run() {
    variants.Fill();
    for (int y = 1; y <= l.n - 1; ++y) {
      const std::uint8_t* rowVariants = variants.Row();
      const bool inner = y >= 2 && y <= l.n - 2;
      if (inner && SurfaceRow(l, y, rowVariants)) {
        for (int x = 2; x <= l.n - 2; ++x) {
          if (l.water[l.At(x, y)] > 0) SurfaceCell(l, x, y, rowVariants[x]);
        }
      }
      if (inner && UnderRow(l, y, lonelyRock)) {
        std::int16_t* row = l.out + l.level + l.At(0, y);
        for (int x = 2; x <= l.n - 2; ++x) {
          if (row[x] == kAsk) UnderCell(l, x, y);
        }
      }
      // The outer playable rows and columns.
      for (int x = 1; x <= l.n - 1; x = (inner && x == 1) ? std::max(l.n - 1, 2) : x + 1) {
        SurfaceCell(l, x, y, rowVariants[x]);
        UnderCell(l, x, y);
      }
    }
  }
};

namespace {

// Null when there is nothing left to run: the grids do not have the map's
// shape, or the day is colder than any season and the cells were done one by
// one (each failing cell with its line).
std::unique_ptr<WholeMapPass> Plan_Whole_Map_Pass() {
  Layers l;
  l.n = Settings.MAPSIZE;
  l.side = static_cast<std::size_t>(l.n) + 1;
  l.level = l.side * l.side;
  CheckedGrid<std::int16_t>& out = World_Busy ? Background_Map_Pending : Background_Map;
  if (Elevation_Map.Cells().size() != l.level || SurfaceWater.Cells().size() != l.level ||
      Grass_Map.Cells().size() != 2 * l.level || out.Cells().size() != 2 * l.level ||
      Background_Map.Cells().size() != 2 * l.level) {
    return nullptr;
  }
  l.climate = background::ClimateOf(WorldState.DayTemp, Settings.USETERRAIN != 0, Settings.NOSEASONS != 0);
  if (l.climate.tOverflows && l.climate.override) {
    EveryCellOneByOne(l.n);
    return nullptr;
  }
  l.elevation = Elevation_Map.Cells().data();
  l.water = SurfaceWater.Cells().data();
  l.grass = Grass_Map.Cells().data();
  l.current = Background_Map.Cells().data();
  l.out = out.Cells().data();
  auto pass = std::make_unique<WholeMapPass>(l, platform::Rnd());
  pass->lonelyRock = background::RockTile(0);
  return pass;
}

}  // namespace

void Update_Every_Background_Tile() {
  if (const auto pass = Plan_Whole_Map_Pass()) pass->Run();
}

Every_Background_Tile_Beside::Every_Background_Tile_Beside() : pass_(Plan_Whole_Map_Pass()) {
  if (!pass_) return;
  try {
    worker_ = std::thread([pass = pass_.get()] { pass->Run(); });
  } catch (const std::system_error&) {  // no error to log: with no thread to be had, the caller waits here instead
    pass_->Run();
  }
}

Every_Background_Tile_Beside::~Every_Background_Tile_Beside() { Wait(); }

void Every_Background_Tile_Beside::Wait() {
  if (worker_.joinable()) worker_.join();
}

void modWorld_Update_All_Background() {
  GuardWith([](const std::string&) { return std::string("Error_modWorld_Update_All_Background"); },
            [] {
              Update_Every_Background_Tile();
              modWorld_Send_Update(0, 0, 0, -1);
            });
}
