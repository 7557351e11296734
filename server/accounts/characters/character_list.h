#pragma once

#include <cstdint>
#include <string>

class clsPktPlayerList;

// The account's characters that are not deleted, in UUID order, into the
// list (which keeps the first five). A character with perks marks the
// connection's account as having perks.
void modPlayer_Fill_Player_List(std::int16_t index, const std::string& account, clsPktPlayerList& list);
