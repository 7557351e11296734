// The administrators' container tools: links between map containers (LINK),
// the report of items sharing one container record (CHECKCONTAINERS), and
// the repair of such sharing (FIXCONTAINERS, also run by every world save).
#pragma once

#include <cstdint>
#include <string>

// "/LINK" shows the link underfoot or lists every link; "/LINK n" sets it
// underfoot or lists the items that carry n.
void modItem_Set_Container_Link(std::int16_t index, const std::string& text);
void modItem_Check_Containers(std::int16_t index);
// Gives every item that shares a record its own copy, and puts items that
// may not lie in containers onto a free cell beside theirs. Reports to the
// connection when above 0; the world save passes 0 and gets one log line.
void modItem_Fix_Containers(std::int16_t connection);
