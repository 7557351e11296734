/*
 * Turns a script event's expression text into a 32-bit value, fills the "%" parts of a text with
 * such values, and stores them by Let. Evaluate cuts the text at the first operator of kOperators
 * that occurs. It evaluates both pieces again through the guarded modPlotEvent_Evaluate and joins
 * them with Apply. A piece without an operator is read as a number, a function, ARG0 to ARG9, TRUE
 * or FALSE, a local, then a global. Gather_Names makes the same walk but collects variable names
 * instead of values, and both walks share the g_depth count kept by DepthGuard.
 */
#include "scripts/script_expressions.h"

#include <array>
#include <cmath>
#include <string_view>
#include <utility>
#include <vector>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "base/text.h"
#include "core/log/limited_log.h"
#include "core/log/log.h"
#include "core/misc/misc_parse.h"
#include "platform/random.h"
#include "scripts/script_names.h"
#include "scripts/script_records.h"
#include "scripts/script_tags.h"
#include "scripts/script_variables.h"
#include "world/world_state.h"

namespace {

// An escaped operator ("1\+2") carries its symbol into the operand, so the
// data alone could nest operands without end; deeper than this is an error.
constexpr int kMaxDepth = 256;
int g_depth = 0;

struct DepthGuard {
  // Counting up here and down in the destructor keeps g_depth right on every way out of a frame,
  // an error raised inside it included.
  DepthGuard() { ++g_depth; }
  ~DepthGuard() { --g_depth; }
  DepthGuard(const DepthGuard&) = delete;
  DepthGuard& operator=(const DepthGuard&) = delete;
};

// The operators by priority: the first that occurs anywhere decides the cut.
constexpr std::array<char, 4> kOperators = {'+', '-', '*', '^'};

// Every other operator divides, so '^' is division; the test shows halves rounded to even (7^2
// gives 4, 5^2 gives 2) and 5^0 failing.
std::int32_t Apply(char op, std::int32_t left, std::int32_t right) {
  switch (op) {
    case '+':
      return Add32(left, right);
    case '-':
      return Sub32(left, right);
    case '*':
      return Mul32(left, right);
    default:
      return CInt32(Divide(left, right));
  }
}

// The names Function answers, for a look at an expression that runs nothing.
constexpr std::string_view kFunctions[] = {"GETFREETAG()", "GETCHATUUID()", "GETNEARESTPLAYER()",
                                           "HOUR()",       "TIMEOFDAY()",   "MONTH()",
                                           "DAY()",        "MINUTE()",      "RND()"};

// Matches the trimmed, uppercased word exactly, so "HOUR ()" is no function; returning false lets
// Evaluate try the word's other meanings.
bool Function(std::int16_t slot, const std::string& name, std::int32_t& value) {
  if (name == "GETFREETAG()") {
    // Inside a tag search the argument names no tag: a new search there
    // would never end.
    value = modPlotEvent_Tag_Search_Running() ? 0 : modPlotEvent_Get_Free_Tag(slot);
  } else if (name == "GETCHATUUID()") {
    value = ScriptEvents(slot).ChatUUID;
  } else if (name == "GETNEARESTPLAYER()") {
    value = ScriptEvents(slot).NearestPlayer;
  } else if (name == "HOUR()" || name == "TIMEOFDAY()") {
    value = WorldState.Hour;
  } else if (name == "MONTH()") {
    value = WorldState.Month;
  } else if (name == "DAY()") {
    value = WorldState.Day;
  } else if (name == "MINUTE()") {
    value = WorldState.Minute;
  } else if (name == "RND()") {
    const ScriptEvent& e = ScriptEvents(slot);
    // Sub32 fails on a range wider than 32 bits. Example: MinRnd -10, MaxRnd 10 and a draw of 0.25
    // give -10 + floor(5) = -5.
    const std::int32_t span = Sub32(e.MaxRnd, e.MinRnd);
    value = Add32(e.MinRnd, static_cast<std::int64_t>(std::floor(platform::Rnd() * span)));
  } else {
    return false;
  }
  return true;
}

std::int32_t Evaluate(std::int16_t slot, std::string text) {
  const DepthGuard depth;
  if (g_depth > kMaxDepth) RaiseError(ErrorKind::Other, "Out of stack space");
  // The number test comes before the "%" strip, so "%5%" is no number: stripped to "5" it fails
  // every lookup below and is logged.
  if (IsNumeric(text)) return CInt32(ParseNumber(text));

  // A lone "%" is both first and last character and so fails; "%X%+1" does not end in "%" and
  // keeps its marks until the "+" cut hands "%X%" down.
  if (!text.empty() && text.front() == '%' && text.back() == '%') {
    if (text.size() < 2) RaiseError(ErrorKind::InvalidArgument);
    text = text.substr(1, text.size() - 2);
  }

  // Priority, not position, picks the cut: "5*-3" splits at "-" into "5*" and "3", and "5*" gives
  // 5*0 with a log line for its empty side, so the result is -3. The test shows "1+2+3" giving 3:
  // only the first two pieces count.
  for (char op : kOperators) {
    if (text.find(op) == std::string::npos) continue;
    const std::string left = modMisc_Parse(text, 1, op, 0);
    const std::string right = modMisc_Parse(text, 2, op, 0);
    // Each operand keeps its own failure: it counts 0 and the other goes on.
    const std::int32_t a = modPlotEvent_Evaluate(slot, left);
    const std::int32_t b = modPlotEvent_Evaluate(slot, right);
    return Apply(op, a, b);
  }

  // Only the function and TRUE/FALSE checks use this word; the argument and variable lookups get
  // the text as written, so "ARG3 " with a blank is no argument.
  const std::string word = UCaseAscii(TrimBlanks(text));
  std::int32_t value = 0;
  if (Function(slot, word, value)) return value;

  if (Script_Is_Argument(text)) return ScriptEvents(slot).Args.at(static_cast<std::size_t>(text[3] - '0'));

  if (word == "TRUE") return -1;
  if (word == "FALSE") return 0;

  // A local hides a global of the same name.
  const std::int32_t local = modPlotEvent_Get_Variable_Index(slot, text);
  if (local >= 1) return ScriptLines(local).Value;
  const std::int32_t global = modPlotEvent_Get_Global_Variable_Index(text);
  if (global >= 1) return ScriptGlobals(global).Value;

  // Every leaf that nothing matched, an empty text included, counts 0.
  Add_Log_Once("SCRIPT_ERROR : Could not evaluate : " + text + " : " + ScriptEvents(slot).Name);
  return 0;
}

// Walks the expression as Evaluate does, gathering the names it would look
// up as variables instead of computing.
void Gather_Names(std::string text, std::vector<std::string>& names) {
  const DepthGuard depth;
  // At the depth limit this walk stops quietly, keeping the names found so far.
  if (g_depth > kMaxDepth || IsNumeric(text)) return;
  if (!text.empty() && text.front() == '%' && text.back() == '%') {
    if (text.size() < 2) return;
    text = text.substr(1, text.size() - 2);
  }
  for (char op : kOperators) {
    if (text.find(op) == std::string::npos) continue;
    Gather_Names(modMisc_Parse(text, 1, op, 0), names);
    Gather_Names(modMisc_Parse(text, 2, op, 0), names);
    return;
  }
  const std::string word = UCaseAscii(TrimBlanks(text));
  for (std::string_view f : kFunctions)
    if (word == f) return;
  if (Script_Is_Argument(text) || word == "TRUE" || word == "FALSE" || word.empty()) return;
  names.push_back(TrimBlanks(text));
}

}  // namespace

