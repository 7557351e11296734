#include "shell/startup.h"

#include <cmath>
#include <string>

#include "accounts/store/client_index.h"
#include "base/error_guard.h"
#include "console/map_tools.h"
#include "console/world_map.h"
#include "core/connections/client_record.h"
#include "core/connections/connection_slots.h"
#include "core/log/log.h"
#include "core/log/program_folder.h"
#include "core/misc/animation.h"
#include "core/server_state.h"
#include "core/settings/settings.h"
#include "core/settings/settings_reader.h"
#include "core/time/events.h"
#include "core/time/game_time.h"
#include "core/transport/send.h"
#include "core/transport/transport_start.h"
#include "guilds/apartments.h"
#include "guilds/guild_store.h"
#include "items/carried/economy.h"
#include "items/defs/item_defs.h"
#include "itemuse/itemuse_defs.h"
#include "magic/magic_defs.h"
#include "moderation/appeals.h"
#include "moderation/history.h"
#include "moderation/mail.h"
#include "moderation/posts.h"
#include "moderation/rules.h"
#include "modes/conquest.h"
#include "modes/conquest_game.h"
#include "modes/conquest_shop.h"
#include "modes/factions.h"
#include "modes/mode_settings.h"
#include "modes/sieges.h"
#include "modes/thralls.h"
#include "modes/tribunal.h"
#include "monsters/monster_defs.h"
#include "monsters/monster_spawn_pass.h"
#include "monsters/path_finding.h"
#include "monsters/treasure.h"
#include "npcs/races.h"
#include "npcs/tame_store.h"
#include "npcs/wildlife.h"
#include "platform/clock.h"
#include "platform/console_model.h"
#include "platform/data_folder.h"
#include "platform/random.h"
#include "platform/sockets.h"
#include "players/player_init.h"
#include "players/player_record.h"
#include "players/store/player_directory.h"
#include "protocol/messages/handshake_messages.h"
#include "protocol/text_colors.h"
#include "scripts/event_scripts.h"
#include "shell/core_hooks.h"
#include "shell/game_clock.h"
#include "shell/server_timers.h"
#include "shell/store_savers.h"
#include "world/stores/world_save.h"
#include "world/view/view_window.h"
#include "world/world_maps.h"
#include "world/world_state.h"

namespace {

// The stores of the last completed save, in the groups start-up reads between
// the definitions they need (the world's items need item.ini, the race
// monsters monster.ini); the console's `load` reads them again through the
// same groups, so a load gives back what a restart would.
void Read_Guild_Stores() {
  modGuild_Init();
  modFaction_Init();
}

void Read_World_Stores() {
  modTribunal_Init();
  modHistory_Init();
  modTame_Init();
  modAppeal_Init();
  modRule_Init();
  modMail_Init();
  modBitch_Init();
  modPost_Init();
  modApartment_Init();
  modWorld_Load_World();
}

void Read_Race_Stores() {
  modRace_Init();
  modMonster_Load_Race();
  modMonster_Init_Ally();
  modMonster_Load_Sim();
}

}  // namespace

