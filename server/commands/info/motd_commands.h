// The messages of the day: every player lists the players' six lines, a
// player with the admin flag sets them one at a time; the administrators'
// six lines are listed and set by the staff interpreters that offer them.
// Each change stamps its date into the world state.
#pragma once

#include <cstdint>
#include <string>

// "/MOTD" lists lines 0..5; "/MOTDn text" sets line n (admin flag only).
void modMisc_MOTD(std::int16_t index, const std::string& text);
// "/AMOTD" lists the administrators' lines; "/AMOTDn text" sets line n. The
// caller's right was tested by the interpreter that offered the keyword.
void modMisc_Admin_MOTD(std::int16_t index, const std::string& text);
