#include "scripts/script_compiler.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "base/text.h"
#include "core/log/log.h"
#include "core/misc/animation.h"
#include "core/misc/misc_parse.h"
#include "core/transport/send.h"
#include "items/defs/item_lookup.h"
#include "protocol/text_colors.h"
#include "scripts/event_file.h"
#include "scripts/script_expressions.h"
#include "scripts/script_keywords.h"
#include "scripts/script_names.h"
#include "scripts/script_variables.h"

namespace {

constexpr std::int16_t kEscapesOff = 0;
constexpr std::int16_t kEscapesKept = -1;

std::string Word(std::string_view line, int k, std::int16_t escapes = kEscapesOff) {
  return modMisc_Parse(line, static_cast<std::int16_t>(k), ' ', escapes);
}

bool Begins_With(const std::string& line, std::string_view keyword) {
  return UCaseAscii(std::string_view(line).substr(0, keyword.size())) == keyword;
}

bool Matches(const ScriptKeyword& k, const std::string& line) {
  if (k.form == ScriptForm::End) return UCaseAscii(line) == k.text;
  if (!Begins_With(line, k.text)) return false;
  if (k.form == ScriptForm::Let) return Word(line, 3) == "=";
  return true;
}

std::string* Field(ScriptLine& l, int n) {
  std::string* fields[] = {&l.Arg1, &l.Arg2,  &l.Arg3,  &l.Arg4,  &l.Arg5,  &l.Arg6,  &l.Arg7, &l.Arg8,
                           &l.Arg9, &l.Arg10, &l.Arg11, &l.Arg12, &l.Arg13, &l.Arg14, &l.Arg15};
  return fields[n - 1];
}

// The source arguments of a line by position (from 1), as its form reads them.
std::string Argument(const ScriptKeyword& k, const std::string& line, int position) {
  const std::string rest = line.substr(k.text.size());
  switch (k.args) {
    case ScriptArgs::List:
      return modMisc_Parse(rest, static_cast<std::int16_t>(position), ',', kEscapesOff);
    case ScriptArgs::Word2:
      return Word(line, 2);
    case ScriptArgs::Rest:
      return TrimBlanks(rest);
    case ScriptArgs::RestUpper:
      return UCaseAscii(TrimBlanks(rest));
    case ScriptArgs::None:
      break;
  }
  return {};
}

// The running world's globals while a check compiles into tables of its own:
// a script may use a global that another script declared.
const CheckedTable<ScriptGlobal>* g_world_globals = nullptr;

// What one compile gathers as it stores the script's lines. Its look-ups are
// by hash, so a long script compiles in time that grows with its length.
struct Compile_State {
  struct Jump {
    int number;  // the source line
    std::string text;
    std::int32_t opcode;
    std::string target;  // upper-cased and trimmed, as the label test compares it
  };
  // A variable a line names, for the warning when it is not declared.
  struct Use {
    int number;
    std::string text;
    std::string name;  // trimmed, as written
    bool sets;         // the line stores into it (else it reads it)
  };

  std::int16_t slot = 0;
  int number = 0;  // the source line being compiled; 0 past the last
  std::string line;
  bool begun = false;
  // No line below it is free: a compile frees none, so each line it stores
  // takes the lowest free index without a search from the start.
  std::int32_t next_free = 1;
  std::unordered_set<std::string> locals;  // the DIM names, trimmed and upper-cased
  std::unordered_set<std::string> labels;
  std::vector<Jump> jumps;
  std::vector<Use> uses;
  std::string fault;  // the operator's words for the failure raised, when it has its own

  // As modPlotEvent_Get_Variable_Index finds a name: an argument, or a DIM line of the slot.
  bool Declares(const std::string& name) const {
    return Script_Is_Argument(name) || locals.count(UCaseAscii(TrimBlanks(name))) != 0;
  }

