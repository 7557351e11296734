#include "scripts/event_auto_start.h"

#include "base/error_guard.h"
#include "base/text.h"
#include "core/log/stub_trace.h"

std::vector<PlotEventRecord> PlotEvents;

// Stand-in until the script compiler issue: a start only marks the script as in use, without loading its file.
void modPlotEvent_Auto_Start(const std::string& scriptName) {
  Stub_Trace("modPlotEvent_Auto_Start");
  Guard("modPlotEvent_Auto_Start", [&] {
    const std::string name = UCaseAscii(TrimBlanks(scriptName));
    for (const PlotEventRecord& e : PlotEvents)
      if (e.InUse != 0 && UCaseAscii(TrimBlanks(e.Name)) == name) return;
    PlotEvents.push_back({-1, scriptName});
  });
}

void modPlotEvent_Reset() { PlotEvents.clear(); }
