#include "world/terrain/tile_writer.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/settings/settings.h"
#include "platform/random.h"
#include "world/terrain/background_tiles.h"
#include "world/terrain/waterside_data.h"
#include "world/world_maps.h"
#include "world/world_state.h"

Tile_Writer::Tile_Writer() {
  n_ = Settings.MAPSIZE;
  if (n_ < 2) return;
  side_ = static_cast<std::size_t>(n_) + 1;
  level_ = side_ * side_;
  CheckedGrid<std::int16_t>& out = World_Busy ? Background_Map_Pending : Background_Map;
  if (Elevation_Map.Cells().size() != level_ || SurfaceWater.Cells().size() != level_ ||
      Grass_Map.Cells().size() != 2 * level_ || out.Cells().size() != 2 * level_ ||
      Background_Map.Cells().size() != 2 * level_) {
    return;
  }
  climate_ = background::ClimateOf(WorldState.DayTemp, Settings.USETERRAIN != 0, Settings.NOSEASONS != 0);
  // Low grass on such a day fails cell by cell; those lines come from the one-cell update.
  if (climate_.tOverflows && climate_.override) return;
  elevation_ = Elevation_Map.Cells().data();
  water_ = SurfaceWater.Cells().data();
  grass_ = Grass_Map.Cells().data();
  under_ = grass_ + level_;
  shown_ = Background_Map.Cells().data();
  out_ = out.Cells().data();
  surface_ = out_;
  step_y_ = side_;
  for (int mask = 0; mask < 256; ++mask) {
    open_[static_cast<std::size_t>(mask)] = background::WaterTile(mask, background::kAllNeighbours);
    shore_[static_cast<std::size_t>(mask)] = background::WaterTile(0, mask);
    rock_[static_cast<std::size_t>(mask)] = background::RockTile(mask);
  }
  for (int window = 0; window < 512; ++window) {
    int mask = 0;
    for (int b = 0; b < 8; ++b) mask |= ((window >> (3 * (background::kDy[b] + 1) + background::kDx[b] + 1)) & 1) << b;
    ring_[static_cast<std::size_t>(window)] = static_cast<std::uint8_t>(mask);
  }
  fast_ = true;
}

void Tile_Writer::Use_Columns(const Columns& columns) {
  if (!fast_) return;
  water_ = columns.water;
  elevation_ = columns.elevation;
  grass_ = columns.grass;
  shown_ = columns.shown;
  surface_ = columns.tiles;
  columns_ = true;
  step_x_ = side_;
  step_y_ = 1;
}

void Tile_Writer::Update(int x, int y, int level) {
  if (!fast_) {
    Update_Background_Map(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), static_cast<std::int16_t>(level));
    return;
  }
  if (!Playable(x) || !Playable(y) || level < 0 || level > 1) return;
  if (level == 1) {
    Under(x, y);
  } else {
    Surface(x, y);
  }
}

void Tile_Writer::Update_Around(int x, int y) {
  static constexpr int kDx[9] = {0, -1, 0, 1, 1, 1, 0, -1, -1};
  static constexpr int kDy[9] = {0, -1, -1, -1, 0, 1, 1, 1, 0};
  if (fast_ && x - 2 >= 1 && x + 2 <= n_ - 1 && y - 2 >= 1 && y + 2 <= n_ - 1) {
    // Every cell of the block and its neighbours lie on the playable map:
    // the wet cells of the 5 x 5 square give all nine neighbour masks.
    std::uint32_t wet = 0;
    for (int r = 0; r < 5; ++r) {
      for (int c = 0; c < 5; ++c) wet |= static_cast<std::uint32_t>(water_[Wet_At(x - 2 + c, y - 2 + r)] != 0) << (5 * r + c);
    }
    for (int k = 0; k < 9; ++k) {
      const int cx = x + kDx[k];
      const int cy = y + kDy[k];
      // The cell's 3 x 3 square of the 5 x 5, three bits a row.
      const int corner = 5 * (cy - y + 1) + (cx - x + 1);
      const std::uint32_t window = ((wet >> corner) & 7) | ((wet >> (corner + 5)) & 7) << 3 | ((wet >> (corner + 10)) & 7) << 6;
      if (!(window & 0x10)) {
        Surface(cx, cy);
        continue;
      }
      const int mask = ring_[window];
      const std::size_t i = Wet_At(cx, cy);
      surface_[i] = mask == background::kAllNeighbours ? open_[water_[i]] : shore_[static_cast<std::size_t>(mask)];
    }
    return;
  }
  for (int k = 0; k < 9; ++k) {
    const int cx = x + kDx[k];
    const int cy = y + kDy[k];
    if (!fast_) {
      Update_Background_Map(static_cast<std::int16_t>(cx), static_cast<std::int16_t>(cy), 0);
    } else if (Playable(cx) && Playable(cy)) {
      Surface(cx, cy);
    }
  }
}