  void Store(ScriptLine stored) {
    const std::string name = UCaseAscii(TrimBlanks(stored.Arg1));
    if (stored.Opcode == ScriptOpcode::LABEL) labels.insert(name);
    if (stored.Opcode == ScriptOpcode::GOTO || stored.Opcode == ScriptOpcode::GOSUB)
      jumps.push_back({number, stored.Text, stored.Opcode, name});
    if (stored.Opcode == ScriptOpcode::DIM) locals.insert(name);
    next_free = Store_Script_Line_From(slot, std::move(stored), next_free) + 1;
  }
};

// The DIM lines the slot holds before its compile (none for a slot a start
// takes, whose lines the start has freed), so a name declared there counts.
void Seed_Locals(Compile_State& state) {
  const std::int32_t first = state.slot <= ScriptEvents.Upper() ? ScriptEvents(state.slot).FirstLine : 0;
  for (int i = first >= 1 ? first : 1; i <= ScriptLines.Upper(); ++i) {
    const ScriptLine& l = ScriptLines(i);
    if (l.InUse != 0 && l.EventSlot == state.slot && l.Opcode == ScriptOpcode::DIM)
      state.locals.insert(UCaseAscii(TrimBlanks(l.Arg1)));
  }
}

void Require_Declared(Compile_State& state, const std::string& tested) {
  if (state.Declares(tested) || IsNumeric(tested)) return;
  const std::string name = TrimBlanks(tested);
  const std::string where = std::to_string(state.number) + " : " + state.line;
  state.fault = "line " + where + " : variable " + name + " is not declared";
  RaiseError(ErrorKind::Other, "Variable un-declared: " + name + " : Line " + where);
}

// Notes the variables the stored line names, by what its form's run makes of
// each argument.
void Note_Uses(Compile_State& state, const ScriptKeyword& k, ScriptLine& stored) {
  const auto note = [&](const std::vector<std::string>& names, bool sets) {
    for (const std::string& n : names) state.uses.push_back({state.number, stored.Text, n, sets});
  };
  if (k.form == ScriptForm::Let) {
    note({TrimBlanks(stored.Arg1)}, true);
    note(modPlotEvent_Expression_Names(stored.Arg12), false);
    return;
  }
  std::string_view fields = k.fields;
  std::string_view uses = k.uses;
  while (!fields.empty() && !uses.empty()) {
    const std::size_t fb = fields.find(' ');
    const std::size_t ub = uses.find(' ');
    std::string_view code = fields.substr(0, fb);
    const char use = uses.front();
    fields = fb == std::string_view::npos ? std::string_view() : fields.substr(fb + 1);
    uses = ub == std::string_view::npos ? std::string_view() : uses.substr(ub + 1);
    if (use == '-') continue;
    if (code.back() == 'L') code.remove_suffix(1);
    const std::string& text = *Field(stored, std::stoi(std::string(code)));
    const std::string trimmed = TrimBlanks(text);
    if (use == 'E') note(modPlotEvent_Expression_Names(text), false);
    if (use == 'T') note(modPlotEvent_Text_Names(text), false);
    if (use == 'V' && !trimmed.empty()) note({trimmed}, true);
    if (use == 'W' && trimmed.size() >= 2 && trimmed.front() == '%' && trimmed.back() == '%')
      note(modPlotEvent_Expression_Names(trimmed), false);
  }
}

// Fills the line from its form; false for GDIM, which stores no line.
bool Build_Line(const ScriptKeyword& k, const std::string& line, Compile_State& state, ScriptLine& out) {
  out.Opcode = k.opcode;
  out.Text = line;
  int position = 0;
  std::string_view fields = k.fields;
  while (!fields.empty()) {
    const std::size_t blank = fields.find(' ');
    std::string_view code = fields.substr(0, blank);
    fields = blank == std::string_view::npos ? std::string_view() : fields.substr(blank + 1);
    ++position;
    if (code == "A") {
      out.Value = modAnimation_ID(TrimBlanks(Argument(k, line, position)));
    } else if (code == "I") {
      out.Value = modItemDef_ItemID(static_cast<const std::string&>(Argument(k, line, position)));
    } else if (code.back() == 'L') {
      *Field(out, std::stoi(std::string(code.substr(0, code.size() - 1)))) =
          modMisc_Parse(line, static_cast<std::int16_t>(position), ',', kEscapesOff);
    } else {
      *Field(out, std::stoi(std::string(code))) = Argument(k, line, position);
    }
  }
  switch (k.form) {
    case ScriptForm::Gdim:
      modPlotEvent_Create_Global_Variable(Word(line, 2));
      return false;
    case ScriptForm::Dim:
      if (state.Declares(out.Arg1)) RaiseError(ErrorKind::Other, "Variable already declared: " + out.Arg1);
      break;
    case ScriptForm::Let:
      out.Arg1 = Word(line, 2);
      out.Arg12 = Word(line, 4, kEscapesKept) + Word(line, 5, kEscapesKept) + Word(line, 6, kEscapesKept);
      break;
    case ScriptForm::Label:
      out.Arg1 = UCaseAscii(TrimBlanks(line.substr(1)));
      break;
    case ScriptForm::DeclaredWord2:
      Require_Declared(state, Word(line, 2));
      break;
    case ScriptForm::DeclaredArg1:
      Require_Declared(state, Argument(k, line, 1));
      break;
    case ScriptForm::DeclaredArg2:
      Require_Declared(state, Argument(k, line, 2));
      break;
    case ScriptForm::DeclaredArg5:
      Require_Declared(state, Argument(k, line, 5));
      break;
    case ScriptForm::Amount:
      out.Value = CInt32(ParseNumber(out.Arg2));
      break;
    case ScriptForm::Plain:
    case ScriptForm::Begin:
    case ScriptForm::End:
      break;
  }
  return true;
}

void Tell(std::int16_t connection, const std::string& text) {
  if (connection > 0) Send_V_Text(connection, text, kTextOrange, 0);
}

// Compiles one trimmed statement; false when no form takes it.
bool Compile_Statement(Compile_State& state) {
  const std::string& line = state.line;
  for (const ScriptKeyword& k : Script_Keywords()) {
    if (!Matches(k, line)) continue;
    // The "%" test comes before any other test of the line.
    if (k.form == ScriptForm::Dim && Word(line, 2).find('%') != std::string::npos)
      RaiseError(ErrorKind::Other, "Variable names must NOT contain %");
    if (k.form == ScriptForm::Gdim && Word(line, 2).find('%') != std::string::npos)
      RaiseError(ErrorKind::Other, "GVariable names must NOT contain %");
    if (k.form == ScriptForm::Begin) state.begun = true;
    ScriptLine stored;
    if (!Build_Line(k, line, state, stored)) return true;
    Note_Uses(state, k, stored);
    state.Store(std::move(stored));
    return true;
  }
  return false;
}

void Note_Fault(std::string* fault, const std::string& what) {
  if (fault != nullptr && fault->empty()) *fault = what;
}

// Names each jump of the script whose label it lacks. A GOTO to nowhere fails
// the compile (the label test above has said so); a GOSUB to nowhere does
// not, but the call is passed over when it runs, so the operator hears of it
// now rather than from the log later.
void Report_Missing_Labels(const Compile_State& state, std::int16_t connection, std::string* fault) {
  for (const Compile_State::Jump& j : state.jumps) {
    std::string target = j.target;
    const bool call = j.opcode == ScriptOpcode::GOSUB;
    if (call && !target.empty() && target[0] == '@') target.erase(0, 1);  // as the call reads it
    if (state.labels.count(target) != 0) continue;
    const std::string where = "Line " + std::to_string(j.number) + " : " + j.text + " : label " + target + " not found";
    Add_Log("Warning_modPlotEvent_Compile : " + where);
    if (call) {
      Tell(connection, "Compile Warning : " + where + " (the call is passed over when it runs)");
    } else {
      Tell(connection, "Compile Error : " + where);
      Note_Fault(fault, "line " + std::to_string(j.number) + " : " + j.text + " : label " + target + " not found");
    }
  }
}

bool Known_Global(const std::string& name) {
  if (modPlotEvent_Get_Global_Variable_Index(name) != 0) return true;
  if (g_world_globals == nullptr) return false;
  const std::string key = UCaseAscii(TrimBlanks(name));
  return std::any_of(g_world_globals->begin(), g_world_globals->end(),
                     [&](const ScriptGlobal& g) { return g.InUse != 0 && g.Name == key; });
}

// Names, once each, the variables the script uses without declaring them: the
// start accepts such a script, but the line reads the name as 0 (with an error
// line in the log each time) or stores nothing into it.
void Report_Undeclared(const Compile_State& state, std::int16_t connection) {
  std::unordered_set<std::string> told;
  for (const Compile_State::Use& u : state.uses) {
    if (state.Declares(u.name) || Known_Global(u.name)) continue;
    if (!told.insert(UCaseAscii(u.name)).second) continue;
    const std::string where =
        "Line " + std::to_string(u.number) + " : " + u.text + " : variable " + u.name + " is not declared";
    Add_Log("Warning_modPlotEvent_Compile : " + where);
    Tell(connection,
         "Compile Warning : " + where + (u.sets ? " (the line stores nothing into it)" : " (the line reads it as 0)"));
  }
}

// Compiles into the slot as a start does. Fault gets the first problem that
// fails the compile, in the operator's words.
std::int16_t Compile_Into_Slot(const std::string& name, std::int16_t connection, std::int16_t slot,
                               std::string* fault) {
  std::int16_t result = -1;
  Compile_State state;
  state.slot = slot;
  try {
    const std::vector<std::string> source = Split_Source_Lines(Read_Event_File(name));
    Seed_Locals(state);
    for (const std::string& raw : source) {
      ++state.number;
      state.line = TrimBlanks(raw);
      const std::string& line = state.line;
      if (line.empty() || line[0] == ';') continue;
      if (Compile_Statement(state)) continue;
      // Every unknown line is reported, so one compile shows them all.
      const std::string number = std::to_string(state.number);
      Add_Log("Warning_modPlotEvent_Compile : Unknown line : Line " + number + " : s1= " + line);
      Tell(connection, "Compile Error : Unknown line : Line " + number + " : " + line);
      Note_Fault(fault, "line " + number + " : unknown line : " + line);
      result = 0;
    }
    state.number = 0;  // what fails from here on belongs to no one line
    if (!state.begun) {
      Note_Fault(fault, "the script has no BEGIN line");
      RaiseError(ErrorKind::Other, "BEGIN statement NOT found ");
    }
    if (modPlotEvent_Verify_Goto_Labels() == 0) {
      Add_Log("Warning_modPlotEvent_Compile : a GOTO statement references an unknown LABEL");
      Tell(connection, "Compile Error : a GOTO statement references an unknown LABEL");
      result = 0;
    }
    Report_Missing_Labels(state, connection, fault);
    Report_Undeclared(state, connection);
    ScriptLine end;
    end.Opcode = ScriptOpcode::END;
    end.Text = "<auto append> END";
    state.Store(std::move(end));
    return result;
  } catch (...) {
    const std::string line = "Error_modPlotEvent_Compile : " + CurrentErrorDescription();
    Tell(connection, line);
    Add_Log(line);
    if (!Event_Name_Allowed(name))
      Note_Fault(fault, "an event name is made of letters, digits, _ and - only : " + name);
    else if (CurrentErrorNumber() == static_cast<int>(ErrorKind::FileNotFound))
      Note_Fault(fault, "no script file " + name + ".es in the data folder");
    else if (!state.fault.empty())
      Note_Fault(fault, state.fault);
    else if (state.number > 0)
      Note_Fault(fault, "line " + std::to_string(state.number) + " : " + CurrentErrorDescription());
    else
      Note_Fault(fault, CurrentErrorDescription());
    return 0;
  }
}

// The script tables a check compiles into: while one lives, ScriptLines,
// ScriptEvents and ScriptGlobals are fresh tables of its own, and the real
// ones are back when it goes. A check thus meets every rule a start meets,
// yet takes no slot, keeps no line and creates no global of the running world.
class Check_Tables {
 public:
  Check_Tables() {
    std::swap(lines_, ScriptLines);
    std::swap(events_, ScriptEvents);
    std::swap(globals_, ScriptGlobals);
    g_world_globals = &globals_;
  }
  ~Check_Tables() {
    g_world_globals = nullptr;
    std::swap(lines_, ScriptLines);
    std::swap(events_, ScriptEvents);
    std::swap(globals_, ScriptGlobals);
  }
  Check_Tables(const Check_Tables&) = delete;
  Check_Tables& operator=(const Check_Tables&) = delete;

