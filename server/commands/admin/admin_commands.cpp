// The administrators' commands, open to super and ultra administrators too,
// whose own interpreters have had every text first.
#include "accounts/bans/ban_commands.h"
#include "accounts/bans/recent_client_commands.h"
#include "commands/dispatcher/interpreters.h"
#include "commands/dispatcher/keyword_table.h"
#include "commands/info/motd_commands.h"
#include "magic/warps.h"
#include "moderation/boot_player.h"
#include "moderation/character_grants.h"
#include "moderation/jail_commands.h"
#include "moderation/muzzles.h"
#include "moderation/player_queries.h"
#include "moderation/rules.h"
#include "players/player_record.h"
#include "players/store/character_repairs.h"

namespace {

// Note prefixes handed to the interpreter with the rows that carry them: the admin form for most
// commands, the plain form for the rule commands.
constexpr std::string_view kNote = "@ ADMIN_NOTE: ";
constexpr std::string_view kRuleNote = "@ NOTE: ";
constexpr NoteForm kPlaced = NoteForm::Placed;

// Adapters giving each command the (slot, text) shape a row holds: Recent and JailNpc ignore the
// text, both bans pass false, and the warps add Command_Slot of the slot.
void RuleAdd(std::int16_t i, const std::string& t) { modRule_Add(i, t); }
void RuleDel(std::int16_t i, const std::string& t) { modRule_Delete(i, t); }
void RecentRemove(std::int16_t i, const std::string& t) { modMisc_Recent_Client_Remove_Command(i, t); }
void Recent(std::int16_t i, const std::string&) { modMisc_Report_Recent_Client_Faults(i); }
void WarpMe(std::int16_t i, const std::string& t) { modMagic_WarpMe_Player(i, Command_Slot(i), t); }
void ImageType(std::int16_t i, const std::string& t) { modMisc_ImageType_Change(i, t); }
void Jail(std::int16_t i, const std::string& t) { modMisc_Jail(i, t); }
void MacBan(std::int16_t i, const std::string& t) { modMisc_MAC_Ban_Player(i, t, false); }
void Ban(std::int16_t i, const std::string& t) { modMisc_Ban_Player(i, t, false); }
void JailNpc(std::int16_t i, const std::string&) { modMisc_Jail_NPC(i); }
void Rename(std::int16_t i, const std::string& t) { modPlayer_Rename(i, t); }
void AdminMotd(std::int16_t i, const std::string& t) { modMisc_Admin_MOTD(i, t); }
void MuzzleGlobal(std::int16_t i, const std::string& t) { modMisc_Global_Muzzle_Player(i, t); }
void MuzzlePost(std::int16_t i, const std::string& t) { modMisc_Muzzle_Post(i, t); }
void MuzzleMail(std::int16_t i, const std::string& t) { modMisc_Muzzle_Mail(i, t); }
void Muzzle(std::int16_t i, const std::string& t) { modMisc_Muzzle_Player(i, t); }
void WarpTo(std::int16_t i, const std::string& t) { modMagic_WarpTo_Player(i, Command_Slot(i), t); }
void Warp(std::int16_t i, const std::string& t) { modMagic_Warp_Player(i, Command_Slot(i), t); }
void Whois(std::int16_t i, const std::string& t) { modMisc_Whois_Player(i, t); }
void Boot(std::int16_t i, const std::string& t) { modMisc_Boot_Player(i, t); }
void GlobalDelay(std::int16_t i, const std::string& t) { modMisc_Set_Global_Delay(i, t); }

// The longer keyword first where one begins another; JAIL and WARP need
// their blank. Without a silent-muzzle row, MUZZLE also takes MUZZLESILENT.
constexpr KeywordRow kRows[] = {
    {"RULEADD", RuleAdd, kPlaced, kRuleNote},
    {"RULEDEL", RuleDel, kPlaced, kRuleNote},
    {"RECENTCLIENTREMOVE", RecentRemove},
    {"RECENTCLIENT", Recent},
    {"WARPME ", WarpMe, kPlaced, kNote},
    {"IMAGETYPE", ImageType, kPlaced, kNote},
    {"JAIL ", Jail, kPlaced, kNote},
    {"MACBAN", MacBan, kPlaced, kNote},
    {"BAN", Ban, kPlaced, kNote},
    {"JAILNPC", JailNpc, kPlaced, kNote},
    {"RENAME", Rename, NoteForm::Short, kNote},
    {"AMOTD", AdminMotd, kPlaced, kNote},
    {"MUZZLEGLOBAL", MuzzleGlobal, kPlaced, kNote},
    {"MUZZLEPOST", MuzzlePost, kPlaced, kNote},
    {"MUZZLEMAIL", MuzzleMail, kPlaced, kNote},
    {"MUZZLE", Muzzle, kPlaced, kNote},
    {"WARPTO", WarpTo, kPlaced, kNote},
    {"WARP ", Warp},
    {"WHOIS", Whois, kPlaced, kNote},
    {"BOOT", Boot, kPlaced, kNote},
    {"GLOBALDELAY", GlobalDelay, kPlaced, kNote},
};

// A slot with any of the three admin flags nonzero may use these commands.
bool AnyAdmin(std::int16_t slot) {
  const PlayerRecord& p = PlayerAt(slot);
  return p.Admin != 0 || p.SuperAdmin != 0 || p.UltraAdmin != 0;
}

}  // namespace

// Returns whatever Run_Interpreter returns for this row table behind the AnyAdmin gate.
bool modMisc_Admin_Text_Command(std::int16_t index, const std::string& text) {
  return Run_Interpreter("modMisc_Admin_Text_Command", index, text, AnyAdmin, kRows);
}