void Tile_Writer::Update_Row(int y, int x1, int x2) {
  if (fast_ && !columns_ && Playable(y)) {
    // Each cell's two tiles read only the layers and its own shown tile, so
    // the row's tiles underground and its surface tiles may be done in two
    // sweeps; the surface keeps the cells' order, that of their draws.
    const int first = std::max(x1, 1);
    const int last = std::min(x2, n_ - 1);
    Under_Row(y, first, last);
    Surface_Row(y, first, last);
    return;
  }
  for (int x = x1; x <= x2; ++x) {
    if (!fast_) {
      Update_Under_Background_Map(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), 1);
      Update_Background_Map(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), 0);
    } else if (Playable(x) && Playable(y)) {
      Under(x, y);
      Surface(x, y);
    }
  }
}

void Tile_Writer::Update_Water(int x, int y) {
  if (!fast_) {
    Update_Water_Background_Map(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
    return;
  }
  Water(x, y);
}

void Tile_Writer::Update_Water_Block(int x1, int y1, int x2, int y2) {
  if (!fast_ || columns_) {
    for (int x = x1; x <= x2; ++x) {
      for (int y = y1; y <= y2; ++y) Update_Water(x, y);
    }
    return;
  }
  // Water draws a tile only where all eight neighbours lie on the playable map.
  const int first = std::max(x1, 2);
  const int last = std::min(x2, n_ - 2);
  for (int y = std::max(y1, 2); y <= std::min(y2, n_ - 2); ++y) Water_Row(y, first, last);
}

void Tile_Writer::Update_Under(int x, int y, int level) {
  if (!fast_ || level != 1) {
    Update_Under_Background_Map(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                                static_cast<std::int16_t>(level));
    return;
  }
  if (Playable(x) && Playable(y)) Under(x, y);
}

void Tile_Writer::Surface(int x, int y) {
  if (water_[Wet_At(x, y)] > 0) {
    Water(x, y);
    return;
  }
  const std::size_t i = Wet_At(x, y);
  const int g = grass_[i];
  if (g >= 100) {
    surface_[i] = static_cast<std::int16_t>(g - 100);
    return;
  }
  // The last row and column of the playable map have no far corners.
  if (!Playable(x + 1) || !Playable(y + 1)) return;
  bool drew = false;
  const std::int16_t tile = background::LandTile(
      g, elevation_[i], elevation_[i + step_x_], elevation_[i + step_x_ + step_y_], elevation_[i + step_y_], climate_,
      background::FlatVariantOf(shown_[i]), [&] {
        drew = true;
        return hold_ ? 0 : background::DrawVariant(platform::Rnd());
      });
  if (drew && hold_) {
    held_.push_back(static_cast<std::size_t>(x) * side_ + static_cast<std::size_t>(y));
    return;
  }
  surface_[i] = tile;
}

void Tile_Writer::Mark_Surface_Draws(std::uint8_t* marks) const {
  std::fill(marks, marks + level_, std::uint8_t{0});
  // A land tile draws where its four corners are level and its shown tile has no flat variant.
  for (int y = 1; y <= n_ - 2; ++y) {
    const std::size_t row = At(0, y);
    const std::uint8_t* water = water_ + row;
    const std::uint8_t* elevation = elevation_ + row;
    const std::uint8_t* below = elevation + side_;
    const std::int16_t* shown = shown_ + row;
    std::uint8_t* mark = marks + row;
    int x = 1;
#if defined(__SSE2__)
    // Sixteen cells at a time. FlatVariantOf(tile) is 0 where the tile lies
    // outside 100..485 or (tile - 100) % 20 is above 5; below 386 the
    // remainder comes exactly from (t * 3277) >> 16 as the quotient.
    const __m128i zero = _mm_setzero_si128();
    const __m128i one = _mm_set1_epi8(1);
    const auto noFlat = [](const std::int16_t* tiles) {
      const __m128i tile = _mm_loadu_si128(reinterpret_cast<const __m128i*>(tiles));
      const __m128i outside = _mm_or_si128(_mm_cmplt_epi16(tile, _mm_set1_epi16(100)), _mm_cmpgt_epi16(tile, _mm_set1_epi16(485)));
      const __m128i t = _mm_sub_epi16(tile, _mm_set1_epi16(100));
      const __m128i rest = _mm_sub_epi16(t, _mm_mullo_epi16(_mm_mulhi_epu16(t, _mm_set1_epi16(3277)), _mm_set1_epi16(20)));
      return _mm_or_si128(outside, _mm_cmpgt_epi16(rest, _mm_set1_epi16(5)));
    };
    for (; x + 16 <= n_ - 1; x += 16) {
      const auto load = [](const std::uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); };
      const __m128i e = load(elevation + x);
      __m128i m = _mm_cmpeq_epi8(load(water + x), zero);
      m = _mm_and_si128(m, _mm_cmpeq_epi8(load(elevation + x + 1), e));
      m = _mm_and_si128(m, _mm_cmpeq_epi8(load(below + x), e));
      m = _mm_and_si128(m, _mm_cmpeq_epi8(load(below + x + 1), e));
      m = _mm_and_si128(m, _mm_packs_epi16(noFlat(shown + x), noFlat(shown + x + 8)));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(mark + x), _mm_and_si128(m, one));
    }
#endif
    for (; x <= n_ - 2; ++x) {
      const int e = elevation[x];
      mark[x] = static_cast<std::uint8_t>((water[x] == 0) & (elevation[x + 1] == e) & (below[x] == e) &
                                          (below[x + 1] == e) & (background::FlatVariantOf(shown[x]) == 0));
    }
  }
}

