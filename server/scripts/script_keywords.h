// The line forms of the script language, in the order they are tried: the
// first form whose text begins the line (upper-cased) takes it.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

// How a form takes its arguments from the trimmed line.
enum class ScriptArgs : std::uint8_t {
  None,       // nothing after the keyword is read
  List,       // the text after the keyword split at unescaped commas
  Word2,      // the second blank-separated word of the line
  Rest,       // the text after the keyword, trimmed
  RestUpper,  // the same, upper-cased
};

// What a form does beyond storing its arguments.
enum class ScriptForm : std::uint8_t {
  Plain,
  Dim,            // declares a local variable
  Gdim,           // declares a global variable; stores no line
  Let,            // matches only with "=" as third word
  Begin,          // marks the script as having a BEGIN
  End,            // the whole line is the keyword
  Label,          // ":" and the name after it
  DeclaredWord2,  // the second word must be declared or a number
  DeclaredArg1,   // argument 1 must be, named by the second word
  DeclaredArg2,   // argument 2 must be, named by the second word
  DeclaredArg5,   // argument 5 must be, named by the sixth word
  Amount,         // argument 2 is also a number into Value
};

struct ScriptKeyword {
  std::string_view text;  // keyword as matched, with its trailing blank where it takes one
  std::int32_t opcode;    // 0 for GDIM, which stores no line
  ScriptArgs args;
  // The field each argument goes to, by source position, blank-separated:
  // "1" to "15" the argument fields, "A" an animation name into Value, "I" an
  // item name into Value; a trailing "L" takes the argument from the whole
  // line's comma fields.
  std::string_view fields;
  // What the run makes of each argument, by source position as in fields:
  // "E" an expression, "V" a variable it sets, "T" a text whose %expressions%
  // it replaces, "W" a name unless written as one %expression%, "-" none of
  // these. The compile warns of a variable these name that is not declared.
  std::string_view uses;
  ScriptForm form = ScriptForm::Plain;
};

std::span<const ScriptKeyword> Script_Keywords();
