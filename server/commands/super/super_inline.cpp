#include "commands/super/super_inline.h"

#include "base/errors.h"
#include "base/numbers.h"
#include "base/text.h"
#include "commands/global_message.h"
#include "commands/soccer_notice.h"
#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "items/item_pool.h"
#include "items/map/map_items.h"
#include "monsters/monster_defs.h"
#include "npcs/npc_admin_commands.h"
#include "players/player_record.h"
#include "players/skills/skill_defs.h"
#include "protocol/text_colors.h"
#include "world/admin/command_text.h"
#include "world/terrain/background_tiles.h"
#include "world/view/view_window.h"
#include "world/water/stream_walks.h"
#include "world/water/streams.h"
#include "world/world_maps.h"

namespace {

// The widest square a surface trail paints: a super administrator's is held
// to 5 cells; an ultra administrator's to 50, as his other land tools are,
// since the square is painted on every step he takes.
constexpr std::int16_t kSuperTrailWidth = 5;
constexpr std::int16_t kUltraTrailWidth = 50;
// What the water commands move when they are given no amount, or 0.
constexpr std::int16_t kWaterStep = 5;

PlayerRecord& Caller(std::int16_t index) { return PlayerAt(Admin_Slot(index)); }

void Reply(std::int16_t index, const std::string& text, std::int32_t colour = kTextOrange) {
  Send_V_Text(index, text, colour, 0);
}

// A water layer holds 0..255 in a cell; anything else is refused before it is stored.
std::uint8_t Water_Level(int value) {
  if (value < 0 || value > 255) RaiseError(ErrorKind::Overflow);
  return static_cast<std::uint8_t>(value);
}

// The amount after the keyword: none (the text no longer than the keyword)
// or 0 give the usual step; a blank followed by nothing is no number.
std::int16_t Water_Amount(const std::string& text) {
  constexpr std::size_t kKeyword = 9;  // the mark and ADDWATER or DELWATER
  std::int16_t amount = 0;
  if (text.size() > kKeyword) amount = Text_Int16(After_Text(text, kKeyword + 1));
  return amount == 0 ? kWaterStep : amount;
}

void Water_Changed(std::int16_t index, const PlayerRecord& p, const char* reply) {
  modWorld_Update_Background(p.Xpos, p.Ypos, p.Zpos);
  Reply(index, reply);
  modWorld_Send_Update(0, 0, 0, -1);
}

// The switch flips between 0 and -1 and everyone in the world hears its new state.
void Toggle_Switch(std::int16_t& flag, const std::string& command) {
  flag = static_cast<std::int16_t>(~flag);
  modMisc_Send_Global_Message(command + (flag != 0 ? " has been disabled" : " has been enabled"), kTextOrange);
}

}  // namespace

void Super_Skill_ID(std::int16_t index, const std::string& text) {
  std::string name = TrimBlanks(After_Text(text, 9));
  Reply(index, "Skill ID = " + std::to_string(modPlayer_SkillID(name)));
}

void Super_Monster_ID(std::int16_t index, const std::string& text) {
  Reply(index, "MonsterID= " + std::to_string(modMonster_MonsterID(After_Text(text, 11))));
}

void Super_Water(std::int16_t index, const std::string&) {
  const PlayerRecord& p = Caller(index);
  Reply(index, "Water: " + std::to_string(SurfaceWater.at(p.Xpos, p.Ypos)), kTextPaleBlue);
}

// Without SIMRULES at start-up the ground and air water layers are a single
// placeholder cell: there is nothing to read, and the caller is told why.
void Super_Ground_Water(std::int16_t index, const std::string&) {
  const PlayerRecord& p = Caller(index);
  if (!Sim_Layers_In_Use()) return Reply(index, kNoGroundWaterLayer, kTextPaleBlue);
  Reply(index, "GroundWater: " + std::to_string(GroundWater_Map.at(p.Xpos, p.Ypos)), kTextPaleBlue);
}

// The sector is the nearest whole number of twenties, halves to even: x 30 is sector 2, x 10 sector 0.
void Super_Air_Water(std::int16_t index, const std::string&) {
  const PlayerRecord& p = Caller(index);
  if (!Sim_Layers_In_Use()) return Reply(index, kNoAirWaterLayer, kTextPaleBlue);
  const int sx = static_cast<int>(RoundHalfEven(p.Xpos / 20.0));
  const int sy = static_cast<int>(RoundHalfEven(p.Ypos / 20.0));
  Reply(index, "AirWater: " + std::to_string(AirWater_Map.at(sx, sy)), kTextPaleBlue);
}

void Super_Grass(std::int16_t index, const std::string&) {
  const PlayerRecord& p = Caller(index);
  Reply(index, "Grass_Map()= " + std::to_string(Grass_Map.at(p.Xpos, p.Ypos, p.Zpos)));
}

void Super_Item_Data(std::int16_t index, const std::string&) {
  const PlayerRecord& p = Caller(index);
  const std::int32_t i = MapItems.at(p.Xpos, p.Ypos, p.Zpos);
  if (i == 0) {
    Reply(index, "You must be on an item.");
    return;
  }
  const ItemRecord& item = Items.at(i);
  const long long data[] = {item.Data1, item.Data2, item.Data3, item.Data4, item.Data5,
                            item.Data6, item.Data7, item.Data8, item.Data9};
  std::string line = "Item info currently is";
  for (int n = 0; n < 9; ++n) {
    line += " data" + std::to_string(n + 1) + "=" + std::to_string(data[n]);
  }
  Reply(index, line);
  Reply(index, "OwnerDegradeCount=" + std::to_string(item.OwnerDegradeCount));
}

