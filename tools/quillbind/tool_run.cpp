/*
 * Runs one command line: parses the arguments, prints help, or applies each action in order to a
 * ToolWindow built from the environment. The first action that throws ends the run; it prints one
 * error line, and the remaining actions are skipped. Usage errors, action failures and a failed
 * output stream each lead to their own exit code.
 */
#include "tool_run.h"

#include <exception>

#include "command_line.h"
#include "tool_error.h"
#include "tool_texts.h"
#include "tool_window.h"

namespace quillbind {
namespace {

void Apply(ToolWindow& window, const Action& action) {
  switch (action.control) {
    // The version is stored as given; MakeFiles is the one that checks it.
    case Control::Version: window.txtVersion = action.value; break;
    case Control::Out: window.SetOutFolder(action.value); break;
    case Control::Add: window.AddFileClick(action.value); break;
    case Control::Load: window.LoadListClick(action.value); break;
    case Control::Save: window.SaveListClick(action.value); break;
    case Control::Auto: window.AutoClick(); break;
    case Control::Make: window.MakeClick(); break;
    case Control::List: window.ShowList(); break;
  }
}

// The error line of a failed control. List documents and "Auto" show what
// the window's message boxes showed; the others name the button.
std::string ErrorLine(Control control, const ToolError& error) {
  switch (control) {
    case Control::Load:
    case Control::Save: return error.NumberedText();
    // Auto uses its fixed prefix and the description without the error number.
    case Control::Auto: return std::string(kAutoErrorPrefix) + error.what();
    case Control::Add: return "Add file: " + error.NumberedText();
    case Control::Make: return "Make files: " + error.NumberedText();
    default: return error.NumberedText();
  }
}

}  // namespace

int RunQuillbind(const std::vector<std::string>& args, const ToolEnvironment& env,
                 std::ostream& out, std::ostream& err) {
  CommandLine line;
  try {
    line = ParseCommandLine(args);
  } catch (const UsageError& e) {
    err << "quillbind: " << e.what() << "\nTry 'quillbind --help'.\n";
    return kExitUsage;
  }
  if (line.help) {
    out << UsageText();
    return kExitOk;
  }

  ToolWindow window(env.folder, env.program_name, env.threads, out);
  for (const Action& action : line.actions) {
    try {
      Apply(window, action);
    } catch (const ToolError& e) {
      err << ErrorLine(action.control, e) << '\n';
      return kExitFailed;
    } catch (const std::exception& e) {
      // Any other exception is wrapped with None, so its line shows only the text, after the
      // control's prefix.
      err << ErrorLine(action.control, ToolError(ErrorNumber::None, e.what())) << '\n';
      return kExitFailed;
    }
  }
  out.flush();
  // Even when every action succeeded, a failed output stream still gives a failed exit.
  return out ? kExitOk : kExitFailed;
}

}  // namespace quillbind
