/*
 * Runs the player start-up in a fixed order inside one guard: skills first, then the UUID step,
 * then the slot table. The result reports only whether the skills were read.
 */
#include "players/player_init.h"

#include <string>

#include "base/error_guard.h"
#include "core/settings/settings.h"
#include "players/player_record.h"
#include "players/store/player_directory.h"

bool modPlayer_Init() {
  bool skillsRead = false;
  GuardWith([](const std::string& d) { return "Error_modPlayer_Init = " + d; },
            [&] {
              skillsRead = modPlayer_Init_Skills();
              modPlayer_Init_UUID();
              // The map size decides the upper bound: MAPSIZE 200 gives slots 0..200, and 201 or
              // more gives 0..2000.
              modPlayer_Init_Slots(Settings.MAPSIZE <= 200 ? 200 : 2000);
            });
  return skillsRead;
}
