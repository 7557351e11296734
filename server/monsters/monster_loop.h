#pragma once

#include <cstdint>

void modMonster_Process();
