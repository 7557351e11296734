/*
 * Asks the question through platform::Confirm. Yes and No return at once, while NoTerminal leaves
 * the switch to log the question with the reason and how to answer yes, then returns false.
 */
#include "shell/console_confirm.h"

#include <string>

#include "core/log/log.h"
#include "platform/console_input.h"

bool Operator_Confirms(std::string_view question) {
  switch (platform::Confirm(question)) {
    case platform::ConfirmResult::Yes:
      return true;
    case platform::ConfirmResult::No:
      return false;
    case platform::ConfirmResult::NoTerminal:
      break;
  }
  Add_Log(std::string(question) +
          " Answered no: there is no terminal to ask on (start the server with --yes to answer every confirmation "
          "yes).");
  return false;
}
