#include "monsters/path_finding.h"

#include <algorithm>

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

  const std::int32_t start = modPath_Add(S.Xpos, S.Ypos);
  if (start == 0) return 0;
  PathNodes.at(start).Steps = 0;
  PathNodes.at(start).Estimate = Estimate(S.Xpos, S.Ypos, gx, gy);
  PathNodes.at(start).Score = PathNodes.at(start).Estimate;
  modPath_Push(start, PathOpenList);

  int expansions = 0;
  while (PathNodes.Upper() <= kNodeLimit && PathOpenList != 0) {
    const std::int32_t c = modPath_Pop(PathOpenList);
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
      std::int32_t* holder = &PathOpenList;
      std::int32_t n = modPath_InList(x, y, PathOpenList);
      if (n == 0) {
        holder = &PathClosedList;
        n = modPath_InList(x, y, PathClosedList);
      }
      if (n == 0) {
        holder = nullptr;
        n = modPath_Add(x, y);
        if (n == 0) return 0;
      } else if (steps >= PathNodes.at(n).Steps) {
        continue;
      }
      PathNode& node = PathNodes.at(n);
      node.Parent = c;
      node.Steps = steps;
      node.Estimate = Estimate(x, y, gx, gy);
      node.Score = static_cast<std::int16_t>(node.Steps + node.Estimate);
      if (holder != nullptr) modPath_Remove(n, *holder);
      modPath_Push(n, PathOpenList);
    }
    modPath_Push(c, PathClosedList);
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
