#include "world/terrain/tile_writer.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/settings/settings.h"
#include "platform/random.h"
#include "platform/split_work.h"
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
    under_tiles_[static_cast<std::size_t>(mask)] = rock_[static_cast<std::size_t>(mask)];
    water_tiles_[static_cast<std::size_t>(mask)] = shore_[static_cast<std::size_t>(mask)];
    water_tiles_[256 + static_cast<std::size_t>(mask)] = open_[static_cast<std::size_t>(mask)];
    under_tiles_[256 + static_cast<std::size_t>(mask)] =
        mask >= 100 ? static_cast<std::int16_t>(mask - 100) : background::kDugGround;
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
    Surface_Row(y, first, last, held_);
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

void Tile_Writer::Update_Rows(int y1, int y2, int x1, int x2) {
  if (!fast_ || columns_ || !hold_) {
    for (int y = y1; y <= y2; ++y) Update_Row(y, x1, x2);
    return;
  }
  // With the draws held, a row's tiles read the layers and its own cells'
  // shown tiles and write only its own cells' tiles: stretches of rows go to
  // the split's threads, each holding its cells for Draw_Held, which puts
  // them in column order whatever order they come in. The rows that are not
  // playable have no tiles.
  const int from = std::max(y1, 1);
  const int to = std::min(y2, n_ - 1);
  if (to < from) return;
  const int first = std::max(x1, 1);
  const int last = std::min(x2, n_ - 1);
  const std::size_t rows = static_cast<std::size_t>(to - from + 1);
  const std::size_t threads = platform::Split_Helpers() + 1;
  const std::size_t chunk = (rows + threads - 1) / threads;
  const std::size_t parts = (rows + chunk - 1) / chunk;
  std::vector<std::vector<std::size_t>> held(parts);
  platform::Split_Work(parts, [&](std::size_t k) {
    const int a = from + static_cast<int>(k * chunk);
    const int b = std::min(to, a + static_cast<int>(chunk) - 1);
    for (int y = a; y <= b; ++y) {
      Under_Row(y, first, last);
      Surface_Row(y, first, last, held[k]);
    }
  });
  for (const std::vector<std::size_t>& part : held) held_.insert(held_.end(), part.begin(), part.end());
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

void Tile_Writer::Update_Water_Block_From(const std::uint8_t* patch, std::size_t stride, int x1, int y1, int x2,
                                          int y2) {
  // Water draws a tile only where all eight neighbours lie on the playable map.
  const int first = std::max(x1, 2);
  const int last = std::min(x2, n_ - 2);
  const int top = std::max(y1, 2);
  const int bottom = std::min(y2, n_ - 2);
  if (first > last || top > bottom) return;
  const std::size_t width = static_cast<std::size_t>(x2 - x1 + 3);  // the patch's cells a row
  if (width > 64) {
    for (int y = top; y <= bottom; ++y) {
      const std::uint8_t* mid = patch + static_cast<std::size_t>(y - y1 + 1) * stride;
      const std::uint8_t* up = mid - stride;
      const std::uint8_t* down = mid + stride;
      std::int16_t* out = out_ + At(0, y);
      for (int x = first; x <= last; ++x) {
        const std::size_t p = static_cast<std::size_t>(x - x1 + 1);  // x in the patch
        const int mask = (up[p - 1] > 0) | (up[p] > 0) << 1 | (up[p + 1] > 0) << 2 | (mid[p + 1] > 0) << 3 |
                         (down[p + 1] > 0) << 4 | (down[p] > 0) << 5 | (down[p - 1] > 0) << 6 | (mid[p - 1] > 0) << 7;
        out[x] = mask == background::kAllNeighbours ? open_[mid[p]] : shore_[static_cast<std::size_t>(mask)];
      }
    }
    return;
  }
  // Each patch row's wet cells as bits, once: a cell's 3 x 3 square is then
  // three bits of each of three rows.
  const auto wet_bits = [&](int y) {
    const std::uint8_t* row = patch + static_cast<std::size_t>(y - y1 + 1) * stride;
    std::uint64_t bits = 0;
    for (std::size_t p = 0; p < width; ++p) bits |= static_cast<std::uint64_t>(row[p] != 0) << p;
    return bits;
  };
  std::uint64_t up = wet_bits(top - 1);
  std::uint64_t mid = wet_bits(top);
  for (int y = top; y <= bottom; ++y) {
    const std::uint64_t down = wet_bits(y + 1);
    const std::uint8_t* depth = patch + static_cast<std::size_t>(y - y1 + 1) * stride;
    std::int16_t* out = out_ + At(0, y);
    for (int x = first; x <= last; ++x) {
      const int p = x - x1;  // the patch's column left of x
      const std::size_t window = ((up >> p) & 7) | ((mid >> p) & 7) << 3 | ((down >> p) & 7) << 6;
      const int mask = ring_[window];
      out[x] = mask == background::kAllNeighbours ? open_[depth[p + 1]] : shore_[static_cast<std::size_t>(mask)];
    }
    up = mid;
    mid = down;
  }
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
  // Row by row alone: stretches of rows go to the split's threads.
  platform::Split_Range(side_, 16, [&](std::size_t rowsFrom, std::size_t rowsTo) {
    Mark_Surface_Draws_Rows(marks, static_cast<int>(rowsFrom), static_cast<int>(rowsTo));
  });
}

void Tile_Writer::Mark_Surface_Draws_Rows(std::uint8_t* marks, int rowsFrom, int rowsTo) const {
  std::fill(marks + At(0, rowsFrom), marks + At(0, rowsTo), std::uint8_t{0});
  // A land tile draws where its four corners are level and its shown tile has no flat variant.
  for (int y = std::max(rowsFrom, 1); y <= std::min(rowsTo - 1, n_ - 2); ++y) {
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
      const __m128i outside =
          _mm_or_si128(_mm_cmplt_epi16(tile, _mm_set1_epi16(100)), _mm_cmpgt_epi16(tile, _mm_set1_epi16(485)));
      const __m128i t = _mm_sub_epi16(tile, _mm_set1_epi16(100));
      const __m128i rest =
          _mm_sub_epi16(t, _mm_mullo_epi16(_mm_mulhi_epu16(t, _mm_set1_epi16(3277)), _mm_set1_epi16(20)));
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
  const auto cell = [&](int x) {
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
  };
  int x = first;
#if defined(__SSE2__)
  if (rowInside) {
    for (; x < std::min(last + 1, 2); ++x) cell(x);
    // Sixteen cells at a time while they and their neighbours lie inside:
    // the neighbour masks of all sixteen at once, and no branch on what a
    // cell holds (solid rock, tunnels and their edges lie mixed).
    const __m128i zero = _mm_setzero_si128();
    const auto bit = [&](const std::uint8_t* p, int b) {
      const __m128i empty = _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), zero);
      return _mm_andnot_si128(empty, _mm_set1_epi8(static_cast<char>(b)));
    };
    for (; x + 15 <= std::min(last, n_ - 2); x += 16) {
      const __m128i mask = _mm_or_si128(_mm_or_si128(_mm_or_si128(bit(up + x - 1, 1), bit(up + x, 2)),
                                                     _mm_or_si128(bit(up + x + 1, 4), bit(mid + x + 1, 8))),
                                        _mm_or_si128(_mm_or_si128(bit(down + x + 1, 16), bit(down + x, 32)),
                                                     _mm_or_si128(bit(down + x - 1, 64), bit(mid + x - 1, 128))));
      alignas(16) std::uint8_t masks[16];
      _mm_store_si128(reinterpret_cast<__m128i*>(masks), mask);
      for (int k = 0; k < 16; ++k) {
        const std::size_t c = mid[x + k];
        out[x + k] = under_tiles_[c != 0 ? 256 + c : masks[k]];
      }
    }
  }
#endif
  for (; x <= last; ++x) cell(x);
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
void Tile_Writer::Surface_Row(int y, int first, int last, std::vector<std::size_t>& held) {
  const std::size_t row = At(0, y);
  const std::uint8_t* water = water_ + row;
  const std::uint8_t* grass = grass_ + row;
  const std::uint8_t* elevation = elevation_ + row;
  const std::int16_t* shown = shown_ + row;
  std::int16_t* out = out_ + row;
  const bool rowInside = Playable(y - 1) && Playable(y + 1);
  const auto cell = [&](int x) {
    if (water[x] > 0) {
      if (!rowInside || x < 2 || x > n_ - 2) return;
      const std::uint8_t* up = water - side_;
      const std::uint8_t* down = water + side_;
      const int mask = (up[x - 1] > 0) | (up[x] > 0) << 1 | (up[x + 1] > 0) << 2 | (water[x + 1] > 0) << 3 |
                       (down[x + 1] > 0) << 4 | (down[x] > 0) << 5 | (down[x - 1] > 0) << 6 | (water[x - 1] > 0) << 7;
      out[x] = mask == background::kAllNeighbours ? open_[water[x]] : shore_[static_cast<std::size_t>(mask)];
      return;
    }
    const int g = grass[x];
    if (g >= 100) {
      out[x] = static_cast<std::int16_t>(g - 100);
      return;
    }
    // The last row and column of the playable map have no far corners.
    if (!Playable(y + 1) || x + 1 > n_ - 1) return;
    bool drew = false;
    const std::int16_t tile = background::LandTile(
        g, elevation[x], elevation[x + 1], elevation[x + 1 + side_], elevation[x + side_], climate_,
        background::FlatVariantOf(shown[x]), [&] {
          drew = true;
          return hold_ ? 0 : background::DrawVariant(platform::Rnd());
        });
    if (drew && hold_) {
      held.push_back(static_cast<std::size_t>(x) * side_ + static_cast<std::size_t>(y));
      return;
    }
    out[x] = tile;
  };
  int x = first;
#if defined(__SSE2__)
  if (rowInside) {
    for (; x < std::min(last + 1, 2); ++x) cell(x);
    // Eight inside cells at a time: the land tile, the chosen surface and the
    // water's neighbour mask of all eight by vector, as LandTile and the
    // shore patterns give them; a cell that needs a draw for its flat
    // variant goes cell by cell, in its turn, and so keeps its draw's place.
    const std::uint8_t* wetUp = water - side_;
    const std::uint8_t* wetDown = water + side_;
    const std::uint8_t* below = elevation + side_;
    const __m128i zero = _mm_setzero_si128();
    const auto bytes = [&](const std::uint8_t* p) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)); };
    const auto cells = [&](const std::uint8_t* p) { return _mm_unpacklo_epi8(bytes(p), zero); };
    const auto wet = [&](const std::uint8_t* p, int b) {
      return _mm_andnot_si128(_mm_cmpeq_epi8(bytes(p), zero), _mm_set1_epi8(static_cast<char>(b)));
    };
    const auto pick = [](__m128i m, __m128i a, __m128i b) {
      return _mm_or_si128(_mm_and_si128(m, a), _mm_andnot_si128(m, b));
    };
    const auto k16 = [](int v) { return _mm_set1_epi16(static_cast<std::int16_t>(v)); };
    const auto within = [&](__m128i v, int lo, int hi) {
      return _mm_andnot_si128(_mm_or_si128(_mm_cmpgt_epi16(k16(lo), v), _mm_cmpgt_epi16(v, k16(hi))),
                              _mm_set1_epi16(-1));
    };
    const bool cold = climate_.override;
    const __m128i t = k16(climate_.t);
    for (; x + 7 <= std::min(last, n_ - 2); x += 8) {
      const __m128i g = cells(grass + x);
      const __m128i e0 = cells(elevation + x);
      const __m128i e1 = cells(elevation + x + 1);
      const __m128i e2 = cells(below + x + 1);
      const __m128i e3 = cells(below + x);
      const __m128i low = _mm_min_epi16(_mm_min_epi16(e0, e1), _mm_min_epi16(e2, e3));
      const __m128i slope = _mm_or_si128(_mm_or_si128(_mm_and_si128(_mm_cmpgt_epi16(e0, low), k16(1)),
                                                      _mm_and_si128(_mm_cmpgt_epi16(e1, low), k16(2))),
                                         _mm_or_si128(_mm_and_si128(_mm_cmpgt_epi16(e2, low), k16(4)),
                                                      _mm_and_si128(_mm_cmpgt_epi16(e3, low), k16(8))));
      __m128i grassNumber = g;
      if (cold) {
        // low - 100 + t saturates where t is large: still above 255, as it should be.
        const __m128i h = _mm_adds_epi16(_mm_sub_epi16(low, k16(100)), t);
        const __m128i thin = _mm_cmpgt_epi16(k16(13), g);
        grassNumber = pick(_mm_and_si128(thin, within(h, 20, 22)), k16(10), grassNumber);
        grassNumber = pick(_mm_and_si128(thin, within(h, 23, 25)), k16(11), grassNumber);
        grassNumber = pick(_mm_and_si128(thin, within(h, 26, 255)), k16(12), grassNumber);
      }
      const __m128i high60 = _mm_and_si128(_mm_cmpgt_epi16(grassNumber, k16(21)), k16(60));
      const __m128i base = _mm_add_epi16(_mm_mullo_epi16(grassNumber, k16(20)), high60);
      const __m128i sloped = _mm_add_epi16(_mm_add_epi16(base, k16(105)), slope);
      // The kept flat variant, as FlatVariantOf: (s - 100) / 20 by multiplying, exact on 100..485.
      const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(shown + x));
      const __m128i v = _mm_sub_epi16(s, k16(100));
      const __m128i r20 = _mm_sub_epi16(v, _mm_mullo_epi16(_mm_mulhi_epu16(v, k16(3277)), k16(20)));
      const __m128i kept = _mm_and_si128(within(s, 100, 485), _mm_cmpgt_epi16(k16(6), r20));
      const __m128i variant = _mm_andnot_si128(_mm_cmpeq_epi16(r20, k16(5)), r20);
      const __m128i flat = _mm_add_epi16(base, _mm_add_epi16(variant, k16(100)));
      const __m128i isSloped = _mm_cmpgt_epi16(slope, zero);
      const __m128i chosen = _mm_cmpgt_epi16(g, k16(99));
      const __m128i tile = pick(chosen, _mm_sub_epi16(g, k16(100)), pick(isSloped, sloped, flat));
      const __m128i drawn = _mm_andnot_si128(_mm_or_si128(chosen, _mm_or_si128(isSloped, kept)), _mm_set1_epi16(-1));
      const __m128i wetBits =
          _mm_or_si128(_mm_or_si128(_mm_or_si128(wet(wetUp + x - 1, 1), wet(wetUp + x, 2)),
                                    _mm_or_si128(wet(wetUp + x + 1, 4), wet(water + x + 1, 8))),
                       _mm_or_si128(_mm_or_si128(wet(wetDown + x + 1, 16), wet(wetDown + x, 32)),
                                    _mm_or_si128(wet(wetDown + x - 1, 64), wet(water + x - 1, 128))));
      alignas(16) std::int16_t tiles[8];
      alignas(16) std::uint8_t masks[16];
      _mm_store_si128(reinterpret_cast<__m128i*>(tiles), tile);
      _mm_store_si128(reinterpret_cast<__m128i*>(masks), wetBits);
      const int draws = _mm_movemask_epi8(_mm_packs_epi16(drawn, zero));
      for (int k = 0; k < 8; ++k) {
        const std::size_t depth = water[x + k];
        if (depth > 0) {
          const std::size_t mask = masks[k];
          out[x + k] = water_tiles_[mask == background::kAllNeighbours ? 256 + depth : mask];
        } else if (draws & (1 << k)) {
          cell(x + k);
        } else {
          out[x + k] = tiles[k];
        }
      }
    }
  }
