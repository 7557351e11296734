/*
 * Keyword_Matches, Text_Rest and Command_Slot parse a typed command and find the caller's player
 * slot. Run_Interpreter checks the caller's right on that slot, then under Guard tries each row in
 * order. For the first row that matches and passes its gate, it charges deity karma, runs the
 * handler and writes the note.
 */
#include "commands/dispatcher/keyword_table.h"

#include "base/error_guard.h"
#include "base/errors.h"
#include "base/text.h"
#include "core/connections/client_record.h"
#include "core/log/log.h"
#include "guilds/land_rights.h"
#include "moderation/deity_karma.h"
#include "players/player_record.h"

// The first character is skipped whatever it is. "/lifex" gives "LIFE", equal to the keyword LIFE,
// while "/LIF" gives "LIF" and fails. The length check also spares an empty text the substr throw.
bool Keyword_Matches(const std::string& text, std::string_view keyword) {
  if (text.size() < 2) return false;
  return UCaseAscii(std::string_view(text).substr(1, keyword.size())) == keyword;
}

std::string Text_Rest(const std::string& text, std::size_t k) {
  if (text.size() < k) RaiseError(ErrorKind::InvalidArgument);
  return text.substr(k);
}

std::int16_t Command_Slot(std::int16_t index) {
  const std::int16_t slot = ClientAt(index).PlayerIndex;
  if (slot < 1) RaiseError(ErrorKind::SubscriptOutOfRange);
  PlayerAt(slot);
  return slot;
}

namespace {

// For Placed, prefix "@@ NOTE: ", text "/LIFE", account acct at cell 3, 4: "@@ NOTE: /LIFE :: by
// acct at (3, 4)". Short omits the cell.
void Write_Note(const KeywordRow& row, std::int16_t index, const std::string& text) {
  if (row.note == NoteForm::None) return;
  const ClientRecord& c = ClientAt(index);
  if (row.note == NoteForm::Muzzle) {
    Add_Log(std::string(row.prefix) + c.ClientName.Trimmed() + " : " + TrimBlanks(text));
    return;
  }
  std::string line = std::string(row.prefix) + text + (row.notedWithBlank ? " " : "");
  line += " :: by " + c.ClientName.Trimmed();
  if (row.note == NoteForm::Placed) {
    const PlayerRecord& p = PlayerAt(c.PlayerIndex);
    line += " at (" + std::to_string(p.Xpos) + ", " + std::to_string(p.Ypos) + ")";
  }
  Add_Log(line);
}

bool Edit_Right(std::int16_t slot) {
  const PlayerRecord& p = PlayerAt(slot);
  if (p.Deity != 0) return false;
  return p.UltraAdmin != 0 || modMisc_Super_Admin_Land(slot, p.Xpos, p.Ypos) != 0;
}

bool Gate_Passes(RowGate gate, std::int16_t slot) {
  switch (gate) {
    case RowGate::None: return true;
    case RowGate::Edit: return Edit_Right(slot);
    // EditOrDeity admits a deity that Edit_Right alone always refuses.
    case RowGate::EditOrDeity: return PlayerAt(slot).Deity != 0 || Edit_Right(slot);
  }
  return false;
}

}  // namespace

bool Run_Interpreter(const char* name, std::int16_t index, const std::string& text, bool (*hasRight)(std::int16_t slot),
                     std::span<const KeywordRow> rows) {
  if (!hasRight(Command_Slot(index))) return false;
  return Guard(name, true, [&] {
    for (const KeywordRow& row : rows) {
      if (!Keyword_Matches(text, row.keyword)) continue;
      // A failed gate only skips this row; a later row may still match.
      if (!Gate_Passes(row.gate, Command_Slot(index))) continue;
      if (row.karma > 0 && !modMisc_Deity_Karma_Use(index, row.karma)) return true;
      // A raising handler skips the note, as the cheat overflow test's log shows.
      row.run(index, text);
      Write_Note(row, index, text);
      return true;
    }
    return false;
  });
}