// The surface is raised first: when the ground water then cannot take the
// amount, the surface keeps its new depth and the error line ends the command.
void Super_Add_Water(std::int16_t index, const std::string& text) {
  const std::int16_t amount = Water_Amount(text);
  const PlayerRecord& p = Caller(index);
  std::uint8_t& surface = SurfaceWater.at(p.Xpos, p.Ypos);
  surface = Water_Level(surface + amount);
  std::uint8_t& ground = GroundWater_Map.at(p.Xpos, p.Ypos);
  ground = Water_Level(ground + amount);
  Water_Changed(index, p, "Water added.");
}

void Super_Del_Water(std::int16_t index, const std::string& text) {
  const std::int16_t amount = Water_Amount(text);
  const PlayerRecord& p = Caller(index);
  std::uint8_t& surface = SurfaceWater.at(p.Xpos, p.Ypos);
  surface = surface < amount ? std::uint8_t{0} : Water_Level(surface - amount);
  Water_Changed(index, p, "Water deleted.");
}

void Super_Post_Delay(std::int16_t index, const std::string& text) {
  Settings.POSTDELAY = Text_Int16(After_Text(text, 11));
  Reply(index, "PostDelay = " + std::to_string(Settings.POSTDELAY) + " (negative disables it)");
}

void Super_Disable_Tell(std::int16_t, const std::string&) { Toggle_Switch(Settings.DISABLETELL, "/TELL"); }
void Super_Disable_Post(std::int16_t, const std::string&) { Toggle_Switch(Settings.DISABLEPOST, "/POST"); }
void Super_Disable_Mail(std::int16_t, const std::string&) { Toggle_Switch(Settings.DISABLEMAIL, "/MAIL"); }

void Super_Stream_Trail(std::int16_t index, const std::string&) {
  PlayerRecord& p = Caller(index);
  p.StreamTrail = static_cast<std::int16_t>(~p.StreamTrail);
  Reply(index, std::string("Stream Trail = ").append(p.StreamTrail != 0 ? "True" : "False"));
  if (p.StreamTrail != 0) modWorld_Add_Stream(p.Xpos, p.Ypos, -1);
}

// Smaller and negative widths are stored as typed.
void Super_Surface_Trail_Width(std::int16_t index, const std::string& text) {
  PlayerRecord& p = Caller(index);
  p.SurfaceTrailWidth = Text_Int16(After_Text(text, 19));
  const std::int16_t widest = p.UltraAdmin != 0 ? kUltraTrailWidth : kSuperTrailWidth;
  if (p.SurfaceTrailWidth > widest) p.SurfaceTrailWidth = widest;
  Reply(index, "Surface Trail Width = " + std::to_string(p.SurfaceTrailWidth));
}

void Super_Soccer(std::int16_t index, const std::string& text) {
  const PlayerRecord& p = Caller(index);
  modMisc_Send_Soccer_Msg(p.Xpos, p.Ypos, p.Zpos,
                          p.Name.Trimmed() + " Soccer message: " + TrimBlanks(After_Text(text, 8)));
}

// The caller hears the confirmation whether or not a monster followed him.
void Super_Monster_Shop(std::int16_t index, const std::string&) {
  modMonster_Set_Shop(index, 1);
  Reply(index, "Shop set.");
}
void Super_Monster_Sleep(std::int16_t index, const std::string&) {
  modMonster_Set_Shop(index, 2);
  Reply(index, "Sleep set.");
}
void Super_Monster_Eat(std::int16_t index, const std::string&) {
  modMonster_Set_Shop(index, 3);
  Reply(index, "Eat set.");
}

void Super_Stream_Add(std::int16_t index, const std::string&) {
  const PlayerRecord& p = Caller(index);
  modWorld_Add_Stream(p.Xpos, p.Ypos, -1);
}

void Super_Stream_Del(std::int16_t index, const std::string&) {
  const PlayerRecord& p = Caller(index);
  modWorld_Stream_Delete(p.Xpos, p.Ypos, -1);
}

// Without a direction the stream sets out in one drawn at random.
void Super_Stream_Create(std::int16_t index, const std::string& text) {
  constexpr std::size_t kKeyword = 14;  // the mark, STREAMCREATE and its blank
  std::int16_t direction = text.size() <= kKeyword ? std::int16_t{0} : Text_Int16(After_Text(text, kKeyword));
  const std::int16_t slot = Admin_Slot(index);
  const PlayerRecord& p = PlayerAt(slot);
  modWorld_Create_Full_Stream(p.Xpos, p.Ypos, direction, slot);
}

void Super_Stream_Fill(std::int16_t index, const std::string&) {
  const std::int16_t slot = Admin_Slot(index);
  const PlayerRecord& p = PlayerAt(slot);
  modWorld_Stream_Fill(p.Xpos, p.Ypos, modWorld_Elevation(p.Xpos, p.Ypos), 0, slot);
  modWorld_Send_Update(0, 0, 0, -1);
}

void Super_Stream_Destroy(std::int16_t index, const std::string&) {
  const std::int16_t slot = Admin_Slot(index);
  const PlayerRecord& p = PlayerAt(slot);
  modWorld_Destroy_Full_Stream(p.Xpos, p.Ypos, 0, slot);
  modWorld_Send_Update(0, 0, 0, -1);
}
