/*
 * Builds the console's date label text from the world calendar and the map size, and writes it
 * into the lblDateTime label; an error becomes one fixed line.
 */
#include "console/clock_label.h"

#include "base/error_guard.h"
#include "core/settings/settings.h"
#include "platform/console_model.h"
#include "world/world_state.h"

std::string Clock_Caption() {
  const WorldStateRecord& w = WorldState;
  // The minute has no leading zero, and a minute of 0 shows nothing.
  const std::string minute = w.Minute == 0 ? "" : std::to_string(w.Minute);
  return "Date: " + std::to_string(w.Month) + "/" + std::to_string(w.Day) + "/" + std::to_string(w.Year) + "\r\n" +
         "Time: " + std::to_string(w.Hour) + ":" + minute + "\r\n" + "Map: " + std::to_string(Settings.MAPSIZE);
}

void Update_Clock() {
  GuardWith([](const std::string&) { return std::string("Error: Update_Clock"); },
            [] { platform::Console().Labels["lblDateTime"].Caption = Clock_Caption(); });
}
