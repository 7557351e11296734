// Repairs the links between items and their container records.
#pragma once

#include <cstdint>

// Reports what it finds to the connection when above 0; the world save passes 0.
void modItem_Fix_Containers(std::int16_t connection);
