// The super administrators' commands: every keyword of their level, in the order
// the texts are told apart, with its gate, karma cost and note line.
#include "accounts/admin/account_admin.h"
#include "accounts/bans/ban_commands.h"
#include "accounts/bans/recent_client_commands.h"
#include "commands/chat/staff_chats.h"
#include "commands/dispatcher/interpreters.h"
#include "commands/dispatcher/keyword_table.h"
#include "commands/info/motd_commands.h"
#include "commands/info/top_ten.h"
#include "commands/super/admin_actions.h"
#include "commands/super/super_inline.h"
#include "commands/up_down.h"
#include "guilds/land_flags.h"
#include "items/item_commands.h"
#include "items/item_spawns.h"
#include "items/writing_commands.h"
#include "magic/warps.h"
#include "moderation/boot_player.h"
#include "moderation/character_grants.h"
#include "moderation/deity_karma.h"
#include "moderation/jail_commands.h"
#include "moderation/muzzles.h"
#include "moderation/player_queries.h"
#include "moderation/rules.h"
#include "monsters/monster_commands.h"
#include "monsters/monster_followers.h"
#include "npcs/npc_admin_commands.h"
#include "npcs/tame_orders.h"
#include "players/player_record.h"
#include "players/store/offline_tools.h"
#include "world/admin/item_tools.h"
#include "world/admin/land_tools.h"
#include "world/surfaces.h"

