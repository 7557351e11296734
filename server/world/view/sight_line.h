// Whether one cell can be seen from another.
#pragma once

#include <cstdint>
#include <functional>

// -1 open, 0 blocked. Cells at distance 1 or less, or on different levels, are
// always open. The cells between the two (not the ends) must hold no one, no
// item that blocks sight and, underground, dug ground. profileBonus is set to -1
// (never cleared) when a cell beside an end holds a profile-bonus item that lets
// the sight through. A failure answers blocked.
std::int16_t modMisc_Open_Sight_Line(std::int16_t x1, std::int16_t y1, std::int16_t level1, std::int16_t x2,
                                     std::int16_t y2, std::int16_t level2, std::int16_t& profileBonus);

struct SightCell {
  std::int16_t X = 0;
  std::int16_t Y = 0;
  bool BesideEnd = false;  // where a profile-bonus item counts
};

// Visits the cells of the line between the two points, ends left out, in walk
// order, until visit answers false; returns false when it was stopped.
bool Walk_Sight_Line(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                     const std::function<bool(const SightCell&)>& visit);
