// The path search of monsters: a best-first search on the monster's level
// from its cell to the goal in its slot (PathX, PathY), over cells that no
// blocking item and nobody holds. A route of n steps lands in PathSteps
// (100 - n) to (99), first step first, with PathIndex = 100 - n.
#pragma once

#include <cstdint>

#include "base/checked_table.h"

struct PathNode {
  std::int16_t InUse = 0;
  std::int16_t X = 0;
  std::int16_t Y = 0;
  std::int32_t Parent = 0;  // 0 for the start node
  std::int16_t Steps = 0;
  std::int16_t Estimate = 0;  // Chebyshev distance to the goal
  std::int16_t Score = 0;     // Steps + Estimate: the order of the open list
  std::int32_t NextNode = 0;
  std::int32_t PrevNode = 0;
};

// The node table of the search under way, from 1; it grows by 200 entries.
extern CheckedTable<PathNode> PathNodes;
extern std::int32_t PathNodeCount;
extern std::int32_t PathOpenList;    // first node, 0 = empty
extern std::int32_t PathClosedList;

void modPath_Init();
// -1 when a route to the slot's goal was stored. A goal off the map is first
// clamped into it; a taken goal (blocking item or someone standing there)
// counts as reached next to it, and the goal moves there. 0 when the search
// ran out of nodes or of cells, with the slot's path left as it was.
std::int16_t modPath_Find(std::int16_t slot);

// The list operations on the node table. The search keeps its lists in this
// same order through an index of its own, so it never walks them; after it
// the list heads are empty.
std::int32_t modPath_Add(std::int16_t x, std::int16_t y);
// Before the first node of greater Score; equal scores keep their push order.
void modPath_Push(std::int32_t node, std::int32_t& head);
std::int32_t modPath_Pop(std::int32_t& head);
std::int32_t modPath_InList(std::int16_t x, std::int16_t y, std::int32_t head);
void modPath_Remove(std::int32_t node, std::int32_t& head);
// Writes the route that ends at node into the slot.
void modPath_Construct(std::int16_t slot, std::int32_t node);
