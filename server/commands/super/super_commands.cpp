#include "accounts/admin/account_admin.h"
#include "accounts/bans/ban_commands.h"
#include "accounts/bans/recent_client_commands.h"
#include "base/numbers.h"
#include "commands/chat/staff_chats.h"
#include "commands/dispatcher/interpreters.h"
#include "commands/dispatcher/keyword_table.h"
#include "core/transport/send.h"
#include "guilds/land_flags.h"
#include "items/item_commands.h"
#include "items/item_spawns.h"
#include "items/writing_commands.h"
#include "magic/warps.h"
#include "monsters/monster_commands.h"
#include "monsters/monster_followers.h"
#include "npcs/npc_admin_commands.h"
#include "npcs/tame_orders.h"
#include "players/player_record.h"
#include "players/store/offline_tools.h"
#include "protocol/text_colors.h"
#include "world/admin/item_tools.h"
#include "world/admin/land_tools.h"
#include "world/map_edits.h"
#include "world/surfaces.h"

namespace {

constexpr std::string_view kNote = "@@ NOTE: ";

void Cave(std::int16_t i, const std::string& t) { modWorld_Make_Cave(i, t); }
void LandNoWarp(std::int16_t i, const std::string&) { modMisc_Land_No_Warp(i); }
void LandCtf(std::int16_t i, const std::string&) { modMisc_Land_CTF(i); }
void LandExplode(std::int16_t i, const std::string&) { modMisc_Land_Explode(i); }
void LandNoPk(std::int16_t i, const std::string& t) { modMisc_Land_No_PK(i, t); }
void Dig(std::int16_t i, const std::string&) { modWorld_Dig(i); }
void SurfaceFill(std::int16_t i, const std::string& t) { modWorld_Surface_Fill(i, t); }

void ItemTextIXY(std::int16_t i, const std::string& t) { modItem_Set_Writing_Command_IXY(i, t); }
void ItemTextX(std::int16_t i, const std::string& t) { modItem_Set_Writing_Command(i, t, 0); }
void ItemText(std::int16_t i, const std::string& t) { modItem_Set_Writing_Command(i, t, -1); }

void RecentRemove(std::int16_t i, const std::string& t) { modMisc_Recent_Client_Remove_Command(i, t); }
void Recent(std::int16_t i, const std::string&) { modMisc_Report_Recent_Client_Faults(i); }
void PlotChat(std::int16_t i, const std::string& t) { modMisc_Plot_Chat(i, t); }
void IpOk(std::int16_t i, const std::string& t) { modMisc_IPok(i, t); }
void Ban(std::int16_t i, const std::string& t) { modMisc_Ban_Player(i, t, false); }
void IpBan(std::int16_t i, const std::string& t) { modMisc_IP_Ban_Player(i, t); }
void MacBan(std::int16_t i, const std::string& t) { modMisc_MAC_Ban_Player(i, t, false); }
void Mod(std::int16_t i, const std::string& t) { modMisc_Mod_Command(i, t); }
void Undelete(std::int16_t i, const std::string& t) { modPlayer_Un_Delete_Player(i, t); }
void WarpMeX(std::int16_t i, const std::string& t) { modMagic_WarpMeX_Player(i, Command_Slot(i), t); }
void WarpMeFollowers(std::int16_t i, const std::string&) { modMagic_WarpMe_Followers(i); }
void WarpMe(std::int16_t i, const std::string& t) { modMagic_WarpMe_Player(i, Command_Slot(i), t); }
void WarpTo(std::int16_t i, const std::string& t) { modMagic_WarpTo_Player(i, Command_Slot(i), t); }
void Warp(std::int16_t i, const std::string& t) { modMagic_Warp_Player(i, Command_Slot(i), t); }
void MonsterShop(std::int16_t i, const std::string&) { modMonster_Set_Shop(i, 1); }
void MonsterSleep(std::int16_t i, const std::string&) { modMonster_Set_Shop(i, 2); }
void MonsterEat(std::int16_t i, const std::string&) { modMonster_Set_Shop(i, 3); }
void MonsterRemove(std::int16_t i, const std::string&) { modMonster_Remove_Command(i); }
void MonsterChat(std::int16_t i, const std::string& t) { modMonster_Chat(i, t); }
void MonsterHome(std::int16_t i, const std::string&) { modMonster_Set_ActiveMode(i, 0); }
void MonsterFollow(std::int16_t i, const std::string&) { modMonster_Set_ActiveMode(i, 1); }
void MonsterGuard(std::int16_t i, const std::string&) { modMonster_Set_ActiveMode(i, 2); }
void MonsterNewHome(std::int16_t i, const std::string&) { modMonster_Set_ActiveMode(i, 3); }
void SpawnAddXY(std::int16_t i, const std::string& t) { modMonster_Add_Spawn_XY(i, t); }
void SpawnAdd(std::int16_t i, const std::string& t) { modMonster_Add_Spawn_Command(i, t); }
void SpawnDelete(std::int16_t i, const std::string&) { modMonster_Spawn_Delete(i); }
void SpawnList(std::int16_t i, const std::string&) { modMonster_Spawn_Disp(i, -1); }
void SpawnNear(std::int16_t i, const std::string&) { modMonster_Spawn_Disp(i, 0); }
void LevelWater(std::int16_t i, const std::string& t) { modMisc_Level_Water(i, t); }
void SurfaceIXY(std::int16_t i, const std::string& t) { modMisc_SurfaceIXY(i, t); }
void LevelLand(std::int16_t i, const std::string& t) { modMisc_Level_Land(i, t); }
void Island(std::int16_t i, const std::string& t) { modMisc_Island(i, t); }
void ItemTrail(std::int16_t i, const std::string& t) { modMisc_Item_Trail(i, t); }
void StreamTrail(std::int16_t i, const std::string&) {
  PlayerRecord& p = PlayerAt(Command_Slot(i));
  p.StreamTrail = p.StreamTrail == 0 ? -1 : 0;
  Send_V_Text(i, std::string("Stream Trail = ").append(p.StreamTrail != 0 ? "True" : "False"), kTextOrange, 0);
  if (p.StreamTrail != 0) modWorld_Add_Stream(p.Xpos, p.Ypos, true);
}
void SurfaceTrailWidth(std::int16_t i, const std::string& t) {
  PlayerRecord& p = PlayerAt(Command_Slot(i));
  p.SurfaceTrailWidth = CInt16(ParseNumber(Text_Rest(t, 19)));
  if (p.UltraAdmin == 0 && p.SurfaceTrailWidth > 5) p.SurfaceTrailWidth = 5;
  Send_V_Text(i, "Surface Trail Width = " + std::to_string(p.SurfaceTrailWidth), kTextOrange, 0);
}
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
void ItemSpawnList(std::int16_t i, const std::string&) { modItem_Disp_Item_Spawn(i, 0, -1); }
void ItemSpawnDelete(std::int16_t i, const std::string&) { modItem_Disp_Item_Spawn(i, -1, 0); }
void ItemSpawnShow(std::int16_t i, const std::string&) { modItem_Disp_Item_Spawn(i, 0, 0); }

constexpr KeywordRow kRows[] = {
    {"RECENTCLIENTREMOVE", RecentRemove},
    {"RECENTCLIENT", Recent},
    {"PC", PlotChat, NoteForm::Short, kNote},
    {"PLOTCHAT", PlotChat, NoteForm::Short, kNote},
    {"IPOK", IpOk, NoteForm::Short, kNote},
    {"LEVELWATER", LevelWater},
    {"TRIGGERLIST", TriggerList},
    {"ITEMID", ItemId},
    {"TREASUREID", TreasureId},
    {"OWNER", Owner},
    {"LOCKLIST", LockList},
    {"VENDORLIST", VendorList},
    {"WARPMEX", WarpMeX, NoteForm::Placed, kNote},
    {"MONSTERHOME", MonsterHome, NoteForm::Placed, kNote},
    {"MONSTERFOLLOW", MonsterFollow, NoteForm::Placed, kNote},
    {"MC", MonsterChat, NoteForm::Placed, kNote},
    {"MONSTERCHAT", MonsterChat, NoteForm::Placed, kNote},
    {"MONSTERGUARD", MonsterGuard, NoteForm::Placed, kNote},
    {"MONSTERNEWHOME", MonsterNewHome, NoteForm::Placed, kNote},
    {"WARPMEFOLLOWERS", WarpMeFollowers, NoteForm::Placed, kNote},
    {"WARPME ", WarpMe, NoteForm::Placed, kNote},
    {"BAN", Ban, NoteForm::Placed, kNote},
    {"IPBAN", IpBan, NoteForm::Placed, kNote},
    {"MACBAN", MacBan, NoteForm::Placed, kNote},
    {"MOD", Mod},
    {"UNDELETE", Undelete},
    {"WARPTO", WarpTo, NoteForm::Placed, kNote},
    {"WARP", Warp, NoteForm::Placed, kNote},
    {"MONSTERSHOP", MonsterShop, NoteForm::Placed, kNote},
    {"MONSTERSLEEP", MonsterSleep, NoteForm::Placed, kNote},
    {"MONSTEREAT", MonsterEat, NoteForm::Placed, kNote},
    {"MONSTERREMOVE", MonsterRemove, NoteForm::Placed, kNote},
    // Before the row whose keyword begins it.
    {"MONSTERSPAWNADDXY", SpawnAddXY, NoteForm::Placed, kNote, RowGate::Edit},
    {"MONSTERSPAWNADD", SpawnAdd, NoteForm::Placed, kNote},
    {"MONSTERSPAWNDELETE", SpawnDelete, NoteForm::Placed, kNote},
    {"MONSTERSPAWNLIST", SpawnList},
    {"MONSTERSPAWN", SpawnNear},
    {"SURFACEIXY ", SurfaceIXY, NoteForm::Placed, kNote, RowGate::Edit},
    {"ITEMTEXTIXY", ItemTextIXY, NoteForm::Placed, kNote, RowGate::Edit},
    {"CAVE", Cave, NoteForm::Placed, kNote, RowGate::EditOrDeity},
    {"DIG", Dig, NoteForm::Placed, kNote, RowGate::EditOrDeity},
    {"ITEMRESET", ItemReset, NoteForm::Placed, kNote, RowGate::EditOrDeity},
    {"ITEMDISPRESET", ItemDispReset, NoteForm::None, {}, RowGate::Edit},
    {"ITEMLOCK", ItemLock, NoteForm::Placed, kNote, RowGate::EditOrDeity},
    {"ITEMTRIGGER", ItemTrigger, NoteForm::Placed, kNote, RowGate::EditOrDeity},
    {"ITEMIXY", ItemIXY, NoteForm::Placed, kNote, RowGate::Edit},
    {"ITEMSPAWNIXY", ItemSpawnIXY, NoteForm::Placed, kNote, RowGate::Edit},
    {"LANDNOWARP", LandNoWarp, NoteForm::None, {}, RowGate::Edit},
    {"LANDCTF", LandCtf, NoteForm::None, {}, RowGate::Edit},
    {"LANDEXPLODE", LandExplode, NoteForm::None, {}, RowGate::Edit},
    {"LANDNOPK", LandNoPk, NoteForm::None, {}, RowGate::Edit},
    {"FOREST", Forest, NoteForm::Placed, kNote, RowGate::Edit},
    {"ITEMDEGRADE", ItemDegrade, NoteForm::Placed, kNote, RowGate::EditOrDeity},
    {"ITEMMOVE", ItemMove, NoteForm::Placed, kNote, RowGate::EditOrDeity},
    {"ITEMTEXTX", ItemTextX, NoteForm::Placed, kNote, RowGate::EditOrDeity},
    {"ITEMTEXT", ItemText, NoteForm::Placed, kNote, RowGate::EditOrDeity},
    {"LEVEL ", LevelLand, NoteForm::Placed, kNote, RowGate::EditOrDeity},
    {"ISLAND ", Island, NoteForm::Placed, kNote, RowGate::EditOrDeity},
    {"MAPITEMCLEAR", MapItemClear, NoteForm::Placed, kNote, RowGate::Edit},
    {"ITEMTRAIL", ItemTrail, NoteForm::Placed, kNote, RowGate::Edit},
    {"STREAMTRAIL", StreamTrail, NoteForm::Placed, kNote, RowGate::Edit},
    {"SURFACETRAILWIDTH", SurfaceTrailWidth, NoteForm::Placed, kNote, RowGate::Edit},
    {"SURFACETRAIL", SurfaceTrail, NoteForm::Placed, kNote, RowGate::Edit},
    {"ELEVATIONTRAIL", ElevationTrail, NoteForm::Placed, kNote, RowGate::Edit},
    {"ITEM ", MakeItem, NoteForm::Placed, kNote, RowGate::EditOrDeity},
    {"ITEMSPAWN ", ItemSpawnAdd, NoteForm::Placed, kNote, RowGate::Edit},
    {"ITEMSPAWNLIST", ItemSpawnList, NoteForm::None, {}, RowGate::Edit},
    {"ITEMSPAWNDELETE", ItemSpawnDelete, NoteForm::Placed, kNote, RowGate::Edit},
    {"ITEMSPAWN", ItemSpawnShow, NoteForm::Placed, kNote, RowGate::Edit},
    {"ITEMDATA ", ItemData, NoteForm::Placed, kNote, RowGate::EditOrDeity},
    {"RAISE", RaiseLand, NoteForm::Placed, kNote, RowGate::EditOrDeity},
    {"LOWER", LowerLand, NoteForm::Placed, kNote, RowGate::EditOrDeity},
    {"SURFACEFILL ", SurfaceFill, NoteForm::Placed, kNote, RowGate::Edit},
};

bool Super(std::int16_t slot) { return PlayerAt(slot).SuperAdmin != 0; }

}  // namespace

bool modMisc_Super_Admin_Text_Command(std::int16_t index, const std::string& text) {
  return Run_Interpreter("modMisc_Super_Admin_Text_Command", index, text, Super, kRows);
}
