/*
 * Turns the argument vector into an ordered list of actions for the controls, and holds the usage
 * text. ParseCommandLine walks the arguments once and looks each name up in a fixed option table.
 * It takes a value either after "=" or from the next argument, while "--help" and "-h" only set a
 * flag and may stand anywhere. Any error throws UsageError and ends the parse, so no partly read
 * line is returned.
 */
#include "command_line.h"

#include <array>
#include <string_view>

namespace quillbind {
namespace {

// A row of the option table: the argument as typed, the control it selects and whether a value
// must come with it.
struct Option {
  std::string_view name;
  Control control;
  bool takes_value;
};

// Names are all distinct, so the row order does not change which option FindOption returns;
// --version is the one value-taking control allowed an empty value.
constexpr std::array<Option, 8> kOptions = {{
    {"--version", Control::Version, true},
    {"--out", Control::Out, true},
    {"--add", Control::Add, true},
    {"--load", Control::Load, true},
    {"--save", Control::Save, true},
    {"--auto", Control::Auto, false},
    {"--make", Control::Make, false},
    {"--list", Control::List, false},
}};

// Linear scan; nullptr for anything not in the table, including a single-dash form such as "-make"
// and a bare file name such as "a.txt".
const Option* FindOption(std::string_view name) {
  for (const Option& option : kOptions) {
    if (option.name == name) return &option;
  }
  return nullptr;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  if (args.empty()) throw UsageError("nothing to do");
  CommandLine line;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      line.help = true;
      continue;
    }
    // With no "=" eq is npos and substr(0, npos) keeps the whole argument, so "--add" and
    // "--add=x" look up the same name; for "--out=build/up" eq is 5, name "--out" and value
    // "build/up".
    const std::size_t eq = arg.find('=');
    const std::string_view name = std::string_view(arg).substr(0, eq);
    const Option* option = FindOption(name);
    if (option == nullptr) throw UsageError("unknown argument '" + arg + "'");

    // The value starts empty and stays so for the controls that take none.
    Action action{option->control, {}};
    if (!option->takes_value) {
      // Even an empty "=" as in "--make=" counts as a value and is refused.
      if (eq != std::string::npos) throw UsageError(std::string(name) + " takes no value");
    } else if (eq != std::string::npos) {
      action.value = arg.substr(eq + 1);
    } else {
      // A following option is a forgotten value, not a file name; a file
      // that really starts with "--" can still be given as --add=--name.
      if (i + 1 >= args.size() || args[i + 1].starts_with("--")) {
        throw UsageError(std::string(name) + " needs a value");
      }
      // The pre-increment consumes the value, so the loop does not read it again as an argument.
      action.value = args[++i];
    }
    // Catches an explicitly empty value such as "--out=" or a following "" argument; "--version="
    // passes with an empty value.
    if (option->takes_value && option->control != Control::Version && action.value.empty()) {
      throw UsageError(std::string(name) + " needs a value");
    }
    line.actions.push_back(std::move(action));
  }
  return line;
}

// A raw string, so the quotes and backslash in the name rules print as written.
const char* UsageText() {
  return R"(Usage: quillbind CONTROL...
Prepares the game client's update: a compressed ".zlib" copy of every listed
file and the update list MASTER2.DAT. The list starts empty and the controls
are applied one after another, in the order given.

  --version N      update version written into MASTER2.DAT (default 8)
  --out DIR        folder for the copies and MASTER2.DAT (default: the
                   current folder)
  --add FILE       list one file under its own name
  --load LIST.qbf  list every file named in a saved list, after those listed
  --save LIST.qbf  save the list
  --auto           list every file of the current folder except this
                   program, DLLs, .qbf and .zlib files, MASTER.DAT,
                   MASTER1.DAT, MASTER2.DAT, IP.TXT and empty files, then
                   make the files
  --make           write the .zlib copies and MASTER2.DAT; an empty list,
                   or one name listed for two different files, is refused
                   and the published MASTER2.DAT is left as it was
  --list           show name, size, compressed size and checksum per entry
  --help           show this text

A listed name must be a plain file name: not empty, "." or "..", and
without "/", "\", ":", double quotes or control bytes.

Exit status: 0 when every control succeeded; 1 when one failed (the error is
on standard error and the controls after it are not applied); 2 for a wrong
command line.
)";
}

}  // namespace quillbind
