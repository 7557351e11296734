// Event scripts run in a test: characters in the world on the in-memory
// transport, scripts written into the data folder and started into slots, and
// every log line kept whole so a test can count them.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "commands/chat/chat_test_fixture.h"
#include "console/log_box.h"
#include "core/log/log.h"
#include "scripts/event_lifecycle.h"
#include "scripts/event_scripts.h"
#include "scripts/script_records.h"
#include "world/world_state.h"

class ScriptTest : public ChatFixture {
 protected:
  void SetUp() override {
    ChatFixture::SetUp();
    modPlotEvent_Reset();
    modPlotEvent_Init();
    Kept().clear();
    SetLogBoxSink(&Keep);
  }
  void TearDown() override {
    SetLogBoxSink(&txtMessage_Append);
    modPlotEvent_Reset();
    WorldState = WorldStateRecord{};
    ChatFixture::TearDown();
  }

  // Writes "<name>.es" and starts it; the slot it took (0 when it failed).
  int Start(const std::string& name, const std::string& source) {
    folder.Write(name + ".es", source);
    std::vector<int> before = Running();
    if (modPlotEvent_Start(-1, name, 0) == 0) return 0;
    for (int s : Running())
      if (std::find(before.begin(), before.end(), s) == before.end()) return s;
    return 0;
  }

  static std::vector<int> Running() {
    std::vector<int> slots;
    for (int i = 1; i <= ScriptEvents.Upper(); ++i)
      if (ScriptEvents(i).InUse != 0) slots.push_back(i);
    return slots;
  }

  // The log lines since the last look.
  static std::vector<std::string> TakeLog() {
    std::vector<std::string> out;
    out.swap(Kept());
    return out;
  }
  // How many of the lines begin with the text.
  static int Count(const std::vector<std::string>& lines, std::string_view start) {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                          [&](const std::string& l) { return l.rfind(start, 0) == 0; }));
  }

 private:
  static std::vector<std::string>& Kept() {
    static std::vector<std::string> lines;
    return lines;
  }
  static void Keep(std::string_view line) {
    Kept().emplace_back(line);
    txtMessage_Append(line);
  }
};
