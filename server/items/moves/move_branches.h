// The kinds of item move, each reached from the move-item request once the
// mover may act at all. Errors propagate to the request, which logs them.
#pragma once

#include <cstdint>

class clsPktMoveItem;

void Move_Pick_Up(std::int16_t mover, const clsPktMoveItem& request);
void Move_On_Map(std::int16_t mover, const clsPktMoveItem& request);
void Move_Drop(std::int16_t mover, const clsPktMoveItem& request);
void Move_Give(std::int16_t mover, const clsPktMoveItem& request);
