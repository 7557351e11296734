#include "monsters/path_finding.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "base/error_guard.h"
#include "core/misc/misc_geometry.h"
#include "core/settings/settings.h"
#include "items/map/item_cell_tests.h"
#include "monsters/monster_moves.h"
#include "monsters/path_directions.h"
#include "platform/event_loop.h"
#include "platform/random.h"
#include "players/player_record.h"
#include "world/world_maps.h"

CheckedTable<PathNode> PathNodes(1);
std::int32_t PathNodeCount = 0;
std::int32_t PathOpenList = 0;
std::int32_t PathClosedList = 0;

namespace {

constexpr int kFirstNodes = 100;
constexpr int kNodeGrowth = 200;
constexpr int kNodeLimit = 2500;
constexpr int kExpansionsPerYield = 201;

// The node table and list heads are shared: a search started while another is
// suspended at its yield would wreck it, so that one finds nothing.
bool PathSearching = false;

std::int16_t Estimate(std::int16_t x, std::int16_t y, std::int16_t gx, std::int16_t gy) {
  return modMisc_Dist(x, y, gx, gy);
}

bool Cell_Free(std::int16_t x, std::int16_t y, std::int16_t z, std::int16_t slot) {
  return Map_Check(x, y, z) != 0 && modItem_Block(x, y, z, slot) == 0 && Presence_Map.at(x, y, z) == 0;
}

// The open and closed lists of a search, kept in the order the list
// operations give them without walking them: a list is in Score order, equal
// scores in the order they were pushed, so a node's place is fixed by its
// Score and the count of its push. The first node of a list that stands on a
// cell is the one of the least place among that cell's nodes in the list (a
// cell may hold several: every expansion also offers the cell itself), and
// the open list's head is the least place of all, found in a heap whose
// entries of nodes since moved are passed over.
class SearchLists {
 public:
  enum List : std::uint8_t { kNone, kOpen, kClosed };

  void Reset() {
    nodes_.assign(1, Node{});
    heap_.clear();
    used_ = 0;
    open_ = 0;
    pushes_ = 0;
    if (++generation_ == 0) {
      // Once in four billion searches the stamps start again from clean cells.
      std::fill(cells_.begin(), cells_.end(), Cell{});
      generation_ = 1;
    }
  }

  // A new node on the cell, in no list yet.
  void Added(std::int32_t node, std::int16_t x, std::int16_t y) {
    if (static_cast<std::size_t>(node) >= nodes_.size()) nodes_.resize(static_cast<std::size_t>(node) + 1);
    Cell& cell = Cell_Of(x, y);
    nodes_[static_cast<std::size_t>(node)] = Node{kNone, 0, cell.Head};
    cell.Head = node;
  }

  // The first node of the list standing on the cell, 0 when none.
  std::int32_t Find(std::int16_t x, std::int16_t y, List list) {
    std::int32_t best = 0;
    for (std::int32_t n = Cell_Of(x, y).Head; n != 0; n = At(n).SameCell) {
      if (At(n).In == list && (best == 0 || Before(n, best))) best = n;
    }
    return best;
  }

  List In(std::int32_t node) const { return nodes_[static_cast<std::size_t>(node)].In; }

  void Push(std::int32_t node, List list) {
    Node& n = At(node);
    n.In = list;
    n.Push = ++pushes_;
    if (list != kOpen) return;
    ++open_;
    heap_.push_back({PathNodes.at(node).Score, n.Push, node});
    std::push_heap(heap_.begin(), heap_.end(), Later);
  }

  void Remove(std::int32_t node) {
    Node& n = At(node);
    if (n.In == kOpen) --open_;
    n.In = kNone;
  }

  bool Open_Empty() const { return open_ == 0; }

  // Takes the head of the open list off it.
  std::int32_t Pop() {
    for (;;) {
      const Entry e = heap_.front();
      std::pop_heap(heap_.begin(), heap_.end(), Later);
      heap_.pop_back();
      const Node& n = At(e.Node);
      if (n.In != kOpen || n.Push != e.Push) continue;  // moved since
      Remove(e.Node);
      return e.Node;
    }
  }

 private:
  struct Node {
    List In = kNone;
    std::uint32_t Push = 0;     // the count of the push that put it in its list
    std::int32_t SameCell = 0;  // the next node on the same cell
  };
  struct Entry {
    std::int16_t Score;
    std::uint32_t Push;
    std::int32_t Node;
  };
  struct Cell {
    std::uint32_t Key = 0;
    std::uint32_t Generation = 0;
    std::int32_t Head = 0;
  };

  static bool Later(const Entry& a, const Entry& b) { return a.Score != b.Score ? a.Score > b.Score : a.Push > b.Push; }

