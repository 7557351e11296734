/*
 * Reloads world.ini, then each content table in a fixed order, and logs whether the reload was
 * whole. If world.ini fails, it stops before any table is touched. The later reads keep going
 * after one of them fails. Settings_Reloaded_Notice answers the player who asked, and
 * Reload_Settings_Asked hands the reload to After_World_Tick.
 */
#include "shell/settings_reload.h"

#include "base/error_guard.h"
#include "core/log/log.h"
#include "core/misc/animation.h"
#include "core/settings/settings_reader.h"
#include "core/transport/send.h"
#include "items/defs/item_defs.h"
#include "itemuse/itemuse_defs.h"
#include "magic/magic_defs.h"
#include "modes/mode_settings.h"
#include "monsters/monster_defs.h"
#include "monsters/treasure.h"
#include "players/player_init.h"
#include "scripts/event_scripts.h"
#include "world/tick_hand_back.h"

bool cmdReLoadSettings_Click() {
  // A thrown error is logged under this name and yields false.
  return Guard<bool>("cmdReLoadSettings_Click", false, [] {
    if (!modWorld_Init(-1)) {  // its error line is logged
      Add_Log("Reload: world.ini could not be read: the running settings stay; nothing was reloaded");
      return false;
    }
    modModes_Check_Settings();
    // Each read comes before `&& whole`, so short-circuiting never skips the reads after a failed
    // one.
    bool whole = modPlayer_Init_Skills();
    whole = modAnimation_Init() && whole;
    whole = modItem_Init(-1) && whole;
    whole = modItemUse_Init() && whole;
    whole = modTreasure_Init() && whole;
    // These two return nothing that is counted, so they cannot make the reload partial.
    modPlotEvent_Init();
    modMonster_Init(-1);
    whole = modMagic_Init() && whole;
    if (whole) Add_Log("Reloaded settings");
    else Add_Log("Reload: world.ini was reloaded, but a content file could not be read: what it defines stays");
    return whole;
  });
}

void Settings_Reloaded_Notice(std::int16_t connection) { Send_V_Text(connection, "Settings reloaded.", 6, 0); }

void Reload_Settings_Asked() {
  // The message is what After_World_Tick uses when a tick is running and the reload has to wait
  // for its end.
  After_World_Tick([] { cmdReLoadSettings_Click(); },
                   "The world tick is running: the settings are reloaded when it ends.");
}