void Tile_Writer::Update_Drawn(int x, int y, int variant) {
  if (!Playable(x) || !Playable(y)) return;
  const std::size_t i = At(x, y);
  if (water_[i] > 0) {
    Water(x, y);
    return;
  }
  const int g = grass_[i];
  if (g >= 100) {
    out_[i] = static_cast<std::int16_t>(g - 100);
    return;
  }
  if (!Playable(x + 1) || !Playable(y + 1)) return;
  out_[i] = background::LandTile(g, elevation_[i], elevation_[i + 1], elevation_[i + 1 + side_], elevation_[i + side_],
                                 climate_, background::FlatVariantOf(shown_[i]), [&] { return variant; });
}

void Tile_Writer::Draw_Held() {
  hold_ = false;
  std::sort(held_.begin(), held_.end());
  for (const std::size_t k : held_) Surface(static_cast<int>(k / side_), static_cast<int>(k % side_));
  held_.clear();
}

void Tile_Writer::Water(int x, int y) {
  if (!Playable(x - 1) || !Playable(y - 1) || !Playable(x + 1) || !Playable(y + 1)) return;
  const std::size_t i = Wet_At(x, y);
  int mask = 0;
  for (int b = 0; b < 8; ++b) {
    if (water_[Wet_At(x + background::kDx[b], y + background::kDy[b])] > 0) mask |= 1 << b;
  }
  surface_[i] = mask == background::kAllNeighbours ? open_[water_[i]] : shore_[static_cast<std::size_t>(mask)];
}

void Tile_Writer::Under(int x, int y) {
  const std::uint8_t* under = under_;
  const std::size_t i = At(x, y);
  const int c = under[i];
  if (c >= 1 && c <= 99) {
    out_[level_ + i] = background::kDugGround;
  } else if (c >= 100) {
    out_[level_ + i] = static_cast<std::int16_t>(c - 100);
  } else if (Playable(x - 1) && Playable(y - 1) && Playable(x + 1) && Playable(y + 1)) {
    int mask = 0;
    for (int b = 0; b < 8; ++b) {
      if (under[At(x + background::kDx[b], y + background::kDy[b])] != 0) mask |= 1 << b;
    }
    out_[level_ + i] = rock_[static_cast<std::size_t>(mask)];
  }
}

