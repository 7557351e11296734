#include "shell/settings_reload.h"

#include "base/error_guard.h"
#include "core/log/log.h"
#include "core/misc/animation.h"
#include "core/settings/settings_reader.h"
#include "core/transport/send.h"
#include "items/defs/item_defs.h"
#include "itemuse/itemuse_defs.h"
#include "magic/magic_defs.h"
#include "monsters/monster_defs.h"
#include "monsters/treasure.h"
#include "players/player_init.h"
#include "scripts/event_scripts.h"

void cmdReLoadSettings_Click() {
  Guard("cmdReLoadSettings_Click", [] {
    modWorld_Init(-1);
    modPlayer_Init_Skills();
    modAnimation_Init();
    modItem_Init(-1);
    modItemUse_Init();
    modTreasure_Init();
    modPlotEvent_Init();
    modMonster_Init(-1);
    modMagic_Init();
    Add_Log("Reloaded settings");
  });
}

void Settings_Reloaded_Notice(std::int16_t connection) { Send_V_Text(connection, "Settings reloaded.", 6, 0); }
