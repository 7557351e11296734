// Masks the words of world.ini's SWEAR= lines in what players say.
#pragma once

#include <string>

// Every occurrence of every listed word, in any letter case and inside longer
// words too, becomes "!@#$"; the text is unchanged while no SWEAR= line is set.
std::string modMisc_Chat_Filter(const std::string& text);
