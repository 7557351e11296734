/*
 * Keeps one process-wide console model and keeps option boxes of one group exclusive.
 */
#include "platform/console_model.h"

namespace platform {

void ConsoleModel::SelectOption(std::string_view name) {
  // An unknown name is created here; boxes with an empty Group share a group.
  OptionBox& chosen = OptionBoxes[std::string(name)];
  for (auto& [other, box] : OptionBoxes) {
    if (&box != &chosen && box.Group == chosen.Group) box.Value = false;
  }
  chosen.Value = true;
}

ConsoleModel& Console() {
  static ConsoleModel model;
  return model;
}

void Console_Init() { Console() = ConsoleModel{}; }

}  // namespace platform