std::vector<std::string> modPlotEvent_Expression_Names(const std::string& text) {
  std::vector<std::string> names;
  Guard("modPlotEvent_Expression_Names", [&] { Gather_Names(text, names); });
  return names;
}

std::vector<std::string> modPlotEvent_Text_Names(const std::string& text) {
  std::vector<std::string> names;
  if (text.size() > 32767) return names;  // such a text is never replaced at all
  std::size_t open = text.find('%');
  // "%" marks pair up left to right, each search starting past the last closing mark: "%a%b%c%"
  // yields a and c, and an unmatched last "%" is ignored.
  while (open != std::string::npos) {
    const std::size_t close = text.find('%', open + 1);
    if (close == std::string::npos) break;
    for (std::string& n : modPlotEvent_Expression_Names(text.substr(open + 1, close - open - 1)))
      names.push_back(std::move(n));
    open = text.find('%', close + 1);
  }
  return names;
}

std::int32_t modPlotEvent_Evaluate(std::int16_t slot, const std::string& text) {
  return Guard<std::int32_t>("modPlotEvent_Evaluate", 0, [&] { return Evaluate(slot, text); });
}

std::string modPlotEvent_Evaluate_String(std::int16_t slot, const std::string& text) {
  return Guard<std::string>("modPlotEvent_Evaluate_String", text, [&]() -> std::string {
    // The walk counted characters in 16 bits: a longer text never got through.
    if (text.size() > 32767) RaiseError(ErrorKind::Overflow);
    std::string result;
    std::string expression;
    bool inside = false;
    // Text after an unclosed "%" is dropped: "50% off" gives "50".
    for (char c : text) {
      if (!inside) {
        if (c == '%') {
          inside = true;
          expression.clear();
        } else {
          result += c;
        }
      } else if (c != '%') {
        expression += c;
      } else {
        result += expression.empty() ? std::string("%") : std::to_string(modPlotEvent_Evaluate(slot, expression));
        inside = false;
      }
    }
    return result;
  });
}

void modPlotEvent_Let(std::int16_t slot, const std::string& name, const std::string& expression) {
  Guard("modPlotEvent_Let", [&] {
    // Each branch evaluates only once its target is known to exist, so an undeclared name runs
    // nothing, not even GETFREETAG() or RND().
    const std::int32_t local = modPlotEvent_Get_Variable_Index(slot, name);
    if (local >= 1) {
      const std::int32_t v = modPlotEvent_Evaluate(slot, expression);
      ScriptLines(local).Value = v;  // by index: the evaluation may have grown the pool
    } else if (local <= -100 && local >= -109) {
      const std::int32_t v = modPlotEvent_Evaluate(slot, expression);
      // The lookup reports ARG0 to ARG9 as -100 to -109, so -103 becomes index 3.
      ScriptEvents(slot).Args.at(static_cast<std::size_t>(-100 - local)) = v;
    } else {
      const std::int32_t global = modPlotEvent_Get_Global_Variable_Index(name);
      if (global < 1) return;
      const std::int32_t v = modPlotEvent_Evaluate(slot, expression);
      ScriptGlobals(global).Value = v;
    }
  });
}
