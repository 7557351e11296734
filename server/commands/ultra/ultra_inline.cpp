/*
 * Carries out the ultra commands that the interpreter handles itself. Each one reads the caller's
 * record or the typed text, changes a global, and usually answers the caller with a coloured text.
 * The globals are the calendar, a setting, the war and jail points, the caller's own flags, the
 * end and reload requests, the client list and the streams. The caller's record is reached through
 * Admin_Slot, and every position taken comes from that record. Calendar changes are sent to
 * everyone and then update the clock. A text field that is not a number raises out of the handler
 * before the later steps run.
 */
#include "commands/ultra/ultra_inline.h"

#include "accounts/store/client_index.h"
#include "console/clock_label.h"
#include "core/connections/client_record.h"
#include "core/log/log.h"
#include "core/misc/misc_parse.h"
#include "core/server_state.h"
#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "items/item_pool.h"
#include "items/map/map_items.h"
#include "moderation/jail.h"
#include "players/player_record.h"
#include "protocol/text_colors.h"
#include "world/admin/command_text.h"
#include "world/view/view_window.h"
#include "world/water/lakes.h"
#include "world/water/streams.h"
#include "world/world_state.h"
#include "world/world_state_send.h"

namespace {

// The year is capped at this value; for example, a typed 450 is stored as 200.
constexpr std::int16_t kLastYear = 200;
// This target passed to the world-state send reaches every connection, as the calendar test sees
// on connections 1 and 2.
constexpr std::int16_t kEveryoneInTheWorld = -99;

// The record is reached through Admin_Slot, not indexed by the connection directly.
PlayerRecord& Caller(std::int16_t index) { return PlayerAt(Admin_Slot(index)); }

void Reply(std::int16_t index, const std::string& text, std::int32_t colour = kTextOrange) {
  Send_V_Text(index, text, colour, 0);
}

// Any non-zero flag reads as True; toggling with ~ turns 0 into -1 and -1 back into 0.
const char* Truth(std::int16_t flag) { return flag != 0 ? "True" : "False"; }

// The fixed note of the account as stored: all 20 characters, blanks and all.
void Fixed_Note(std::int16_t index, const std::string& text) { Add_Log(text + ClientAt(index).ClientName.Raw()); }

// The state goes out before the clock is updated, and both happen after all the fields have been
// stored.
void Calendar_Changed() {
  modWorld_Send_World_State(kEveryoneInTheWorld);
  Update_Clock();
}

}  // namespace

// Each field is stored as soon as it is read: a missing month leaves the new
// year in place and sends nothing.
void Ultra_Date(std::int16_t, const std::string& text) {
  // The text after the five-character "/DATE" is split on commas. For example, "450,3,12" becomes
  // year 200 (after the cap), month 3 and day 12.
  const std::string rest = After_Text(text, 5);
  WorldState.Year = Text_Int16(modMisc_Parse(rest, 1, ',', 0));
  if (WorldState.Year > kLastYear) WorldState.Year = kLastYear;
  WorldState.Month = Text_Int16(modMisc_Parse(rest, 2, ',', 0));
  WorldState.Day = Text_Int16(modMisc_Parse(rest, 3, ',', 0));
  Calendar_Changed();
}

void Ultra_Hour(std::int16_t, const std::string&) {
  // The hour wraps from 23 to 0, and the day is left unchanged.
  WorldState.Hour = static_cast<std::int16_t>(WorldState.Hour + 1);
  if (WorldState.Hour >= 24) WorldState.Hour = 0;
  Calendar_Changed();
}

void Ultra_Item_Growth(std::int16_t index, const std::string&) {
  const PlayerRecord& p = Caller(index);
  // A cell value of 0 means no item lies there, and then nothing is said.
  const std::int32_t item = MapItems.at(p.Xpos, p.Ypos, p.Zpos);
  if (item != 0) Reply(index, "ItemGrowth= " + std::to_string(Items.at(item).ItemGrowth));
}

// The value lives in memory only: the next settings read takes world.ini's again.
void Ultra_Speed_Up_Growth(std::int16_t index, const std::string& text) {
  // Only text longer than the 14-character "/SPEEDUPGROWTH" sets the value; the bare keyword just
  // reports it.
  if (text.size() > 14) Settings.SPEEDUPGROWTH = Text_Int16(After_Text(text, 15));
  Reply(index, "SpeedUpGrowth= " + std::to_string(Settings.SPEEDUPGROWTH));
}

void Ultra_War_Spot_LS(std::int16_t index, const std::string&) {
  const PlayerRecord& p = Caller(index);
  WorldState.WarResX = p.Xpos;
  WorldState.WarResY = p.Ypos;
  WorldState.WarResZ = p.Zpos;
  Reply(index, "War resurrect spot set.", kTextPaleGreen);
}

void Ultra_War_Spot(std::int16_t index, const std::string&) {
  const PlayerRecord& p = Caller(index);
  WorldState.WarSpotX = p.Xpos;
  WorldState.WarSpotY = p.Ypos;
  WorldState.WarSpotZ = p.Zpos;
  Reply(index, "War spot set.", kTextPaleGreen);
}

void Ultra_Jail_Set(std::int16_t index, const std::string&) {
  const PlayerRecord& p = Caller(index);
  JailRecord.JailX = p.Xpos;
  JailRecord.JailY = p.Ypos;
  JailRecord.JailZ = p.Zpos;
  Reply(index, "Jail set.");
}

void Ultra_Lake_Fill(std::int16_t index, const std::string&) {
  const PlayerRecord& p = Caller(index);
  modWorld_Clear_Lake();
  modWorld_Lake_Fill(p.Xpos, p.Ypos, modWorld_Elevation(p.Xpos, p.Ypos));
  modWorld_Send_Update(0, 0, 0, -1);
}

void Ultra_God_Mode(std::int16_t index, const std::string&) {
  PlayerRecord& p = Caller(index);
  // Bitwise not flips 0 and -1. A stored 1 would become -2 and still read as True.
  p.GodMode = static_cast<std::int16_t>(~p.GodMode);
  Reply(index, std::string("Godmode = ") + Truth(p.GodMode));
}

void Ultra_Non_Player(std::int16_t index, const std::string&) {
  PlayerRecord& p = Caller(index);
  p.pType = static_cast<std::int16_t>(~p.pType);
  Reply(index, std::string("NON-Player= ") + Truth(p.pType));
}

// Only asked here: the four-second timer stops the server as the console's close does.
void Ultra_Shutdown(std::int16_t index, const std::string&) {
  // The note is written before the flag is raised.
  Fixed_Note(index, "/SHUTDOWN from ");
  flgEndProgram = -1;
}

// A later request before the timer has served this one takes its place.
void Ultra_Reload(std::int16_t index, const std::string&) {
  ReloadSettingsRequest = index;
  Reply(index, "Reload Settings...");
}

void Ultra_Init_Client_List(std::int16_t index, const std::string&) {
  // The note follows the reply, so it is the last log line of this command.
  modMisc_Init_ClientList(-1);
  Reply(index, "Client list inited.");
  Fixed_Note(index, "@@@ Note: /initclientlist from ");
}

void Ultra_Stream_Delete_All(std::int16_t index, const std::string&) {
  // The note is written before any stream is deleted.
  Fixed_Note(index, "/STREAMDELETEALL from ");
  modWorld_Stream_Delete_All();
  Reply(index, "All Streams Deleted!");
}
