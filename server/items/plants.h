#pragma once

#include <cstdint>

void modItem_Process_Plants();