bool Form_Load(const StartupOptions& options) {
  if (FormLoaded) return false;
  FormLoaded = -1;
  Install_Core_Hooks();

  platform::EnsureFolder(platform::DataPath("log"));
  platform::Console().CheckBoxes["chkUseSightLine"] = platform::CheckBox{"Use Sight Line", true, false};
  // Ticked as the console opens; the settings untick it under SIMRULES.
  platform::Console().CheckBoxes["chkDisableWorldProcessing"] = platform::CheckBox{"Disable World Processing", true, true};
  platform::Console().CheckBoxes["chkSendExtraData"] = platform::CheckBox{"Send Extra Data", false, true};
  WorldMap_Init();
  MapTools_Init();

  GetTime_Start();
  TotalPacketCount = 0;
  PacketsPerSecondMax = 0;
  platform::Console().Labels["lblGlobalTime"].Caption = std::to_string(static_cast<long>(std::nearbyint(GetTime())));

  platform::Random().Seed(static_cast<std::uint64_t>(platform::Clock().LocalNow().SecondsSinceMidnight() * 1000.0));

  modPath_Init();
  modEvent_Init();
  if (!modWorld_Init(0)) {
    Add_Log("Start-up stopped: the settings in " + Settings_File_Path() + " could not be read.");
    Flush_Log();
    return false;
  }
  modModes_Check_Settings();
  modMisc_Init_ClientList(0);
  if (!modPlayer_Init()) {
    Add_Log("Start-up stopped: the skills in " + platform::DataPath("skill.ini") + " could not be read.");
    Flush_Log();
    return false;
  }
  modItem_Load_Economy();
  if (!modAnimation_Init()) {
    Add_Log("Start-up stopped: the animations in " + platform::DataPath("animation.ini") + " could not be read.");
    Flush_Log();
    return false;
  }
  Read_Guild_Stores();
  if (!modItem_Init(0)) {
    Add_Log("Start-up stopped: the items in " + platform::DataPath("item.ini") + " could not be read.");
    Flush_Log();
    return false;
  }
  if (!modItemUse_Init()) {
    Add_Log("Start-up stopped: the item uses in " + platform::DataPath("itemuse.ini") + " could not be read.");
    Flush_Log();
    return false;
  }
  if (!modTreasure_Init()) {
    Add_Log("Start-up stopped: the treasure groups in " + platform::DataPath("treasure.ini") + " could not be read.");
    Flush_Log();
    return false;
  }
  modPlotEvent_Init();
  modConquest_Init();
  Read_World_Stores();
  if (Settings.CONQUEST) modConquest_New_Game();
  World_Running = 0;

  picWorldMap_Paint();
  Update_Clock();

  if (!modMonster_Init(0)) {
    Add_Log("Start-up stopped: the monsters in " + platform::DataPath("monster.ini") + " could not be read.");
    Flush_Log();
    return false;
  }
  Read_Race_Stores();
  if (!modMagic_Init()) {
    Add_Log("Start-up stopped: the spells in " + platform::DataPath("magic.ini") + " could not be read.");
    Flush_Log();
    return false;
  }

  // A world made at this start is in memory alone, while the accounts and
  // characters made in it go to disk at once: it is saved before the server
  // listens, so that a crash gives this world back rather than another one.
  if (modWorld_Load_Made_New_World()) Save_All_Stores();

  const int port = options.Port > 0 ? options.Port : Settings.SERVERPORT;
  std::string failure;
  if (!Transport_Start(static_cast<std::uint16_t>(port), options.BindAddress, failure)) {
    Add_Log("Start-up stopped: cannot listen on port " + std::to_string(port) + " : " + failure);
    Flush_Log();
    return false;
  }

  World_Running = -1;
  Server_Timers_Start();

  const std::string title = std::string("Tarrowmere Server (").append(kProtocolVersionText) +
                            ") IP: " + platform::LocalIP(platform::kListenSocket) + " PORT:" + std::to_string(platform::LocalPort(platform::kListenSocket));
  platform::Console().Caption = title;
  Add_Log(title);
  Add_Log("Server ready...");
  return true;
}

void Load_Last_Save() {
  // A save still being written is the last one: it is committed first, and
  // nothing reads a store the worker is still writing.
  modWorld_Wait_For_Save();
  // Everyone in the world leaves it, as a crash would take them out: their
  // records are not written back (the directory below is read from
  // player.dat, which drops what waited for the next save), so their play
  // since that save is undone with everyone else's.
  int left = 0;
  for (std::int16_t i = 1; i <= kMaxConnections; ++i) {
    const ClientRecord& c = ClientAt(i);
    if (c.PlayerIndex < 1) continue;
    Send_V_Text(i, kLoadLeaveText, kTextOrange, 0);
    Boot_Client(i);
    ++left;
  }
  if (left > 0) {
    Add_Log("Load: " + std::to_string(left) +
            " characters left the world; their play since the last completed save is dropped");
  }
  // No timed event of the dropped moment acts on the loaded one, and every
  // slot and cell is free for what the stores put back.
  modEvent_Init();
  modPlayer_Init_Slots(Player.Upper());
  for (auto& cell : Presence_Map.Cells()) cell = 0;
  modPlayer_Init_UUID();
  modItem_Load_Economy();
  modItem_Resize_Economy(ItemDefs.Upper());
  Read_Guild_Stores();
  Read_World_Stores();
  // Nothing else of the dropped moment stays: sieges live in memory only (a
  // start-up has none, and world.dat's war flags were just cleared for that),
  // and with CONQUEST a start-up begins the next round.
  modWar_Init();
  if (Settings.CONQUEST) modConquest_New_Game();
  // The spawned monsters come back at once, as at start-up, before the races
  // and the wildlife take their places.
  modMonster_Process_Spawn(-1);
  Read_Race_Stores();
  modWorld_Send_Update(0, 0, 0, -1);
  picWorldMap_Paint();
}
