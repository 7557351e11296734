#include "console/fix_items.h"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "core/log/log.h"
#include "items/defs/item_defs.h"
#include "items/item_pool.h"
#include "items/map/map_items.h"
#include "platform/split_work.h"
#include "world/world_maps.h"

namespace {

struct Cell {
  int X = 0;
  int Y = 0;
  int Z = 0;
};

// Cells are walked in the grid's storage order (x fastest), which is quick,
// and ranked by a key of the scan order the pass reports in: x outermost,
// then y, then the level.
class ScanOrder {
 public:
  ScanOrder() : xs_(MapItems.Range(1)), ys_(MapItems.Range(2)), zs_(MapItems.Range(3)) {}

  // Calls visit(key, cell, value) for every non-zero cell. The pass runs in
  // every world save, on the loop, over a grid that is nearly all zero: a
  // row is tested a block of cells at a time (one test the compiler makes a
  // few vector instructions) and only a block holding an item is walked.
  template <class F>
  void ForEachItemCell(F&& visit) const {
    ForEachItemCellOfRows(0, Rows(), visit);
  }
  // The grid's rows (one y of one level each), in storage order.
  std::size_t Rows() const { return static_cast<std::size_t>(ys_.Count() * zs_.Count()); }
  // As ForEachItemCell, over rows [first, last) alone.
  template <class F>
  void ForEachItemCellOfRows(std::size_t first, std::size_t last, F&& visit) const {
    constexpr int kBlock = 16;
    const auto cells = std::as_const(MapItems).Cells();
    const int width = static_cast<int>(xs_.Count());
    const std::size_t height = static_cast<std::size_t>(ys_.Count());
    for (std::size_t r = first; r < last; ++r) {
      const int y = ys_.First + static_cast<int>(r % height);
      const int z = zs_.First + static_cast<int>(r / height);
      const std::int32_t* const line = cells.data() + r * static_cast<std::size_t>(width);
      for (int from = 0; from < width; from += kBlock) {
        const int to = std::min(width, from + kBlock);
        if (to - from == kBlock) {
          std::uint32_t any = 0;
          for (int i = 0; i < kBlock; ++i) any |= static_cast<std::uint32_t>(line[from + i]);
          if (any == 0) continue;
        }
        for (int i = from; i < to; ++i) {
          const std::int32_t value = line[i];
          if (value != 0) {
            const int x = xs_.First + i;
            visit(Key(x, y, z), Cell{x, y, z}, value);
          }
        }
      }
    }
  }
  // The offset of (x, y, z) in the grid's cells, or -1 outside it.
  long long Offset(int x, int y, int z) const {
    if (x < xs_.First || x > xs_.Last || y < ys_.First || y > ys_.Last || z < zs_.First || z > zs_.Last) return -1;
    return (static_cast<long long>(z - zs_.First) * ys_.Count() + (y - ys_.First)) * xs_.Count() + (x - xs_.First);
  }
  long long Key(int x, int y, int z) const {
    return ((static_cast<long long>(x - xs_.First) * ys_.Count()) + (y - ys_.First)) * zs_.Count() + (z - zs_.First);
  }
  Cell At(long long key) const {
    const long long z = key % zs_.Count();
    key /= zs_.Count();
    const long long y = key % ys_.Count();
    const long long x = key / ys_.Count();
    return Cell{static_cast<int>(x + xs_.First), static_cast<int>(y + ys_.First), static_cast<int>(z + zs_.First)};
  }

 private:
  IndexRange xs_, ys_, zs_;
};

// The first cell in scan order of every pool index that some cell holds, made
// on the pass's first place search: a pass over a world in order needs none.
// While the pass runs, cells change only where a record is deleted, and then
// only the cells of that record, which is never searched again; so one index
// serves the whole pass.
class FirstCells {
 public:
  std::optional<Cell> Of(std::int32_t index) {
    if (!built_) Build();
    if (index < 0 || static_cast<std::size_t>(index) >= first_.size() || first_[index] < 0) return std::nullopt;
    return order_.At(first_[index]);
  }