  static constexpr std::int16_t kSlot = 1;  // the check's one event

 private:
  CheckedTable<ScriptLine> lines_{1};
  CheckedTable<ScriptEvent> events_{1, kSlot};
  CheckedTable<ScriptGlobal> globals_{1};
};

}  // namespace

std::int16_t modPlotEvent_Compile(const std::string& name, std::int16_t connection, std::int16_t slot,
                                  std::string* fault) {
  if (slot >= 1) return Compile_Into_Slot(name, connection, slot, fault);
  const Check_Tables check;
  return Compile_Into_Slot(name, connection, Check_Tables::kSlot, fault);
}

void Store_Script_Line(std::int16_t slot, ScriptLine line) { Store_Script_Line_From(slot, std::move(line), 1); }

std::int32_t Store_Script_Line_From(std::int16_t slot, ScriptLine line, std::int32_t from) {
  int at = 0;
  for (int i = std::max(from, 1); i <= ScriptLines.Upper() && at == 0; ++i) {
    if (ScriptLines(i).InUse == 0) at = i;
  }
  if (at == 0) {
    at = ScriptLines.Upper() + 1;
    ScriptLines.Grow(100);
  }
  line.InUse = -1;
  line.EventSlot = slot;
  ScriptLines(at) = std::move(line);
  return at;
}

