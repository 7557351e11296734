#pragma once

#include <cstdint>

void modWorld_Auto_Backup();
