#pragma once

#include <cstdint>

void modPlotEvent_Init();
void modPlotEvent_Process();