namespace {

// The prefix of the note line for most rows. The tests show the placed form as Placed_Note("@@
// NOTE: ", text), logged after the action's own line.
constexpr std::string_view kNote = "@@ NOTE: ";
// The prefix used only by MUZZLEPOST and MUZZLEMAIL.
constexpr std::string_view kAdminNote = "@@ ADMIN_NOTE: ";

// Each wrapper below fits a module's command to the one handler shape every row takes, an index
// and the typed text. Those that do not need the text drop it, and some fix an extra argument in
// place.
void Cave(std::int16_t i, const std::string& t) { modWorld_Make_Cave(i, t); }
void Dig(std::int16_t i, const std::string&) { modWorld_Dig(i); }
void SurfaceFill(std::int16_t i, const std::string& t) { modWorld_Surface_Fill(i, t); }

// ITEMTEXTX and ITEMTEXT go to the same setter and differ only in the flag they pass, 0 against
// -1. The longer keyword is listed first in the table so it is tried before the shorter one.
void ItemTextIXY(std::int16_t i, const std::string& t) { modItem_Set_Writing_Command_IXY(i, t); }
void ItemTextX(std::int16_t i, const std::string& t) { modItem_Set_Writing_Command(i, t, 0); }
void ItemText(std::int16_t i, const std::string& t) { modItem_Set_Writing_Command(i, t, -1); }

void RecentRemove(std::int16_t i, const std::string& t) { modMisc_Recent_Client_Remove_Command(i, t); }
void Recent(std::int16_t i, const std::string&) { modMisc_Report_Recent_Client_Faults(i); }
void PlotChat(std::int16_t i, const std::string& t) { modMisc_Plot_Chat(i, t); }
void IpOk(std::int16_t i, const std::string& t) { modMisc_IPok(i, t); }
// BAN and MACBAN pass false as their last argument. IPBAN's function takes no such flag.
void Ban(std::int16_t i, const std::string& t) { modMisc_Ban_Player(i, t, false); }
void IpBan(std::int16_t i, const std::string& t) { modMisc_IP_Ban_Player(i, t); }
void MacBan(std::int16_t i, const std::string& t) { modMisc_MAC_Ban_Player(i, t, false); }
void Mod(std::int16_t i, const std::string& t) { modMisc_Mod_Command(i, t); }
void Undelete(std::int16_t i, const std::string& t) { modPlayer_Un_Delete_Player(i, t); }
// The warp commands take both the connection index and the speaker's slot found through
// Command_Slot.
void WarpMeX(std::int16_t i, const std::string& t) { modMagic_WarpMeX_Player(i, Command_Slot(i), t); }
void WarpMeFollowers(std::int16_t i, const std::string&) { modMagic_WarpMe_Followers(i); }
void WarpMe(std::int16_t i, const std::string& t) { modMagic_WarpMe_Player(i, Command_Slot(i), t); }
void WarpTo(std::int16_t i, const std::string& t) { modMagic_WarpTo_Player(i, Command_Slot(i), t); }
void Warp(std::int16_t i, const std::string& t) { modMagic_Warp_Player(i, Command_Slot(i), t); }
void MonsterRemove(std::int16_t i, const std::string&) { modMonster_Remove_Command(i); }
void MonsterChat(std::int16_t i, const std::string& t) { modMonster_Chat(i, t); }
// MONSTERHOME, MONSTERFOLLOW, MONSTERGUARD and MONSTERNEWHOME all go to one setter, with modes 0,
// 1, 2 and 3 in that order.
void MonsterHome(std::int16_t i, const std::string&) { modMonster_Set_ActiveMode(i, 0); }
void MonsterFollow(std::int16_t i, const std::string&) { modMonster_Set_ActiveMode(i, 1); }
void MonsterGuard(std::int16_t i, const std::string&) { modMonster_Set_ActiveMode(i, 2); }
void MonsterNewHome(std::int16_t i, const std::string&) { modMonster_Set_ActiveMode(i, 3); }
void SpawnAddXY(std::int16_t i, const std::string& t) { modMonster_Add_Spawn_XY(i, t); }
void SpawnAdd(std::int16_t i, const std::string& t) { modMonster_Add_Spawn_Command(i, t); }
void SpawnDelete(std::int16_t i, const std::string&) { modMonster_Spawn_Delete(i); }
// MONSTERSPAWNLIST and MONSTERSPAWN share one display and differ only in the flag, -1 against 0.
// MONSTERSPAWN comes after every longer MONSTERSPAWN keyword in the table.
void SpawnList(std::int16_t i, const std::string&) { modMonster_Spawn_Disp(i, -1); }
void SpawnNear(std::int16_t i, const std::string&) { modMonster_Spawn_Disp(i, 0); }
void LevelWater(std::int16_t i, const std::string& t) { modMisc_Level_Water(i, t); }
void SurfaceIXY(std::int16_t i, const std::string& t) { modMisc_SurfaceIXY(i, t); }
void LevelLand(std::int16_t i, const std::string& t) { modMisc_Level_Land(i, t); }
void Island(std::int16_t i, const std::string& t) { modMisc_Island(i, t); }
void ItemTrail(std::int16_t i, const std::string& t) { modMisc_Item_Trail(i, t); }
void SurfaceTrail(std::int16_t i, const std::string& t) { modMisc_Surface_Trail(i, t); }
void ElevationTrail(std::int16_t i, const std::string& t) { modMisc_Elevation_Trail(i, t); }
void RaiseLand(std::int16_t i, const std::string& t) { modMisc_Raise_Land(i, t); }
void LowerLand(std::int16_t i, const std::string& t) { modMisc_Lower_Land(i, t); }
void TriggerList(std::int16_t i, const std::string&) { modMisc_Trigger_List(i); }
void ItemId(std::int16_t i, const std::string& t) { modMisc_Item_ID(i, t); }
void TreasureId(std::int16_t i, const std::string& t) { modMisc_Treasure_ID(i, t); }
void Owner(std::int16_t i, const std::string&) { modMisc_Item_Owner(i); }
void LockList(std::int16_t i, const std::string&) { modItem_Lock_List(i); }
void VendorList(std::int16_t i, const std::string&) { modItem_Vendor_List(i); }
void ItemReset(std::int16_t i, const std::string& t) { modItem_Set_Reset(i, t); }
void ItemDispReset(std::int16_t i, const std::string&) { modItem_Disp_Reset(i); }
void ItemLock(std::int16_t i, const std::string&) { modItem_Set_Lock(i); }
void ItemTrigger(std::int16_t i, const std::string& t) { modItem_Trigger_Command(i, t); }
void ItemDegrade(std::int16_t i, const std::string&) { modItem_Set_Degrade(i); }
void ItemMove(std::int16_t i, const std::string& t) { modItem_Set_Movable_2(i, t); }
void ItemIXY(std::int16_t i, const std::string& t) { modMisc_ItemIXY(i, t); }
void ItemSpawnIXY(std::int16_t i, const std::string& t) { modMisc_ItemSpawnIXY(i, t); }
void Forest(std::int16_t i, const std::string& t) { modMisc_Add_Forest(i, t); }
void MapItemClear(std::int16_t i, const std::string& t) { modMisc_MapItemClear(i, t); }
void MakeItem(std::int16_t i, const std::string& t) { modMisc_Item(i, t); }
void ItemData(std::int16_t i, const std::string& t) { modMisc_Set_Item_Data(i, t); }
void ItemSpawnAdd(std::int16_t i, const std::string& t) { modItem_Add_Item_Spawn_Command(i, t); }
// The three item-spawn displays differ only in their two flags: (0, -1) for ITEMSPAWNLIST, (-1, 0)
// for ITEMSPAWNDELETE and (0, 0) for ITEMSPAWN. The bare ITEMSPAWN is listed after the others.
void ItemSpawnList(std::int16_t i, const std::string&) { modItem_Disp_Item_Spawn(i, 0, -1); }
void ItemSpawnDelete(std::int16_t i, const std::string&) { modItem_Disp_Item_Spawn(i, -1, 0); }
void ItemSpawnShow(std::int16_t i, const std::string&) { modItem_Disp_Item_Spawn(i, 0, 0); }

void PlayerActive(std::int16_t i, const std::string& t) { modMisc_Player_Active(i, t); }
void Gawd(std::int16_t i, const std::string& t) { modMisc_Gawd(i, t); }
void TopTen(std::int16_t i, const std::string& t) { modMisc_TopTen(i, t); }
void ClearStats(std::int16_t i, const std::string&) { modMisc_Clear_Stats(i); }
void RuleAdd(std::int16_t i, const std::string& t) { modRule_Add(i, t); }
void RuleDel(std::int16_t i, const std::string& t) { modRule_Delete(i, t); }
void Shadow(std::int16_t i, const std::string& t) { modMisc_Shadow(i, t); }
void Uuid(std::int16_t i, const std::string& t) { modMisc_Disp_UUID(i, t); }
void Attune(std::int16_t i, const std::string& t) { modMisc_Attune(i, t); }
void GlobalDelay(std::int16_t i, const std::string& t) { modMisc_Set_Global_Delay(i, t); }
void MuzzlePost(std::int16_t i, const std::string& t) { modMisc_Muzzle_Post(i, t); }
void MuzzleMail(std::int16_t i, const std::string& t) { modMisc_Muzzle_Mail(i, t); }
void AdminMotd(std::int16_t i, const std::string& t) { modMisc_Admin_MOTD(i, t); }
// DOWN and UP share one command and pass 0 and 1.
void Down(std::int16_t i, const std::string&) { modMisc_Up_Down_Command(i, 0); }
void Up(std::int16_t i, const std::string&) { modMisc_Up_Down_Command(i, 1); }
void JailNpc(std::int16_t i, const std::string&) { modMisc_Jail_NPC(i); }
void Jail(std::int16_t i, const std::string& t) { modMisc_Jail(i, t); }
void ClientInfo(std::int16_t i, const std::string& t) { modMisc_Client_Info(i, t); }
void ImageType(std::int16_t i, const std::string& t) { modMisc_ImageType_Change(i, t); }
void Whois(std::int16_t i, const std::string& t) { modMisc_Whois_Player(i, t); }
void MuzzleGlobal(std::int16_t i, const std::string& t) { modMisc_Global_Muzzle_Player(i, t); }
void MuzzleSilent(std::int16_t i, const std::string& t) { modMisc_Muzzle_Silent(i, t); }
void Muzzle(std::int16_t i, const std::string& t) { modMisc_Muzzle_Player(i, t); }
void Boot(std::int16_t i, const std::string& t) { modMisc_Boot_Player(i, t); }
void StopTame(std::int16_t i, const std::string& t) { modMisc_Stop_Tame(i, t); }
// ADMIN goes to modMisc_Admin_Cmd, which reads the action from a fixed offset in the text.
void Admin(std::int16_t i, const std::string& t) { modMisc_Admin_Cmd(i, t); }
// The four LAND flags take no text, and their rows log no note.
void LandNoWarp(std::int16_t i, const std::string&) { modMisc_Land_No_Warp(i); }
void LandCtf(std::int16_t i, const std::string&) { modMisc_Land_CTF(i); }
void LandExplode(std::int16_t i, const std::string&) { modMisc_Land_Explode(i); }
void LandNoPk(std::int16_t i, const std::string& t) { modMisc_Land_No_PK(i, t); }

// Short aliases keep each table row on a single line. A row's note form decides whether a note
// line is logged after the handler, and kNone rows pass an empty prefix.
constexpr NoteForm kShort = NoteForm::Short;
constexpr NoteForm kPlaced = NoteForm::Placed;
constexpr NoteForm kNone = NoteForm::None;
// The gate a row checks besides the super level. Rows that change the land carry kEdit or
// kEditOrDeity, and some kEditOrDeity rows also carry a karma cost as the number after the gate.
constexpr RowGate kFree = RowGate::None;
constexpr RowGate kEdit = RowGate::Edit;
constexpr RowGate kEditOrDeity = RowGate::EditOrDeity;

// In this order: where a keyword begins a longer one, the longer comes first,
// and the rows that change the land follow every row open without the edit right.
constexpr KeywordRow kRows[] = {
    {"RECENTCLIENTREMOVE", RecentRemove},
    {"RECENTCLIENT", Recent},
    {"PLAYERACTIVE", PlayerActive, kShort, kNote},
    {"PC", PlotChat, kShort, kNote},
    {"PLOTCHAT", PlotChat, kShort, kNote},
    {"MOD", Mod},
    {"IPOK", IpOk, kShort, kNote},
    {"GAWD", Gawd, kShort, kNote},
    {"TOPTEN", TopTen, kShort, kNote},
    {"LEVELWATER", LevelWater},
    {"TRIGGERLIST", TriggerList},
    {"ITEMID", ItemId},
    {"TREASUREID", TreasureId},
    {"SKILLID", Super_Skill_ID},
    {"MONSTERID", Super_Monster_ID},
    {"OWNER", Owner},
    {"UNDELETE", Undelete, kPlaced, kNote},
    {"WATER", Super_Water},
    {"GROUNDWATER", Super_Ground_Water},
    {"AIRWATER", Super_Air_Water},
    {"CLEARSTATS", ClearStats, kPlaced, kNote},
    {"LOCKLIST", LockList},
    {"VENDORLIST", VendorList},
    {"WARPMEX", WarpMeX, kPlaced, kNote, kFree, 20},
    {"RULEADD", RuleAdd, kPlaced, kNote},
    {"RULEDEL", RuleDel, kPlaced, kNote},
    {"MONSTERHOME", MonsterHome, kPlaced, kNote},
    {"MONSTERFOLLOW", MonsterFollow, kPlaced, kNote},
    {"MC", MonsterChat, kPlaced, kNote},
    {"MONSTERCHAT", MonsterChat, kPlaced, kNote},
    {"MONSTERGUARD", MonsterGuard, kPlaced, kNote},
    {"MONSTERNEWHOME", MonsterNewHome, kPlaced, kNote},
    {"MONSTERSHOP", Super_Monster_Shop, kPlaced, kNote},
    {"MONSTERSLEEP", Super_Monster_Sleep, kPlaced, kNote},
    {"MONSTEREAT", Super_Monster_Eat, kPlaced, kNote},
    {"SHADOW", Shadow, kPlaced, kNote},
    {"MONSTERREMOVE", MonsterRemove, kPlaced, kNote},
    {"UUID", Uuid, kPlaced, kNote},
    {"ATTUNE", Attune, kPlaced, kNote},
    {"GLOBALDELAY", GlobalDelay, kPlaced, kNote},
    {"POSTDELAY", Super_Post_Delay, kPlaced, kNote},
    {"MUZZLEPOST", MuzzlePost, kPlaced, kAdminNote},
    {"MUZZLEMAIL", MuzzleMail, kPlaced, kAdminNote},
    {"DISABLETELL", Super_Disable_Tell, kPlaced, kNote},
    {"DISABLEPOST", Super_Disable_Post, kPlaced, kNote},
    {"DISABLEMAIL", Super_Disable_Mail, kPlaced, kNote},
    {"SOCCER", Super_Soccer, kPlaced, kNote},
    {"WARPMEFOLLOWERS", WarpMeFollowers, kPlaced, kNote, kFree, 20},
    {"WARPME ", WarpMe, kPlaced, kNote, kFree, 20},
    {"AMOTD", AdminMotd, kPlaced, kNote},
    {"DOWN", Down},
    {"UP", Up},
    {"JAILNPC", JailNpc, kPlaced, kNote},
    {"JAIL ", Jail, kPlaced, kNote},
    {"CLIENTINFO", ClientInfo, kPlaced, kNote},
    {"BAN", Ban, kPlaced, kNote},
    {"IPBAN", IpBan, kPlaced, kNote},
    {"MACBAN", MacBan, kPlaced, kNote},
    {"IMAGETYPE", ImageType, kPlaced, kNote},
    {"WHOIS", Whois},
    {"MUZZLEGLOBAL", MuzzleGlobal, kPlaced, kNote},
    {"MUZZLESILENT", MuzzleSilent, kPlaced, kNote},
    {"MUZZLE", Muzzle, kPlaced, kNote},
    {"WARPTO", WarpTo, kPlaced, kNote},
    {"WARP", Warp, kPlaced, kNote},
    {"BOOT", Boot, kPlaced, kNote},
    {"STOPTAME", StopTame, kPlaced, kNote},
    {"ADMIN", Admin, kPlaced, kNote},
    {"GRASS", Super_Grass, kPlaced, kNote},
    {"MONSTERSPAWNADDXY", SpawnAddXY, kPlaced, kNote, kEdit},
    {"SURFACEIXY ", SurfaceIXY, kPlaced, kNote, kEdit},
    {"ITEMTEXTIXY", ItemTextIXY, kPlaced, kNote, kEdit},
    {"ITEMIXY", ItemIXY, kPlaced, kNote, kEdit},
    {"ITEMSPAWNIXY", ItemSpawnIXY, kPlaced, kNote, kEdit},
    {"LANDNOWARP", LandNoWarp, kNone, {}, kEdit},
    {"LANDCTF", LandCtf, kNone, {}, kEdit},
    {"LANDEXPLODE", LandExplode, kNone, {}, kEdit},
    {"LANDNOPK", LandNoPk, kNone, {}, kEdit},
    {"FOREST", Forest, kPlaced, kNote, kEdit},
    {"CAVE", Cave, kPlaced, kNote, kEditOrDeity, 25},
    {"DIG", Dig, kPlaced, kNote, kEditOrDeity, 1},
    {"ITEMRESET", ItemReset, kPlaced, kNote, kEditOrDeity},
    {"ITEMDISPRESET", ItemDispReset, kNone, {}, kEdit},
    {"ITEMLOCK", ItemLock, kPlaced, kNote, kEditOrDeity},
    {"ITEMTRIGGER", ItemTrigger, kPlaced, kNote, kEditOrDeity},
    {"STREAMADD", Super_Stream_Add, kNone, {}, kEdit},
    {"STREAMDEL", Super_Stream_Del, kNone, {}, kEdit},
    {"STREAMCREATE", Super_Stream_Create, kPlaced, kNote, kEdit},
    {"STREAMFILL", Super_Stream_Fill, kPlaced, kNote, kEdit},
    {"STREAMDESTROY", Super_Stream_Destroy, kPlaced, kNote, kEdit},
    {"ADDWATER", Super_Add_Water, kPlaced, kNote, kEdit},
    {"DELWATER", Super_Del_Water, kPlaced, kNote, kEdit},
    {"LEVEL ", LevelLand, kPlaced, kNote, kEditOrDeity, 50},
    {"ISLAND ", Island, kPlaced, kNote, kEditOrDeity, 100},
    {"ITEMDEGRADE", ItemDegrade, kPlaced, kNote, kEditOrDeity},
    {"ITEMMOVE", ItemMove, kPlaced, kNote, kEditOrDeity},
    {"ITEMTEXTX", ItemTextX, kPlaced, kNote, kEditOrDeity},
    {"ITEMTEXT", ItemText, kPlaced, kNote, kEditOrDeity},
    {"SURFACEFILL ", SurfaceFill, kPlaced, kNote, kEdit},
    {"MONSTERSPAWNADD", SpawnAdd, kPlaced, kNote, kEdit},
    {"MONSTERSPAWNDELETE", SpawnDelete, kPlaced, kNote, kEdit},
    {"MONSTERSPAWNLIST", SpawnList, kNone, {}, kEdit},
    {"MONSTERSPAWN", SpawnNear, kNone, {}, kEdit},
    {"MAPITEMCLEAR", MapItemClear, kPlaced, kNote, kEdit},
    {"ITEMTRAIL", ItemTrail, kPlaced, kNote, kEdit},
    {"STREAMTRAIL", Super_Stream_Trail, kPlaced, kNote, kEdit},
    {"SURFACETRAILWIDTH", Super_Surface_Trail_Width, kPlaced, kNote, kEdit},
    {"SURFACETRAIL", SurfaceTrail, kPlaced, kNote, kEdit},
    {"ELEVATIONTRAIL", ElevationTrail, kPlaced, kNote, kEdit},
    {"ITEM ", MakeItem, kPlaced, kNote, kEditOrDeity, 25},
    {"ITEMSPAWN ", ItemSpawnAdd, kPlaced, kNote, kEdit},
    {"ITEMSPAWNLIST", ItemSpawnList, kNone, {}, kEdit},
    {"ITEMSPAWNDELETE", ItemSpawnDelete, kPlaced, kNote, kEdit},
    {"ITEMSPAWN", ItemSpawnShow, kPlaced, kNote, kEdit},
    {"ITEMDATA ", ItemData, kPlaced, kNote, kEditOrDeity, 0, true},
    {"ITEMDATA", Super_Item_Data, kNone, {}, kEditOrDeity},
    {"RAISE", RaiseLand, kPlaced, kNote, kEditOrDeity, 1},
    {"LOWER", LowerLand, kPlaced, kNote, kEditOrDeity, 1},
};

// The interpreter's level check: any nonzero SuperAdmin flag admits the speaker, -1 included.
bool Super(std::int16_t slot) { return PlayerAt(slot).SuperAdmin != 0; }

}  // namespace

// Hands the shared interpreter this level's name, its check and its rows in table order. The
// result says whether a row took the text, which the tests read as "taken".
bool modMisc_Super_Admin_Text_Command(std::int16_t index, const std::string& text) {
  return Run_Interpreter("modMisc_Super_Admin_Text_Command", index, text, Super, kRows);
}
