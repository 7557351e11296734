/*
 * Keeps the in-game rules in the Rules store. Listing shows each in-use record under its record
 * number, adding takes a free record, and deleting frees one by number. Adding and deleting both
 * stamp WorldState.RulesDate and broadcast the change notice. Each command runs inside Guard, so
 * an error is logged under its name.
 */
#include "moderation/rules.h"

#include <string>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "base/text.h"
#include "commands/chat/chat_guards.h"
#include "commands/dispatcher/keyword_table.h"
#include "commands/global_message.h"
#include "core/transport/send.h"
#include "platform/clock.h"
#include "players/player_record.h"
#include "players/store/player_directory.h"
#include "protocol/text_colors.h"
#include "world/world_state.h"

// The tests show the table starting at 10 records and growing by 5 when full.
MessageStore<RuleRecord> Rules("rules.dat", kRuleRecordSize, 10, 5);

namespace {

constexpr const char* kChanged = "The In Game Rules have changed. Type /rule to view them.";

// The text from position `from` (0-based) on; nothing when the line is shorter.
std::string Mid(const std::string& text, std::size_t from, std::size_t count = std::string::npos) {
  // "/RULEADD" alone has 8 characters, so Mid(text, 9) returns empty and no rule is added; substr
  // itself would throw for a position past the end.
  return from < text.size() ? text.substr(from, count) : std::string();
}

}  // namespace

void modRule_Init() {
  Guard("modRule_Init", [] { Rules.Load("modRule_Init"); });
}

void modRule_Save() {}

void modRule_Display(std::int16_t index) {
  Guard("modRule_Display", [&] {
    const bool admin = PlayerAt(Command_Slot(index)).Admin != 0;
    int shown = 0;
    for (int i = 1; i <= Rules.Upper(); ++i) {
      const RuleRecord& r = Rules.at(i);
      if (r.InUse == 0) continue;
      // The header goes only before the first rule, so an empty table gets just the total line.
      if (shown++ == 0) {
        Send_V_Text(index, "The following are the In Game Rules and supplement the User Agreement:", kTextBlack, 0);
      }
      std::string line = "    Rule #" + std::to_string(i) + " : " + r.Text.Trimmed();
      if (admin) line += "  ~~~" + PlayerDirectory.at(r.AuthorUUID).Name.Raw();
      Send_V_Text(index, line, kTextBlack, 0);
    }
    Send_V_Text(index, "Total In Game Rules: " + std::to_string(shown), kTextBlack, 0);
  });
}

void modRule_Add(std::int16_t index, const std::string& text) {
  Guard("modRule_Add", [&] {
    // Position 9 skips the prefix and command word: "/RULEADD Be kind" gives "Be kind". A text of
    // only blanks ends empty.
    const std::string rule = TrimBlanks(Strip_Control_Marks(Mid(text, 9)));
    if (rule.empty()) return;
    const std::int32_t author = PlayerAt(Command_Slot(index)).UUID;
    const int i = Rules.Take();
    RuleRecord& r = Rules.at(i);
    r.InUse = -1;
    r.AuthorUUID = author;
    r.Text.Assign(rule);
    WorldState.RulesDate = platform::Now_Serial();
    Send_V_Text(index, "Rule #" + std::to_string(i) + " added : " + rule, kTextPink, 0);
    modMisc_Send_Global_Message(kChanged, kTextPink);
  });
}

void modRule_Delete(std::int16_t index, const std::string& text) {
  Guard("modRule_Delete", [&] {
    // At most 4 characters after the command word are parsed; a non-number ends in the guard's
    // error log with nothing sent.
    const std::int16_t n = CInt16(ParseNumber(Mid(text, 9, 4)));
    if (n > Rules.Upper() || n < 1) {
      Send_V_Text(index, "Rule # out of range", kTextOrange, 0);
      return;
    }
    const FixedText& stored = Rules.at(n).Text;
    // Read before Free clears the record; Raw keeps the field's padding.
    const std::string kept = stored.NeverSet() ? std::string() : stored.Raw();
    Rules.Free(n);
    WorldState.RulesDate = platform::Now_Serial();
    Send_V_Text(index, "Rule " + std::to_string(n) + " deleted : " + kept, kTextOrange, 0);
    modMisc_Send_Global_Message(kChanged, kTextPink);
  });
}