  Node& At(std::int32_t node) { return nodes_[static_cast<std::size_t>(node)]; }

  // Whether node a stands before node b in their list.
  bool Before(std::int32_t a, std::int32_t b) {
    const std::int16_t sa = PathNodes.at(a).Score, sb = PathNodes.at(b).Score;
    return sa != sb ? sa < sb : At(a).Push < At(b).Push;
  }

  // The cell's entry of this search, open addressing; the table doubles
  // before it is half full.
  Cell& Cell_Of(std::int16_t x, std::int16_t y) {
    if (cells_.empty() || used_ * 2 >= cells_.size()) Grow();
    const std::uint32_t key = (static_cast<std::uint32_t>(static_cast<std::uint16_t>(x)) << 16) |
                              static_cast<std::uint16_t>(y);
    const std::size_t mask = cells_.size() - 1;
    for (std::size_t i = (key * 2654435761u) & mask;; i = (i + 1) & mask) {
      Cell& c = cells_[i];
      if (c.Generation != generation_) {
        c = Cell{key, generation_, 0};
        ++used_;
        return c;
      }
      if (c.Key == key) return c;
    }
  }

  void Grow() {
    // Cells of earlier searches are free: only this search's are carried over.
    std::vector<Cell> old = std::move(cells_);
    cells_.assign(old.empty() ? 8192 : old.size() * 2, Cell{});
    used_ = 0;
    const std::size_t mask = cells_.size() - 1;
    for (const Cell& c : old) {
      if (c.Generation != generation_) continue;
      std::size_t i = (c.Key * 2654435761u) & mask;
      while (cells_[i].Generation == generation_) i = (i + 1) & mask;
      cells_[i] = c;
      ++used_;
    }
  }

  std::vector<Node> nodes_;
  std::vector<Entry> heap_;
  std::vector<Cell> cells_;
  std::size_t used_ = 0;  // cells of this search
  std::uint32_t generation_ = 0;
  std::int32_t open_ = 0;
  std::uint32_t pushes_ = 0;
};

SearchLists g_lists;

std::int32_t Add_Node(std::int16_t x, std::int16_t y) {
  const std::int32_t n = modPath_Add(x, y);
  if (n != 0) g_lists.Added(n, x, y);
  return n;
}

std::int16_t Search(std::int16_t slot) {
  PlayerRecord& S = PlayerAt(slot);
  if (Map_Check(S.PathX, S.PathY, 0) == 0) {
    S.PathX = std::clamp<std::int16_t>(S.PathX, 0, Settings.MAPSIZE);
    S.PathY = std::clamp<std::int16_t>(S.PathY, 0, Settings.MAPSIZE);
  }
  const std::int16_t z = S.Zpos;
  std::int16_t gx = S.PathX, gy = S.PathY;
  const bool goalTaken = modItem_Block(gx, gy, z, slot) != 0 || Presence_Map.at(gx, gy, z) != 0;

  PathNodes.Redim(kFirstNodes, false);
  PathNodeCount = 0;
  PathOpenList = 0;
  PathClosedList = 0;
  g_lists.Reset();

  const std::int32_t start = Add_Node(S.Xpos, S.Ypos);
  if (start == 0) return 0;
  PathNodes.at(start).Steps = 0;
  PathNodes.at(start).Estimate = Estimate(S.Xpos, S.Ypos, gx, gy);
  PathNodes.at(start).Score = PathNodes.at(start).Estimate;
  g_lists.Push(start, SearchLists::kOpen);

  int expansions = 0;
  while (PathNodes.Upper() <= kNodeLimit && !g_lists.Open_Empty()) {
    const std::int32_t c = g_lists.Pop();
    const std::int16_t cx = PathNodes.at(c).X, cy = PathNodes.at(c).Y;
    if (cx == gx && cy == gy) {
      modPath_Construct(slot, c);
      return -1;
    }
    // Nobody can stand on a taken goal: a route that ends beside it will do.
    if (goalTaken && modMisc_Dist(gx, gy, cx, cy) < 2) {
      PlayerAt(slot).PathX = cx;
      PlayerAt(slot).PathY = cy;
      modPath_Construct(slot, c);
      return -1;
    }
    const int first = static_cast<int>(platform::Rnd() * 8);
    for (int k = first; k < first + 10; ++k) {
      const PathOffset o = PathDirections[static_cast<std::size_t>(k)];
      const auto x = static_cast<std::int16_t>(cx + o.dx), y = static_cast<std::int16_t>(cy + o.dy);
      if (!Cell_Free(x, y, z, slot)) continue;
      const std::int16_t steps = static_cast<std::int16_t>(PathNodes.at(c).Steps + 1);
      std::int32_t n = g_lists.Find(x, y, SearchLists::kOpen);
      if (n == 0) n = g_lists.Find(x, y, SearchLists::kClosed);
      if (n == 0) {
        n = Add_Node(x, y);
        if (n == 0) return 0;
      } else if (steps >= PathNodes.at(n).Steps) {
        continue;
      }
      PathNode& node = PathNodes.at(n);
      node.Parent = c;
      node.Steps = steps;
      node.Estimate = Estimate(x, y, gx, gy);
      node.Score = static_cast<std::int16_t>(node.Steps + node.Estimate);
      g_lists.Remove(n);
      g_lists.Push(n, SearchLists::kOpen);
    }
    g_lists.Push(c, SearchLists::kClosed);
    if (++expansions == kExpansionsPerYield) {
      platform::Yield_Events();
      expansions = 0;
    }
  }
  return 0;
}

}  // namespace

