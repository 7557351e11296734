#include "accounts/bans/ban_commands.h"
#include "accounts/bans/recent_client_commands.h"
#include "commands/dispatcher/interpreters.h"
#include "commands/dispatcher/keyword_table.h"
#include "magic/warps.h"
#include "moderation/rules.h"
#include "players/player_record.h"
#include "players/store/character_repairs.h"

namespace {

constexpr std::string_view kNote = "@ ADMIN_NOTE: ";

void RecentRemove(std::int16_t i, const std::string& t) { modMisc_Recent_Client_Remove_Command(i, t); }
void Recent(std::int16_t i, const std::string&) { modMisc_Report_Recent_Client_Faults(i); }
void MacBan(std::int16_t i, const std::string& t) { modMisc_MAC_Ban_Player(i, t, false); }
void Ban(std::int16_t i, const std::string& t) { modMisc_Ban_Player(i, t, false); }
void Rename(std::int16_t i, const std::string& t) { modPlayer_Rename(i, t); }
void WarpMe(std::int16_t i, const std::string& t) { modMagic_WarpMe_Player(i, Command_Slot(i), t); }
void WarpTo(std::int16_t i, const std::string& t) { modMagic_WarpTo_Player(i, Command_Slot(i), t); }
void RuleAdd(std::int16_t i, const std::string& t) { modRule_Add(i, t); }
void RuleDel(std::int16_t i, const std::string& t) { modRule_Delete(i, t); }
void Warp(std::int16_t i, const std::string& t) { modMagic_Warp_Player(i, Command_Slot(i), t); }

// MACBAN before BAN, RECENTCLIENTREMOVE before RECENTCLIENT, WARPTO before
// WARP: the longer keyword first.
constexpr KeywordRow kRows[] = {
    {"RECENTCLIENTREMOVE", RecentRemove},
    {"RECENTCLIENT", Recent},
    {"WARPME ", WarpMe, NoteForm::Placed, kNote},
    {"MACBAN", MacBan, NoteForm::Placed, kNote},
    {"BAN", Ban, NoteForm::Placed, kNote},
    {"RENAME", Rename},
    {"WARPTO", WarpTo, NoteForm::Placed, kNote},
    {"WARP ", Warp},
    {"RULEADD", RuleAdd},
    {"RULEDEL", RuleDel},
};

bool AnyAdmin(std::int16_t slot) {
  const PlayerRecord& p = PlayerAt(slot);
  return p.Admin != 0 || p.SuperAdmin != 0 || p.UltraAdmin != 0;
}

}  // namespace

bool modMisc_Admin_Text_Command(std::int16_t index, const std::string& text) {
  return Run_Interpreter("modMisc_Admin_Text_Command", index, text, AnyAdmin, kRows);
}
