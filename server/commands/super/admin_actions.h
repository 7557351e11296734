// The /ADMIN commands: an action on an online character named after it.
#pragma once

#include <cstdint>
#include <string>

// text: the mark, ADMIN, a blank, the action, a blank and the character's
// name (blanks inside it allowed). CHAIN is open to every super
// administrator; UNCHEAT, ADDXP, ADDSP, KILL and PK need the ultra flag and
// do nothing at all without it.
void modMisc_Admin_Cmd(std::int16_t index, const std::string& text);
