/*
 * Maps the ultra administrators' typed keywords to their handlers and hands them to the shared
 * interpreter. Most rows use thin adapters that give a handler the connection-and-text shape of a
 * table row, dropping the text or fixing a flag. A few adapters do their own work: the meteor and
 * volcano placed at the caller's cell, the meteorite counter read-out, and log lines written
 * before the wipes, reload, client list, client enable and cave-in run. Run_Interpreter receives
 * the rows in order, each with an optional note form and prefix, together with Ultra as its test
 * of the caller.
 */
#include <sstream>

#include "accounts/admin/account_admin.h"
#include "accounts/bans/ban_commands.h"
#include "base/checked_numbers.h"
#include "base/numbers.h"
#include "commands/dispatcher/interpreters.h"
#include "commands/dispatcher/keyword_table.h"
#include "accounts/logon/duplicate_checks.h"
#include "commands/global_message.h"
#include "commands/ultra/ultra_inline.h"
#include "commands/ultra/wipe_keywords.h"
#include "guilds/guild_admin.h"
#include "guilds/land_gifts.h"
#include "guilds/land_lists.h"
#include "guilds/land_plot_claims.h"
#include "guilds/land_flags.h"
#include "guilds/land_tests.h"
#include "moderation/character_grants.h"
#include "moderation/deity_karma.h"
#include "moderation/player_queries.h"
#include "moderation/wipes.h"
#include "modes/faction_wipe.h"
#include "modes/siege_commands.h"
#include "modes/sieges.h"
#include "world/terrain/mining_reports.h"
#include "core/connections/client_record.h"
#include "core/log/log.h"
#include "core/transport/send.h"
#include "items/container_fix.h"
#include "items/item_commands.h"
#include "items/item_give.h"
#include "items/pool_reclaim.h"
#include "items/writing_commands.h"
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

// These are the prefixes a row's note can carry. kNote3 is used by the three land claim rows and
// matches the mark Note_Before writes by hand.
constexpr std::string_view kNote = "@@ NOTE: ";
constexpr std::string_view kNote3 = "@@@ NOTE: ";

// The adapters below take the connection and the whole typed text, and those whose handler needs
// no text ignore it.
void CheckContainers(std::int16_t i, const std::string&) { modItem_Check_Containers(i); }
void FixContainers(std::int16_t i, const std::string&) { modItem_Fix_Containers(i); }
void TextCheck(std::int16_t i, const std::string&) { modItem_Text_Check(i); }
void Link(std::int16_t i, const std::string& t) { modItem_Set_Container_Link(i, t); }

// Ban and MacBan fix their last argument to false, while the IP ban and the exception pass only
// the connection and text.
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
void GroupHome(std::int16_t i, const std::string&) { modMonster_Group_Home_Command(i); }
void GroupGoto(std::int16_t i, const std::string&) { modMonster_Group_Goto_Command(i); }
void Group(std::int16_t i, const std::string& t) { modMonster_Group_Command(i, t); }

