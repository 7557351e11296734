// The trails a super administrator's steps leave: after each step that
// succeeded, on a cell he may build on, the item trail, the stream trail, the
// elevation trail and the surface trail, in this order.
#pragma once

#include <cstdint>

void Apply_Admin_Trails(std::int16_t Index, std::int16_t slot);
