#pragma once

#include <cstdint>

void modWorld_Update_All_Background();
