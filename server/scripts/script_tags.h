// Fresh event tags: numbers no loaded line names as its tag.
#pragma once

#include <cstdint>

// A tag that no loaded line's tag argument gives right now, reserved by a line
// of the event; 0 (after a warning) when 101 drawn candidates were all taken.
std::int32_t modPlotEvent_Get_Free_Tag(std::int16_t slot);
// True while a search for a free tag runs: "GETFREETAG()" then names no tag.
bool modPlotEvent_Tag_Search_Running();
