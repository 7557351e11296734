// The moderators' commands.
#include "accounts/bans/ban_commands.h"
#include "commands/dispatcher/interpreters.h"
#include "commands/dispatcher/keyword_table.h"
#include "moderation/jail_commands.h"
#include "moderation/muzzles.h"
#include "players/player_record.h"
#include "players/store/character_repairs.h"

namespace {

constexpr std::string_view kNote = "@@ MOD_NOTE: ";
// The muzzle rows pair this prefix, with its blank before the colon, with NoteForm::Muzzle; the
// moderators' table test shows the note as prefix, caller's name, " : " and the trimmed text, with
// no cell.
constexpr std::string_view kMuzzleNote = "@@ MOD_NOTE : ";
constexpr NoteForm kPlaced = NoteForm::Placed;
constexpr NoteForm kMuzzled = NoteForm::Muzzle;

void MuzzleSilent(std::int16_t i, const std::string& t) { modMisc_Muzzle_Silent(i, t); }
// A moderator's bans last one day whatever the text asks.
void MacBan(std::int16_t i, const std::string& t) { modMisc_MAC_Ban_Player(i, t, true); }
// Passes the same one-day flag as MacBan: in the tests a moderator's "/ban bob,30" reports a ban
// of 1 day.
void Ban(std::int16_t i, const std::string& t) { modMisc_Ban_Player(i, t, true); }
void JailNpc(std::int16_t i, const std::string&) { modMisc_Jail_NPC(i); }
void MuzzleGlobal(std::int16_t i, const std::string& t) { modMisc_Global_Muzzle_Player(i, t); }
void MuzzlePost(std::int16_t i, const std::string& t) { modMisc_Muzzle_Post(i, t); }
void MuzzleMail(std::int16_t i, const std::string& t) { modMisc_Muzzle_Mail(i, t); }
void Muzzle(std::int16_t i, const std::string& t) { modMisc_Muzzle_Player(i, t); }
void GlobalDelay(std::int16_t i, const std::string& t) { modMisc_Set_Global_Delay(i, t); }
void Rename(std::int16_t i, const std::string& t) { modPlayer_Rename(i, t); }

// Each row pairs a keyword with its handler, the form of its note and the note's prefix; RENAME's
// Short form drops the " at (x, y)" cell from the note.
constexpr KeywordRow kRows[] = {
    {"MUZZLESILENT", MuzzleSilent, kPlaced, kNote},
    {"MACBAN", MacBan, kPlaced, kNote},
    {"BAN", Ban, kPlaced, kNote},
    {"JAILNPC", JailNpc, kPlaced, kNote},
    {"MUZZLEGLOBAL", MuzzleGlobal, kMuzzled, kMuzzleNote},
    {"MUZZLEPOST", MuzzlePost, kMuzzled, kMuzzleNote},
    {"MUZZLEMAIL", MuzzleMail, kMuzzled, kMuzzleNote},
    {"MUZZLE", Muzzle, kMuzzled, kMuzzleNote},
    {"GLOBALDELAY", GlobalDelay, kPlaced, kNote},
    {"RENAME", Rename, NoteForm::Short, kNote},
};

// Only the Mod flag counts: an administrator without it is refused here, as the moderators' table
// test shows.
bool Moderator(std::int16_t slot) { return PlayerAt(slot).Mod != 0; }

}  // namespace

bool modMisc_Mod_Text_Command(std::int16_t index, const std::string& text) {
  // Run_Interpreter is given this function's name, the rights check and the rows, and its result
  // tells the caller whether the text was taken.
  return Run_Interpreter("modMisc_Mod_Text_Command", index, text, Moderator, kRows);
}