// The account list and the enable switch leave their note before they run.
void Note_Before(std::int16_t i, const std::string& t) {
  // The line takes the trimmed account name and the position of the character Command_Slot gives
  // for the connection. For example, it reads "@@@ NOTE: /CLIENTLIST :: by Rookery at (40, 40)".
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
// The confirmation is sent after modPlayer_Fix_Clones returns, whatever it changed.
void FixClone(std::int16_t i, const std::string&) {
  modPlayer_Fix_Clones();
  Send_V_Text(i, "Fixed clones", kTextOrange, 0);
}
void CPerks(std::int16_t i, const std::string& t) { modMisc_Perks_Client(i, t); }
void PerkList(std::int16_t i, const std::string&) { modMisc_List_Perks(i); }
void ClearAllMods(std::int16_t i, const std::string&) { modMisc_Clear_All_Mods(i); }
// As with FixClone, the reply follows the export unconditionally.
void ExportPerkList(std::int16_t i, const std::string&) {
  modMisc_Perks_List();
  Send_V_Text(i, "Perks list exported to server perks.csv", kTextGrey, 0);
}
void ClientAdd(std::int16_t i, const std::string& t) { modMisc_Client_Add_Command(i, t); }
void ClientDel(std::int16_t i, const std::string& t) { modMisc_Client_Del_Command(i, t); }
// Mail enabling passes true and the plain enable passes false. Only the plain enable writes a note
// first.
void ClientEnableMail(std::int16_t i, const std::string& t) { modMisc_Client_Enable_Command(i, t, true); }
void ClientEnableAllMail(std::int16_t i, const std::string&) { modMisc_Client_Enable_All_Command(i); }
void ClientEnable(std::int16_t i, const std::string& t) {
  Note_Before(i, t);
  modMisc_Client_Enable_Command(i, t, false);
}
void Meteor(std::int16_t i, const std::string&) {
  // The meteorite lands at the caller's cell, and the flash line goes to everyone regardless of
  // what the meteorite did.
  const PlayerRecord& p = PlayerAt(Command_Slot(i));
  modMisc_Meteorite(p.Xpos, p.Ypos, 2, 0);
  modMisc_Send_Global_Message("You see a flash in the sky!", kTextLightRed);
}
// A "$" at the very end brings the next item meteorite 1000 passes nearer.
void RMeteor(std::int16_t i, const std::string& t) {
  // Only the last character of the whole text is checked, so "/RMETEOR $" and "/RMETEOR$" both
  // advance the counter. Any other text only reports it.
  if (!t.empty() && t.back() == '$') WorldState.MeteoriteCount = Add32(WorldState.MeteoriteCount, 1000);
  Send_V_Text(i, "WorldState.MeteoriteCount = " + std::to_string(WorldState.MeteoriteCount), kTextOrange, 0);
}
// The life is the second word of the text; none or 0 gives the usual 50.
void Volcano(std::int16_t i, const std::string& t) {
  // This is logged before the life is read, so a refused word still leaves the line. The name is
  // the stored one, untrimmed.
  Add_Log(std::string("/volcano from ").append(ClientAt(i).ClientName.Raw()));
  // substr(1) drops the leading mark, so the first word read is the keyword and the second the
  // life. Further words are ignored.
  std::istringstream words(t.substr(1));
  std::string keyword, life;
  words >> keyword >> life;
  // A missing second word counts as 0. A word that WholeNumberWithin does not accept within
  // 0..32767 brings the usage line, and no volcano is placed.
  const std::optional<std::int32_t> typed =
      life.empty() ? std::optional<std::int32_t>{0} : WholeNumberWithin(life, 0, 32767);
  if (!typed) {
    Send_V_Text(i, "Usage: /VOLCANO [life]", kTextOrange, 0);
    return;
  }
  std::int16_t n = static_cast<std::int16_t>(*typed);
  // For example, "/VOLCANO" and "/VOLCANO 0" both place a volcano of life 50, and "/VOLCANO 120"
  // places one of 120.
  if (n == 0) n = 50;
  const PlayerRecord& p = PlayerAt(Command_Slot(i));
  modWorld_Add_Volcano(p.Xpos, p.Ypos, n);
  Send_V_Text(i, "Volcano added: " + std::to_string(n), kTextOrange, 0);
}
void SurfaceArea(std::int16_t i, const std::string& t) { modWorld_Surface_Area(i, t); }
// The note goes to the log before the list is sent to the caller, so the request is recorded even
// if listing fails.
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
// Caving in everywhere is noted first, like the client list.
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

// Unlike the three guarded wipes, the faction wipe writes no line of its own here, and its keyword
// is plain letters.
void FactionWipe(std::int16_t i, const std::string&) { modFaction_Wipe(i); }
void AdminGuildNoWar(std::int16_t i, const std::string& t) { modGuild_Admin_Guild_NoWar(i, t); }
void Train(std::int16_t i, const std::string& t) { modMisc_Train(i, t); }
void Spec(std::int16_t i, const std::string& t) { modMisc_Spec_Skill(i, t); }
void Skill(std::int16_t i, const std::string& t) { modMisc_Skill(i, t); }
void Perks(std::int16_t i, const std::string& t) { modMisc_Perks(i, t); }
void ExtraLand(std::int16_t i, const std::string& t) { modMisc_Extra_Land(i, t); }
void GuildExtraLand(std::int16_t i, const std::string& t) { modGuild_Extra_Land(i, t); }
void WarTime(std::int16_t i, const std::string& t) { modWar_Set_Time(i, t); }
void WarLevel(std::int16_t i, const std::string& t) { modWar_Set_Level(i, t); }
void AutoWar(std::int16_t i, const std::string& t) { modWar_Force_Auto_War(i, t); }
void MineCheck(std::int16_t i, const std::string&) { modWorld_Mine_Check(i); }
void Shutdown(std::int16_t i, const std::string& t) { Ultra_Shutdown(i, t); }
// The wipes leave their fixed note before they run.
void Wipe(std::int16_t i, const std::string&) {
  // The name is logged before any of the wipe runs, so the log names who began it.
  Add_Log("WIPE by " + ClientAt(i).ClientName.Raw());
  modMisc_Wipe();
}
void WipePlayers(std::int16_t i, const std::string&) {
  Add_Log("WIPEPLAYER by " + ClientAt(i).ClientName.Raw());
  modMisc_Wipe_Players(i);
}
void WipeSpells(std::int16_t i, const std::string&) {
  Add_Log("WIPESPELLS by " + ClientAt(i).ClientName.Raw());
  modMisc_Wipe_Spells(i);
}
void MultiActiveCheck(std::int16_t i, const std::string&) { modMisc_Check_Multi_Player_Active(i); }
void Reload(std::int16_t i, const std::string& t) {
  // The full typed text, reload arguments included, goes into the note before Ultra_Reload acts on
  // it.
  Note_Before(i, t);
  Ultra_Reload(i, t);
}
void GuildFix(std::int16_t i, const std::string& t) { modGuild_Fix(i, t); }
void GuildTownCharge(std::int16_t i, const std::string& t) { modGuild_TownCharge(i, t); }
void GuildTownClaim(std::int16_t i, const std::string& t) { modGuild_TownClaim(i, t); }
void Deity(std::int16_t i, const std::string& t) { modMisc_Deity(i, t); }
void PlayerCount(std::int16_t i, const std::string&) { modMisc_Player_Count(i); }
void MonsterCount(std::int16_t i, const std::string&) { modMisc_Monster_Count(i); }
void LandPlusClaim(std::int16_t i, const std::string& t) { modMisc_Land_Plus_Claim(i, t); }
void LandPlotClaim(std::int16_t i, const std::string& t) { modMisc_Land_Plot_Claim(i, t); }
void LandPlotUnClaim(std::int16_t i, const std::string& t) { modMisc_Land_Plot_UnClaim(i, t); }
void PlayerVitae(std::int16_t i, const std::string& t) { modMisc_Vitae_Change(i, t); }
void AddXp(std::int16_t i, const std::string& t) { modMisc_AddXp(i, t); }
void AddVitae(std::int16_t i, const std::string& t) { modMisc_AddVitae(i, t); }
// The land list is run with true here. The same handler serves other callers with other flags.
void LandClean(std::int16_t i, const std::string&) { modMisc_Land_List(i, true); }
void FreePlayersLand(std::int16_t i, const std::string& t) { modMisc_Free_Players_Land(i, t); }
void Apartment(std::int16_t i, const std::string& t) { modMisc_Apartment_Change(i, t); }
void WarStart(std::int16_t i, const std::string&) { modWar_Start(i); }
void WarStop(std::int16_t i, const std::string&) { modWar_Stop(i); }
void WarAdd(std::int16_t i, const std::string& t) { modWar_Add(i, t); }
void WarCost(std::int16_t i, const std::string& t) { modWar_Cost(i, t); }
void WarRemove(std::int16_t i, const std::string& t) { modWar_Remove(i, t); }
void WarLS(std::int16_t i, const std::string&) { modWar_LS(i); }
// This is the last adapter. Rows such as DATE, HOUR, GODMODE and the event commands point straight
// at handlers that already take the row's shape.
void LandItemDecay(std::int16_t i, const std::string&) { modMisc_Land_Item_Decay(i); }

// These are short names for the note forms rows can name. A row that names one also names its
// prefix, and a row with neither leaves the note to its handler. In the table, keywords ending in
// a blank, such as "SKILL " or "MONSTERGROUP ", match only when a blank follows the word. RACEADD
// and ADDRACE both lead to the same adapter.
constexpr NoteForm kPlaced = NoteForm::Placed;
constexpr NoteForm kShort = NoteForm::Short;

// In this order: where a keyword begins a longer one, the longer comes first.
// The guard digits make a wipe something no one types by accident: the
// letters alone match none of the three.
constexpr KeywordRow kRows[] = {
    {"FACTIONWIPE", FactionWipe},
    {"RANDOMIZEWILDERNESSSPAWNS", Randomize},
    {"ADMINGUILDNOWAR", AdminGuildNoWar},
    {"MOD", Mod},
    {"EXPORTMAP", ExportMap},
    {"IMPORTMAP", ImportMap},
    {"EXPORTPLAYER", ExportPlayer},
    {"IMPORTPLAYER", ImportPlayer},
    {"MIGRATETRAPS", MigrateTraps},
    {"TRAIN", Train},
    {"SPEC", Spec},
    {"SKILL ", Skill},
    {"DATE", Ultra_Date},
    {"CPERKS ", CPerks},
    {"PERKS ", Perks},
    {"PERKLIST", PerkList},
    {"EXTRALAND", ExtraLand},
    {"GUILDEXTRALAND", GuildExtraLand},
    {"METEOR", Meteor},
    {"CHECKCONTAINERS", CheckContainers},
    {"FIXCONTAINERS", FixContainers},
    {"ITEMGROWTH", Ultra_Item_Growth},
    {"SPEEDUPGROWTH", Ultra_Speed_Up_Growth},
    {"NPCGIVEGOLD", NpcGiveGold},
    {"GIVEALL", GiveAll},
    {"WARSPOTLS", Ultra_War_Spot_LS},
    {"WARSPOT", Ultra_War_Spot},
    {"WARTIME", WarTime},
    {"WARLEVEL", WarLevel},
    {"AUTOWAR", AutoWar},
    {"FIXALLY", AllyFix},
    {"RMETEOR", RMeteor},
    {"EVENTSTART", modPlotEvent_Start_Command},
    {"EVENTLOG", modPlotEvent_Log_Command},
    {"EVENTSTOP", modPlotEvent_Stop_Command},
    {"EVENTCOMPILE", modPlotEvent_Compile_Command},
    {"FIXTAMES", FixTames},
    {"RACESTART", RaceStart, kPlaced, kNote},
    {"RACESTOP", RaceStop, kPlaced, kNote},
    {"SETUPCONDOKEYS", CondoKeys},
    {"MINECHECK", MineCheck},
    {"SHUTDOWN", Shutdown},
    {"VOLCANO", Volcano},
    {"CLEARALLMODS", ClearAllMods},
    {kWipeKeyword, Wipe},
    {kWipePlayersKeyword, WipePlayers},
    {kWipeSpellsKeyword, WipeSpells},
    {"INITCLIENTLIST", Ultra_Init_Client_List},
    {"RECLAIMSPACE", ReclaimSpace},
    {"MULTIACTIVECHECK", MultiActiveCheck},
    {"TAMECLEANEXTRA", TameCleanExtra},
    {"EXPORTPERKLIST", ExportPerkList},
    {"TEMPCHANGE", TempChange},
    {"STREAMDELETEALL", Ultra_Stream_Delete_All},
    {"FIXSPAWNTTL", FixSpawnTTL},
    {"FIXCLONE", FixClone},
    {"RELOAD", Reload},
    {"MONSTERSETMAPCATAGORIES", SetMapCatagories},
    {"TEXTCHECK", TextCheck},
    {"CLIENTADD", ClientAdd},
    {"CLIENTDEL", ClientDel},
    {"CLIENTENABLEMAIL", ClientEnableMail},
    {"CLIENTENABLEALLMAIL", ClientEnableAllMail},
    {"CLIENTENABLE", ClientEnable},
    {"CLIENTLIST", ClientList},
    {"GUILDFIX", GuildFix},
    {"GUILDTOWNCHARGE", GuildTownCharge},
    {"GUILDTOWNCLAIM", GuildTownClaim},
    {"HOUR", Ultra_Hour},
    {"GODMODE", Ultra_God_Mode},
    {"DEITY", Deity},
    {"PLAYERCOUNT", PlayerCount},
    {"MONSTERCOUNT", MonsterCount},
    {"LEVELWATER", LevelWater},
    {"BAN", Ban, kPlaced, kNote},
    {"IPBAN", IpBan, kPlaced, kNote},
    {"MACBAN", MacBan, kPlaced, kNote},
    {"LANDPLUSCLAIM", LandPlusClaim, kPlaced, kNote3},
    {"LANDPLOTCLAIM", LandPlotClaim, kPlaced, kNote3},
    {"LANDPLOTUNCLAIM", LandPlotUnClaim, kPlaced, kNote3},
    {"PLAYERVITAE", PlayerVitae, kPlaced, kNote},
    {"LINK", Link},
    {"ADDXP", AddXp, kShort, kNote},
    {"ADDVITAE", AddVitae, kShort, kNote},
    {"LANDCLEAN", LandClean, kShort, kNote},
    {"FREEPLAYERSLAND", FreePlayersLand, kPlaced, kNote},
    {"ITEMCLEAR", ItemClear, kPlaced, kNote},
    {"LAKEFILL", Ultra_Lake_Fill, kPlaced, kNote},
    {"FIRE", Fire, kPlaced, kNote},
    {"MONSTERSECTORCATAGORY", SectorCatagory, kPlaced, kNote},
    {"MONSTERCATAGORY", Catagory, kPlaced, kNote},
    {"MONSTERADD", MonsterAdd, kPlaced, kNote},
    {"TAMEADD", TameAdd, kPlaced, kNote},
    {"MONSTERSTALKER ", Stalker, kPlaced, kNote},
    {"JAILSET", Ultra_Jail_Set, kPlaced, kNote},
    {"MONSTERBURNWALL", BurnWalls, kPlaced, kNote},
    {"ITEMFIND", ItemFind, kPlaced, kNote},
    {"MONSTERGROUPHOME", GroupHome, kPlaced, kNote},
    {"MONSTERGROUPGOTO", GroupGoto, kPlaced, kNote},
    {"MONSTERGROUP ", Group, kPlaced, kNote},
    {"APARTMENT", Apartment, kPlaced, kNote},
    {"WARSTART", WarStart, kPlaced, kNote},
    {"WARSTOP", WarStop, kPlaced, kNote},
    {"WARADD", WarAdd, kPlaced, kNote},
    {"WARCOST", WarCost, kPlaced, kNote},
    {"WARREMOVE", WarRemove, kPlaced, kNote},
    {"WARLS", WarLS, kPlaced, kNote},
    {"EXCEPTION", Exception, kPlaced, kNote},
    {"NONPLAYER", Ultra_Non_Player, kPlaced, kNote},
    {"SURFACEAREA ", SurfaceArea, kPlaced, kNote},
    {"ITEMMOVABLE", ItemMovable, kPlaced, kNote},
    {"RACECOUNT", RaceCount},
    {"RACEDROP", RaceDrop},
    {"ALLY", Ally},
    {"RACEADD", RaceAdd},
    {"ADDRACE", RaceAdd},
    {"RACESTATS", RaceStats},
    {"LANDITEMDECAY", LandItemDecay},
    {"CAVEINALL", CaveInAll},
};

// Any nonzero UltraAdmin passes. The tests set the admin flags to -1.
bool Ultra(std::int16_t slot) { return PlayerAt(slot).UltraAdmin != 0; }

}  // namespace

bool modMisc_Ultra_Admin_Text_Command(std::int16_t index, const std::string& text) {
  // The function name is passed for the interpreter's use, alongside the connection, the typed
  // text, the caller test and the table. The returned bool is whatever Run_Interpreter gives.
  return Run_Interpreter("modMisc_Ultra_Admin_Text_Command", index, text, Ultra, kRows);
}