 private:
  void Build() {
    built_ = true;
    first_.assign(static_cast<std::size_t>(std::max(Items.Upper(), 0)) + 1, -1);
    order_.ForEachItemCell([&](long long key, const Cell&, std::int32_t value) {
      if (value < 0 || static_cast<std::size_t>(value) >= first_.size()) return;
      long long& first = first_[static_cast<std::size_t>(value)];
      if (first < 0 || key < first) first = key;
    });
  }
  ScanOrder order_;
  bool built_ = false;
  std::vector<long long> first_;
};

std::optional<Cell> First_Cell_Holding(std::int32_t index) {
  ScanOrder order;
  long long first = -1;
  order.ForEachItemCell([&](long long key, const Cell&, std::int32_t value) {
    if (value == index && (first < 0 || key < first)) first = key;
  });
  if (first < 0) return std::nullopt;
  return order.At(first);
}

void Place_Search(std::int32_t& index, const std::optional<Cell>& found) {
  Guard("FixItems2", [&] {
    ItemRecord& item = Items.at(index);
    if (found) {
      item.Xpos = S16(found->X);
      item.Ypos = S16(found->Y);
      item.Zpos = S16(found->Z);
      Add_Log("Warning: Fixed map item " + std::to_string(index) + " at " + std::to_string(item.Xpos) + ", " +
              std::to_string(item.Ypos));
      return;
    }
    Add_Log("Warning: Removed map item " + std::to_string(index) + " at (" + std::to_string(item.Xpos) + ", " +
            std::to_string(item.Ypos) + ") Item=" + ItemDefs.at(item.ItemID).Name.Raw() +
            "  QTY=" + std::to_string(item.Quantity));
    modItem_Del_Item(index, 0);
  });
}

bool Cell_Holds(const ItemRecord& item, std::int32_t index) {
  return Map_Inside_Grids(item.Xpos, item.Ypos, item.Zpos) && MapItems.at(item.Xpos, item.Ypos, item.Zpos) == index;
}

// True when the repair below would neither change the record nor log it: a
// free entry, or one with a definition, durability, quantity and quality
// that need nothing, standing on a cell that holds it. It only reads, with
// every index checked before use (both tables start at 0, so an index is its
// place), so the records are looked at on the split's threads.
class Sound_Records {
 public:
  Sound_Records()
      : items_(std::as_const(Items).begin()),
        defs_(std::as_const(ItemDefs).begin()),
        defsUpper_(ItemDefs.Upper()),
        cells_(std::as_const(MapItems).Cells()) {}

  bool operator()(std::int32_t index) const {
    const ItemRecord& item = items_[index];
    if (item.ItemID == 0) return true;
    if (item.ItemID < 0 || item.ItemID > defsUpper_) return false;
    const ItemDef& def = defs_[item.ItemID];
    if (def.Defined == 0 || (def.WeaponDurability != 0 && item.Durability == 0)) return false;
    if (item.Quantity < 1 || item.Quality < 1) return false;
    if (!Map_Inside_Grids(item.Xpos, item.Ypos, item.Zpos)) return false;
    const long long at = order_.Offset(item.Xpos, item.Ypos, item.Zpos);
    return at >= 0 && cells_[static_cast<std::size_t>(at)] == index;
  }

