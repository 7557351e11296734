// The move-item request: every way a player moves an item by hand - push a
// map item to a neighbouring cell, pick one up, drop or throw one, give one
// to someone, ready or take off equipment.
#pragma once

#include <cstdint>

class clsPktMoveItem;

// Carries out the request of the character in player slot mover. Everything
// it has to say goes to the mover (and for a give to the receiver); a failure
// is logged with the stage the dispatch had reached.
void modItem_Move_Item_2(std::int16_t mover, const clsPktMoveItem& request);