void modPlotEvent_Add_Line(std::int16_t slot, const std::string& text, std::int32_t opcode, const std::string& arg1,
                           std::int32_t value, const std::string& arg9, const std::string& arg10,
                           const std::string& arg11, const std::string& arg12, const std::string& arg13,
                           const std::string& arg14, const std::string& arg15, const std::string& arg2,
                           const std::string& arg3, const std::string& arg4, const std::string& arg5,
                           const std::string& arg6, const std::string& arg7, const std::string& arg8) {
  ScriptLine l;
  l.Opcode = opcode;
  l.Text = text;
  l.Arg1 = arg1;
  l.Arg2 = arg2;
  l.Arg3 = arg3;
  l.Arg4 = arg4;
  l.Arg5 = arg5;
  l.Arg6 = arg6;
  l.Arg7 = arg7;
  l.Arg8 = arg8;
  l.Value = value;
  l.Arg9 = arg9;
  l.Arg10 = arg10;
  l.Arg11 = arg11;
  l.Arg12 = arg12;
  l.Arg13 = arg13;
  l.Arg14 = arg14;
  l.Arg15 = arg15;
  Store_Script_Line(slot, std::move(l));
}

std::int16_t modPlotEvent_Verify_Goto_Labels() {
  return Guard<std::int16_t>("modPlotEvent_Verify_Goto_Labels", 0, []() -> std::int16_t {
    // Each event's labels once, so the test grows with the pool, not with
    // its square.
    const auto key = [](const ScriptLine& l) {
      return std::to_string(l.EventSlot) + ':' + UCaseAscii(TrimBlanks(l.Arg1));
    };
    std::unordered_set<std::string> labels;
    for (const ScriptLine& l : ScriptLines)
      if (l.InUse != 0 && l.Opcode == ScriptOpcode::LABEL) labels.insert(key(l));
    for (const ScriptLine& go : ScriptLines)
      if (go.InUse != 0 && go.Opcode == ScriptOpcode::GOTO && labels.count(key(go)) == 0) return 0;
    return -1;
  });
}

void modPlotEvent_Create_Global_Variable(const std::string& name) {
  Guard("modPlotEvent_Create_Global_Variable", [&] {
    const std::string key = UCaseAscii(TrimBlanks(name));
    int free = 0;
    for (int i = ScriptGlobals.Lower(); i <= ScriptGlobals.Upper(); ++i) {
      const ScriptGlobal& g = ScriptGlobals(i);
      if (g.InUse != 0 && g.Name == key) return;
      if (g.InUse == 0) free = i;
    }
    if (free == 0) {
      free = ScriptGlobals.Upper() + 1;
      ScriptGlobals.Grow(5);
    }
    ScriptGlobal& g = ScriptGlobals(free);
    g.InUse = -1;
    g.Name = key;
  });
}