#endif
  for (; x <= last; ++x) cell(x);
}

void Show_Pending_Tiles(std::span<const std::int16_t> pending, std::span<std::int16_t> shown) {
  // Cell by cell alone, so stretches of the grids go to the split's threads.
  platform::Split_Range(pending.size(), 4096, [&](std::size_t first, std::size_t last) {
    std::size_t i = first;
#if defined(__SSE2__)
    // Eight cells at a time, each keeping its shown tile unless a pending one
    // replaces it: no branch to mispredict where changed cells lie scattered.
    const __m128i zero = _mm_setzero_si128();
    for (; i + 8 <= last; i += 8) {
      const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pending.data() + i));
      const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(shown.data() + i));
      const __m128i take = _mm_cmpgt_epi16(p, zero);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(shown.data() + i),
                       _mm_or_si128(_mm_and_si128(take, p), _mm_andnot_si128(take, s)));
    }
#endif
    for (; i < last; ++i) {
      if (pending[i] > 0) shown[i] = pending[i];
    }
  });
}

void Fill_Tiles(std::span<std::int16_t> tiles, std::int16_t tile) {
  platform::Split_Range(tiles.size(), 4096, [&](std::size_t first, std::size_t last) {
    std::fill(tiles.data() + first, tiles.data() + last, tile);
  });
}