void modPath_Init() {
  PathNodes.Redim(0, false);
  PathNodeCount = 0;
  PathOpenList = 0;
  PathClosedList = 0;
  PathSearching = false;
}

std::int16_t modPath_Find(std::int16_t slot) {
  if (PathSearching) return 0;
  PathSearching = true;
  const std::int16_t found = Guard("modPath_Find", std::int16_t{0}, [&] { return Search(slot); });
  PathSearching = false;
  return found;
}

std::int32_t modPath_Add(std::int16_t x, std::int16_t y) {
  return Guard("modPath_Add", std::int32_t{0}, [&]() -> std::int32_t {
    const std::int32_t n = PathNodeCount + 1;
    if (n > PathNodes.Upper()) PathNodes.Redim(PathNodes.Upper() + kNodeGrowth, true);
    PathNodeCount = n;
    PathNode& node = PathNodes.at(n);
    node.InUse = -1;
    node.X = x;
    node.Y = y;
    return n;
  });
}

void modPath_Push(std::int32_t node, std::int32_t& head) {
  Guard("modPath_Push", [&] {
    PathNode& n = PathNodes.at(node);
    if (head == 0) {
      n.NextNode = 0;
      n.PrevNode = 0;
      head = node;
      return;
    }
    std::int32_t prev = 0, at = head;
    while (at != 0 && PathNodes.at(at).Score <= n.Score) {
      prev = at;
      at = PathNodes.at(at).NextNode;
    }
    n.PrevNode = prev;
    n.NextNode = at;
    if (at != 0) PathNodes.at(at).PrevNode = node;
    if (prev != 0) {
      PathNodes.at(prev).NextNode = node;
    } else {
      head = node;
    }
  });
}

std::int32_t modPath_Pop(std::int32_t& head) {
  return Guard("modPath_Pop", std::int32_t{0}, [&]() -> std::int32_t {
    if (head == 0) return 0;
    const std::int32_t first = head;
    PathNode& n = PathNodes.at(first);
    head = n.NextNode;
    if (head != 0) PathNodes.at(head).PrevNode = 0;
    n.NextNode = 0;
    n.PrevNode = 0;
    return first;
  });
}

std::int32_t modPath_InList(std::int16_t x, std::int16_t y, std::int32_t head) {
  return Guard("modPath_InList", std::int32_t{0}, [&]() -> std::int32_t {
    for (std::int32_t at = head; at != 0; at = PathNodes.at(at).NextNode) {
      if (PathNodes.at(at).X == x && PathNodes.at(at).Y == y) return at;
    }
    return 0;
  });
}

void modPath_Remove(std::int32_t node, std::int32_t& head) {
  Guard("modPath_Remove", [&] {
    PathNode& n = PathNodes.at(node);
    if (n.PrevNode != 0) {
      PathNodes.at(n.PrevNode).NextNode = n.NextNode;
    } else if (head == node) {
      head = n.NextNode;
    }
    if (n.NextNode != 0) PathNodes.at(n.NextNode).PrevNode = n.PrevNode;
    n.NextNode = 0;
    n.PrevNode = 0;
  });
}

void modPath_Construct(std::int16_t slot, std::int32_t node) {
  Guard("modPath_Construct", [&] {
    PlayerRecord& S = PlayerAt(slot);
    std::int32_t at = node;
    for (int i = 99; i >= 1; --i) {
      const PathNode& n = PathNodes.at(at);
      if (n.Parent == 0) {
        S.PathIndex = static_cast<std::int16_t>(i + 1);
        return;
      }
      const PathNode& parent = PathNodes.at(n.Parent);
      S.PathSteps.at(i) = modMonster_Map_Dir(parent.X, parent.Y, n.X, n.Y);
      at = n.Parent;
    }
  });
}
