#include "accounts/bans/ban_commands.h"
#include "commands/dispatcher/interpreters.h"
#include "commands/dispatcher/keyword_table.h"
#include "players/player_record.h"
#include "players/store/character_repairs.h"

namespace {

constexpr std::string_view kNote = "@@ MOD_NOTE: ";

// A moderator's bans last one day whatever the text asks.
void MacBan(std::int16_t i, const std::string& t) { modMisc_MAC_Ban_Player(i, t, true); }
void Ban(std::int16_t i, const std::string& t) { modMisc_Ban_Player(i, t, true); }
void Rename(std::int16_t i, const std::string& t) { modPlayer_Rename(i, t); }

constexpr KeywordRow kRows[] = {
    {"MACBAN", MacBan, NoteForm::Placed, kNote},
    {"BAN", Ban, NoteForm::Placed, kNote},
    {"RENAME", Rename},
};

bool Moderator(std::int16_t slot) { return PlayerAt(slot).Mod != 0; }

}  // namespace

bool modMisc_Mod_Text_Command(std::int16_t index, const std::string& text) {
  return Run_Interpreter("modMisc_Mod_Text_Command", index, text, Moderator, kRows);
}
