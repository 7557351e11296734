#pragma once

#include <cstdint>

void modWorld_Process_Nature();