 private:
  decltype(std::as_const(Items).begin()) items_;
  decltype(std::as_const(ItemDefs).begin()) defs_;
  std::int32_t defsUpper_;
  std::span<const std::int32_t> cells_;
  ScanOrder order_;
};

void Repair_Records() {
  // Nearly every record needs nothing, and telling so reads its map cell,
  // scattered over the grid: the records are told apart on the split's
  // threads, and the loop repairs the others in pool order. Up to the first
  // record that may be deleted (or searched for) a repair changes that record
  // alone, so the verdicts hold; from there on every record is looked at
  // again as it comes, as if none had been told apart.
  std::vector<std::uint8_t> sound(static_cast<std::size_t>(Items.Upper() + 1), 0);
  {
    const Sound_Records look;
    platform::Split_Range(sound.size(), 1024, [&](std::size_t from, std::size_t to) {
      for (std::size_t i = from; i < to; ++i) sound[i] = look(static_cast<std::int32_t>(i)) ? 1 : 0;
    });
  }
  bool changed = false;
  FirstCells firstCells;
  for (std::int32_t i = 0; i <= Items.Upper(); ++i) {
    if (!changed && static_cast<std::size_t>(i) < sound.size() && sound[static_cast<std::size_t>(i)] != 0) continue;
    ItemRecord& item = Items.at(i);
    if (item.ItemID == 0) continue;
    if (item.ItemID < 0) {
      changed = true;
      Add_Log("Warning: item < 0 " + std::to_string(i) + " at " + std::to_string(item.Xpos) + ", " +
              std::to_string(item.Ypos));
      modItem_Del_Item(i, 0);
      continue;
    }
    // A number no definition stands for is one damaged record: the rest of
    // the pool is still worth repairing.
    if (item.ItemID > ItemDefs.Upper() || ItemDefs.at(item.ItemID).Defined == 0) {
      LogErrorLine("Error_cmdFixItems_Click : " + std::to_string(i));
      continue;
    }
    const ItemDef& def = ItemDefs.at(item.ItemID);
    if (def.WeaponDurability != 0 && item.Durability == 0) item.Durability = def.WeaponDurability;
    if (item.Quantity < 1) item.Quantity = 1;
    if (item.Quality < 1) item.Quality = 100;
    if (!Cell_Holds(item, i)) {
      changed = true;
      std::int32_t index = i;
      Place_Search(index, firstCells.Of(i));
    }
  }
}

void Empty_Stray_Cells() {
  struct Stray {
    long long key;
    Cell cell;
    std::int32_t value;
  };
  std::vector<Stray> strays;
  std::mutex found;
  const ScanOrder order;
  const std::int32_t upper = Items.Upper();
  const auto items = std::as_const(Items).begin();
  // The grid (the larger part of the repair's time, nearly all zero) is read
  // in stretches of rows on the split's threads; the few strays they find
  // are put in scan order and emptied on the loop.
  platform::Split_Range(order.Rows(), 16, [&](std::size_t first, std::size_t last) {
    std::vector<Stray> mine;
    order.ForEachItemCellOfRows(first, last, [&](long long key, const Cell& cell, std::int32_t value) {
      // An index outside the pool names no record: a free one, as far as the
      // cell is concerned.
      if (value >= 0 && value <= upper) {
        const ItemRecord& item = items[value];
        if (item.ItemID != 0 && item.Xpos == cell.X && item.Ypos == cell.Y && item.Zpos == cell.Z) return;
      }
      mine.push_back({key, cell, value});
    });
    if (mine.empty()) return;
    const std::lock_guard lock(found);
    strays.insert(strays.end(), mine.begin(), mine.end());
  });
  std::sort(strays.begin(), strays.end(), [](const Stray& a, const Stray& b) { return a.key < b.key; });
  for (const Stray& s : strays) {
    Add_Log("Warning: map not match item " + std::to_string(s.value) + " at " + std::to_string(s.cell.X) + ", " +
            std::to_string(s.cell.Y) + ", " + std::to_string(s.cell.Z));
    MapItems.at(s.cell.X, s.cell.Y, s.cell.Z) = 0;
  }
}

}  // namespace

void cmdFixItems_Click() {
  GuardWith(FixedLine("Error_cmdFixItems_Click"), [] {
    Repair_Records();
    Empty_Stray_Cells();
    Add_Log("Fixed items");
  });
}

void FixItems() { cmdFixItems_Click(); }

void FixItems2(std::int32_t& index) {
  Guard("FixItems2", [&] { Place_Search(index, First_Cell_Holding(index)); });
}