// As Under on x from first to last of a playable row y, with the three rows
// it reads held as pointers.
void Tile_Writer::Under_Row(int y, int first, int last) {
  const std::uint8_t* mid = under_ + At(0, y);
  const std::uint8_t* up = mid - side_;
  const std::uint8_t* down = mid + side_;
  std::int16_t* out = out_ + level_ + At(0, y);
  // Rock takes its pattern only where all eight neighbours lie on the playable map.
  const bool rowInside = Playable(y - 1) && Playable(y + 1);
  for (int x = first; x <= last; ++x) {
    const int c = mid[x];
    if (c >= 1 && c <= 99) {
      out[x] = background::kDugGround;
    } else if (c >= 100) {
      out[x] = static_cast<std::int16_t>(c - 100);
    } else if (rowInside && x >= 2 && x <= n_ - 2) {
      const int mask = (up[x - 1] != 0) | (up[x] != 0) << 1 | (up[x + 1] != 0) << 2 | (mid[x + 1] != 0) << 3 |
                       (down[x + 1] != 0) << 4 | (down[x] != 0) << 5 | (down[x - 1] != 0) << 6 | (mid[x - 1] != 0) << 7;
      out[x] = rock_[static_cast<std::size_t>(mask)];
    }
  }
}

// As Water on x from first to last of row y, all of whose cells have their
// eight neighbours on the playable map, with the three rows it reads held as
// pointers.
void Tile_Writer::Water_Row(int y, int first, int last) {
  const std::uint8_t* mid = water_ + At(0, y);
  const std::uint8_t* up = mid - side_;
  const std::uint8_t* down = mid + side_;
  std::int16_t* out = out_ + At(0, y);
  for (int x = first; x <= last; ++x) {
    const int mask = (up[x - 1] > 0) | (up[x] > 0) << 1 | (up[x + 1] > 0) << 2 | (mid[x + 1] > 0) << 3 |
                     (down[x + 1] > 0) << 4 | (down[x] > 0) << 5 | (down[x - 1] > 0) << 6 | (mid[x - 1] > 0) << 7;
    out[x] = mask == background::kAllNeighbours ? open_[mid[x]] : shore_[static_cast<std::size_t>(mask)];
  }
}

// As Surface on x from first to last of a playable row y, in that order.
void Tile_Writer::Surface_Row(int y, int first, int last) {
  const std::size_t row = At(0, y);
  const std::uint8_t* water = water_ + row;
  const std::uint8_t* grass = grass_ + row;
  const std::uint8_t* elevation = elevation_ + row;
  const std::int16_t* shown = shown_ + row;
  std::int16_t* out = out_ + row;
  const bool rowInside = Playable(y - 1) && Playable(y + 1);
  for (int x = first; x <= last; ++x) {
    if (water[x] > 0) {
      if (!rowInside || x < 2 || x > n_ - 2) continue;
      const std::uint8_t* up = water - side_;
      const std::uint8_t* down = water + side_;
      const int mask = (up[x - 1] > 0) | (up[x] > 0) << 1 | (up[x + 1] > 0) << 2 | (water[x + 1] > 0) << 3 |
                       (down[x + 1] > 0) << 4 | (down[x] > 0) << 5 | (down[x - 1] > 0) << 6 | (water[x - 1] > 0) << 7;
      out[x] = mask == background::kAllNeighbours ? open_[water[x]] : shore_[static_cast<std::size_t>(mask)];
      continue;
    }
    const int g = grass[x];
    if (g >= 100) {
      out[x] = static_cast<std::int16_t>(g - 100);
      continue;
    }
    // The last row and column of the playable map have no far corners.
    if (!Playable(y + 1) || x + 1 > n_ - 1) continue;
    bool drew = false;
    const std::int16_t tile = background::LandTile(
        g, elevation[x], elevation[x + 1], elevation[x + 1 + side_], elevation[x + side_], climate_,
        background::FlatVariantOf(shown[x]), [&] {
          drew = true;
          return hold_ ? 0 : background::DrawVariant(platform::Rnd());
        });
    if (drew && hold_) {
      held_.push_back(static_cast<std::size_t>(x) * side_ + static_cast<std::size_t>(y));
      continue;
    }
    out[x] = tile;
  }
}

void Show_Pending_Tiles(std::span<const std::int16_t> pending, std::span<std::int16_t> shown) {
  std::size_t i = 0;
#if defined(__SSE2__)
  // Eight cells at a time, each keeping its shown tile unless a pending one
  // replaces it: no branch to mispredict where changed cells lie scattered.
  const __m128i zero = _mm_setzero_si128();
  for (; i + 8 <= pending.size(); i += 8) {
    const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pending.data() + i));
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(shown.data() + i));
    const __m128i take = _mm_cmpgt_epi16(p, zero);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(shown.data() + i), _mm_or_si128(_mm_and_si128(take, p), _mm_andnot_si128(take, s)));
  }
#endif
  for (; i < pending.size(); ++i) {
    if (pending[i] > 0) shown[i] = pending[i];
  }
}
