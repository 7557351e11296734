// The operator console without a window: the state of its controls, which
// game code reads and sets as it did the window's. Controls are found by
// their names ("chkShowTimer", "lblHighPPS", "lstName", ...); a control is
// made, empty and unticked, on its first use.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct CheckBox {
  std::string Caption;
  bool Value = false;
  bool Enabled = true;
};

// Option boxes of one Group are exclusive; pick one with SelectOption.
struct OptionBox {
  std::string Caption;
  std::string Group;
  bool Value = false;
  bool Enabled = true;
};

struct Label {
  std::string Caption;
};

struct TextBox {
  std::string Text;
};

struct ListBox {
  std::vector<std::string> Items;
  int ListIndex = -1;  // the selected line, -1 for none

  void Clear() {
    Items.clear();
    ListIndex = -1;
  }
  void AddItem(std::string item) { Items.push_back(std::move(item)); }
};

struct StatusBar {
  std::string SimpleText;
  std::vector<std::string> Panels;
};

template <class Control>
using ControlMap = std::map<std::string, Control, std::less<>>;

struct ConsoleModel {
  std::string Caption;     // the window title
  std::string txtMessage;  // the log box
  StatusBar StatusBar1;
  ControlMap<CheckBox> CheckBoxes;
  ControlMap<OptionBox> OptionBoxes;
  ControlMap<Label> Labels;
  ControlMap<TextBox> TextBoxes;
  ControlMap<ListBox> ListBoxes;
  // Messages the window would have put up in a box for the operator to close;
  // here they wait in this list (and in the log) and nothing stops.
  std::vector<std::string> Alerts;

  // Ticks the named option box and clears the others of its group.
  void SelectOption(std::string_view name);
};

ConsoleModel& Console();
// Fresh start: every control gone, every text empty.
void Console_Init();

}  // namespace platform
