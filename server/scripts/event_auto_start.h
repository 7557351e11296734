// Event scripts started by name, as the settings ask for them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct PlotEventRecord {
  std::int16_t InUse = 0;
  std::string Name;
};

// The loaded event scripts.
extern std::vector<PlotEventRecord> PlotEvents;

// Starts the script of that name unless one of the same trimmed, upper-cased name is in use.
void modPlotEvent_Auto_Start(const std::string& scriptName);
// Fresh start: no script loaded.
void modPlotEvent_Reset();
