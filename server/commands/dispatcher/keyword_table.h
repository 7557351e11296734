// How every command interpreter reads a typed command: the mark ("/", "\" or
// "@") is skipped, the keyword is compared upper-cased over its own length,
// and the first row that matches in table order runs.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// True when the text after its mark begins with keyword, in any letter case.
bool Keyword_Matches(const std::string& text, std::string_view keyword);
// The text without its first k characters; a shorter text raises, so a
// keyword typed without what it needs ends in the caller's error line.
std::string Text_Rest(const std::string& text, std::size_t k);

// The log line an administrator's command leaves after it ran: the prefix,
// the text and the account, with the caller's cell when placed; a muzzle
// note is the prefix, the account, " : " and the text trimmed.
enum class NoteForm { None, Short, Placed, Muzzle };

// Rows that change the land or the items on it also ask for the edit right:
// building powers on the caller's cell (an ultra administrator always holds
// it, a deity never does). A failed gate counts as no match.
enum class RowGate { None, Edit, EditOrDeity };

struct KeywordRow {
  std::string_view keyword;
  void (*run)(std::int16_t index, const std::string& text);
  NoteForm note = NoteForm::None;
  std::string_view prefix = {};  // the note's prefix, where the row has a note
  RowGate gate = RowGate::None;
  // What a deity pays before the row runs; a refused charge ends the command
  // there, taken, with no note.
  std::int16_t karma = 0;
  // The handler reads its text with a blank appended, and the note shows the
  // text so.
  bool notedWithBlank = false;
};

// The take protocol of a rights-level interpreter: false at once without the
// right; otherwise the first matching row runs, its note is logged, and the
// text counts as taken (also when the row's work failed with its own error).
// An error of the interpreter itself is logged under name and takes the text.
bool Run_Interpreter(const char* name, std::int16_t index, const std::string& text, bool (*hasRight)(std::int16_t slot),
                     std::span<const KeywordRow> rows);

// The connection's character slot; raises while it has none.
std::int16_t Command_Slot(std::int16_t index);
