#include <sstream>

#include "accounts/admin/account_admin.h"
#include "accounts/bans/ban_commands.h"
#include "base/numbers.h"
#include "commands/dispatcher/interpreters.h"
#include "commands/dispatcher/keyword_table.h"
#include "commands/global_message.h"
#include "core/connections/client_record.h"
#include "core/log/log.h"
#include "core/transport/send.h"
#include "items/container_fix.h"
#include "items/item_commands.h"
#include "items/item_give.h"
#include "items/pool_reclaim.h"
#include "items/writing_commands.h"
#include "modes/siege_commands.h"
#include "monsters/monster_commands.h"
#include "monsters/monster_followers.h"
#include "npcs/npc_admin_commands.h"
#include "npcs/races.h"
#include "npcs/taming.h"
#include "players/player_record.h"
#include "players/store/character_repairs.h"
#include "players/store/offline_tools.h"
#include "protocol/text_colors.h"
#include "scripts/event_commands.h"
#include "world/admin/item_tools.h"
#include "world/admin/land_tools.h"
#include "world/admin/region_export.h"
#include "world/explosions.h"
#include "world/surfaces.h"
#include "world/volcanoes.h"
#include "world/world_state.h"

namespace {

constexpr std::string_view kNote = "@@ NOTE: ";

void CheckContainers(std::int16_t i, const std::string&) { modItem_Check_Containers(i); }
void FixContainers(std::int16_t i, const std::string&) { modItem_Fix_Containers(i); }
void TextCheck(std::int16_t i, const std::string&) { modItem_Text_Check(i); }
void Link(std::int16_t i, const std::string& t) { modItem_Set_Container_Link(i, t); }

void Ban(std::int16_t i, const std::string& t) { modMisc_Ban_Player(i, t, false); }
void IpBan(std::int16_t i, const std::string& t) { modMisc_IP_Ban_Player(i, t); }
void MacBan(std::int16_t i, const std::string& t) { modMisc_MAC_Ban_Player(i, t, false); }
void Exception(std::int16_t i, const std::string& t) { modMisc_Exception_IP_Ban_Player(i, t); }
void SetMapCatagories(std::int16_t i, const std::string&) { modMonster_Set_Map_Catagories(i); }
void SectorCatagory(std::int16_t i, const std::string& t) { modMonster_Sector_Catagory_Set(i, t); }
void Catagory(std::int16_t i, const std::string& t) { modMonster_Catagory_Set(i, t); }
void MonsterAdd(std::int16_t i, const std::string& t) { modMonster_Add_Command(i, t); }
void TameAdd(std::int16_t i, const std::string& t) { modMonster_TameAdd_Command(i, t); }
void FixTames(std::int16_t i, const std::string&) { modTame_Fix_All(i); }
void TameCleanExtra(std::int16_t i, const std::string&) { modTame_Clean_Extra(i); }
void FixSpawnTTL(std::int16_t i, const std::string& t) { modMonster_Fix_Spawn_TTL(i, t); }
void Stalker(std::int16_t i, const std::string& t) { modMonster_Stalker_Command(i, t); }
void BurnWalls(std::int16_t i, const std::string& t) { modMonster_Burn_Walls_Command(i, t); }
void WarStart(std::int16_t i, const std::string&) { modWar_Start(i); }
void WarStop(std::int16_t i, const std::string&) { modWar_Stop(i); }
void WarLS(std::int16_t i, const std::string&) { modWar_LS(i); }
void GroupHome(std::int16_t i, const std::string&) { modMonster_Group_Home_Command(i); }
void GroupGoto(std::int16_t i, const std::string&) { modMonster_Group_Goto_Command(i); }
void Group(std::int16_t i, const std::string& t) { modMonster_Group_Command(i, t); }

// The account list and the enable switch leave their note before they run.
void Note_Before(std::int16_t i, const std::string& t) {
  const ClientRecord& c = ClientAt(i);
  const PlayerRecord& p = PlayerAt(Command_Slot(i));
  Add_Log(std::string("@@@ NOTE: ").append(t).append(" :: by ").append(c.ClientName.Trimmed()).append(" at (")
              .append(std::to_string(p.Xpos)).append(", ").append(std::to_string(p.Ypos)).append(")"));
}
void Mod(std::int16_t i, const std::string& t) { modMisc_Mod_Command(i, t); }
void ExportPlayer(std::int16_t i, const std::string& t) { modPlayer_Export_Player(i, t); }
void ImportPlayer(std::int16_t i, const std::string& t) { modPlayer_Import_Player(i, t); }
void ItemClear(std::int16_t i, const std::string& t) { modPlayer_Item_Clear(i, t); }
void MigrateTraps(std::int16_t, const std::string&) { modItem_Migrate_Traps(); }
void NpcGiveGold(std::int16_t i, const std::string& t) { modMonster_NPC_GiveGold(i, t); }
void GiveAll(std::int16_t i, const std::string& t) { modItem_Give_All(i, t); }
void ReclaimSpace(std::int16_t i, const std::string&) { modItem_Reclaim_Space(i); }
void ItemFind(std::int16_t i, const std::string& t) { modItem_Find(i, t); }
void ItemMovable(std::int16_t i, const std::string&) { modItem_Set_Movable(i); }
void FixClone(std::int16_t i, const std::string&) {
  modPlayer_Fix_Clones();
  Send_V_Text(i, "Fixed clones", kTextOrange, 0);
}
void CPerks(std::int16_t i, const std::string& t) { modMisc_Perks_Client(i, t); }
void PerkList(std::int16_t i, const std::string&) { modMisc_List_Perks(i); }
void ClearAllMods(std::int16_t i, const std::string&) { modMisc_Clear_All_Mods(i); }
void ExportPerkList(std::int16_t i, const std::string&) {
  modMisc_Perks_List();
  Send_V_Text(i, "Perks list exported to server perks.csv", kTextGrey, 0);
}
void ClientAdd(std::int16_t i, const std::string& t) { modMisc_Client_Add_Command(i, t); }
void ClientDel(std::int16_t i, const std::string& t) { modMisc_Client_Del_Command(i, t); }
void ClientEnableMail(std::int16_t i, const std::string& t) { modMisc_Client_Enable_Command(i, t, true); }
void ClientEnableAllMail(std::int16_t i, const std::string&) { modMisc_Client_Enable_All_Command(i); }
void ClientEnable(std::int16_t i, const std::string& t) {
  Note_Before(i, t);
  modMisc_Client_Enable_Command(i, t, false);
}
void Meteor(std::int16_t i, const std::string&) {
  const PlayerRecord& p = PlayerAt(Command_Slot(i));
  modMisc_Meteorite(p.Xpos, p.Ypos, 2, 0);
  modMisc_Send_Global_Message("You see a flash in the sky!", kTextLightRed);
}
// A "$" at the very end brings the next item meteorite 1000 passes nearer.
void RMeteor(std::int16_t i, const std::string& t) {
  if (!t.empty() && t.back() == '$') WorldState.MeteoriteCount = Add32(WorldState.MeteoriteCount, 1000);
  Send_V_Text(i, "WorldState.MeteoriteCount = " + std::to_string(WorldState.MeteoriteCount), kTextOrange, 0);
}
// The life is the second word of the text; none or 0 gives the usual 50.
void Volcano(std::int16_t i, const std::string& t) {
  Add_Log(std::string("/volcano from ").append(ClientAt(i).ClientName.Raw()));
  std::istringstream words(t.substr(1));
  std::string keyword, life;
  words >> keyword >> life;
  std::int16_t n = life.empty() ? std::int16_t{0} : CInt16(ParseNumber(life));
  if (n == 0) n = 50;
  const PlayerRecord& p = PlayerAt(Command_Slot(i));
  modWorld_Add_Volcano(p.Xpos, p.Ypos, n);
  Send_V_Text(i, "Volcano added: " + std::to_string(n), kTextOrange, 0);
}
void SurfaceArea(std::int16_t i, const std::string& t) { modWorld_Surface_Area(i, t); }
void ClientList(std::int16_t i, const std::string& t) {
  Note_Before(i, t);
  modMisc_Client_List_Command(i);
}
void TempChange(std::int16_t i, const std::string& t) { modMisc_Change_World_Temp(i, t); }
void LevelWater(std::int16_t i, const std::string& t) { modMisc_Level_Water(i, t); }
void Randomize(std::int16_t i, const std::string&) { modMisc_RandomizeWildernessSpawns(i); }
void CondoKeys(std::int16_t i, const std::string&) {
  // The note names the account as stored, blanks and all.
  Add_Log("/setupcondokeys from " + ClientAt(i).ClientName.Raw());
  modMisc_SetupCondoKeys(i);
}
void Fire(std::int16_t i, const std::string&) { modMisc_Start_Fire(i); }
void ExportMap(std::int16_t i, const std::string& t) { modWorld_Export_Map(i, t); }
void ImportMap(std::int16_t i, const std::string& t) { modWorld_Import_Map(i, t); }
void CaveInAll(std::int16_t i, const std::string& t) {
  Note_Before(i, t);
  modMisc_CaveIn_All(i);
}

void AllyFix(std::int16_t i, const std::string& t) { modMonster_Ally_Fix(i, t); }
void RaceStart(std::int16_t i, const std::string& t) { modRace_Start_Race(i, t); }
void RaceStop(std::int16_t i, const std::string& t) { modRace_Stop_Race_Command(i, t); }
void RaceCount(std::int16_t i, const std::string& t) { modMonster_Race_Count(i, t); }
void RaceDrop(std::int16_t i, const std::string&) { modMonster_Race_Drop_Items(i); }
void Ally(std::int16_t i, const std::string& t) { modMonster_Ally_Command(i, t); }
void RaceAdd(std::int16_t i, const std::string& t) { modMonster_Add_Race_Command(i, t); }
void RaceStats(std::int16_t i, const std::string&) { modMonster_Race_Stats(i); }

// No keyword here is the start of another, so the item rows may stand first.
constexpr KeywordRow kRows[] = {
    {"CHECKCONTAINERS", CheckContainers},
    {"FIXCONTAINERS", FixContainers},
    {"TEXTCHECK", TextCheck},
    {"LINK", Link},
    {"MOD", Mod},
    {"EXPORTPLAYER", ExportPlayer},
    {"IMPORTPLAYER", ImportPlayer},
    {"ITEMCLEAR", ItemClear},
    {"MIGRATETRAPS", MigrateTraps},
    {"NPCGIVEGOLD", NpcGiveGold},
    {"GIVEALL", GiveAll},
    {"ITEMFIND", ItemFind, NoteForm::Placed, kNote},
    {"ITEMMOVABLE", ItemMovable, NoteForm::Placed, kNote},
    {"FIXCLONE", FixClone},
    {"FIXTAMES", FixTames},
    {"CPERKS ", CPerks},
    {"PERKLIST", PerkList},
    {"CLEARALLMODS", ClearAllMods},
    {"TAMECLEANEXTRA", TameCleanExtra},
    {"EXPORTPERKLIST", ExportPerkList},
    {"CLIENTADD", ClientAdd},
    {"CLIENTDEL", ClientDel},
    {"CLIENTENABLEMAIL", ClientEnableMail},
    {"CLIENTENABLEALLMAIL", ClientEnableAllMail},
    {"CLIENTENABLE", ClientEnable},
    {"CLIENTLIST", ClientList},
    {"BAN", Ban, NoteForm::Placed, kNote},
    {"IPBAN", IpBan, NoteForm::Placed, kNote},
    {"MACBAN", MacBan, NoteForm::Placed, kNote},
    {"EXCEPTION", Exception, NoteForm::Placed, kNote},
    {"FIXSPAWNTTL", FixSpawnTTL},
    {"MONSTERSETMAPCATAGORIES", SetMapCatagories},
    {"MONSTERSECTORCATAGORY", SectorCatagory, NoteForm::Placed, kNote},
    {"MONSTERCATAGORY", Catagory, NoteForm::Placed, kNote},
    {"MONSTERADD", MonsterAdd, NoteForm::Placed, kNote},
    {"TAMEADD", TameAdd, NoteForm::Placed, kNote},
    {"MONSTERSTALKER ", Stalker, NoteForm::Placed, kNote},
    {"MONSTERBURNWALL", BurnWalls, NoteForm::Placed, kNote},
    {"MONSTERGROUPHOME", GroupHome, NoteForm::Placed, kNote},
    {"MONSTERGROUPGOTO", GroupGoto, NoteForm::Placed, kNote},
    {"MONSTERGROUP ", Group, NoteForm::Placed, kNote},
    {"METEOR", Meteor},
    {"RMETEOR", RMeteor},
    {"VOLCANO", Volcano},
    {"SURFACEAREA ", SurfaceArea, NoteForm::Placed, kNote},
    {"RANDOMIZEWILDERNESSSPAWNS", Randomize},
    {"EXPORTMAP", ExportMap},
    {"IMPORTMAP", ImportMap},
    {"SETUPCONDOKEYS", CondoKeys},
    {"TEMPCHANGE", TempChange},
    {"LEVELWATER", LevelWater},
    {"FIRE", Fire, NoteForm::Placed, kNote},
    {"CAVEINALL", CaveInAll},
    {"RECLAIMSPACE", ReclaimSpace},
    // The event scripts, in the order their keywords are told apart.
    {"EVENTSTART", modPlotEvent_Start_Command},
    {"EVENTLOG", modPlotEvent_Log_Command},
    {"EVENTSTOP", modPlotEvent_Stop_Command},
    {"EVENTCOMPILE", modPlotEvent_Compile_Command},
    // Races and their alliances.
    {"FIXALLY", AllyFix},
    {"RACESTART", RaceStart, NoteForm::Placed, kNote},
    {"RACESTOP", RaceStop, NoteForm::Placed, kNote},
    {"RACECOUNT", RaceCount},
    {"RACEDROP", RaceDrop},
    {"ALLY", Ally},
    {"RACEADD", RaceAdd},
    {"ADDRACE", RaceAdd},
    {"RACESTATS", RaceStats},
    // Sieges: the schedule, forced and owned sieges and their members.
    {"WARTIME", modWar_Set_Time},
    {"WARLEVEL", modWar_Set_Level},
    {"AUTOWAR", modWar_Force_Auto_War},
    {"WARSTART", WarStart, NoteForm::Placed, kNote},
    {"WARSTOP", WarStop, NoteForm::Placed, kNote},
    {"WARADD", modWar_Add, NoteForm::Placed, kNote},
    {"WARCOST", modWar_Cost, NoteForm::Placed, kNote},
    {"WARREMOVE", modWar_Remove, NoteForm::Placed, kNote},
    {"WARLS", WarLS, NoteForm::Placed, kNote},
};

bool Ultra(std::int16_t slot) { return PlayerAt(slot).UltraAdmin != 0; }

}  // namespace

bool modMisc_Ultra_Admin_Text_Command(std::int16_t index, const std::string& text) {
  return Run_Interpreter("modMisc_Ultra_Admin_Text_Command", index, text, Ultra, kRows);
}
