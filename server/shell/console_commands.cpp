/*
 * Implements the operator's console buttons and registers each one as a named command on standard
 * input. Save and stop/start are put off with After_World_Tick while a world tick is under way,
 * and load and create are always queued through it. Each body runs inside GuardWith, so a failure
 * yields its "Error" line. The Stop/Start state lives in the cmdWorld label's caption, which both
 * the button and the stop and start commands read. The clock buttons change WorldState directly,
 * then send the state and print the new date.
 */
#include "shell/console_commands.h"

#include <optional>
#include <string>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "base/text.h"
#include "commands/global_message.h"
#include "console/server_text.h"
#include "console/world_map.h"
#include "core/connections/connection_queries.h"
#include "core/log/log.h"
#include "core/server_state.h"
#include "core/settings/settings.h"
#include "modes/conquest.h"
#include "platform/console_input.h"
#include "platform/console_model.h"
#include "platform/timers.h"
#include "protocol/text_colors.h"
#include "shell/console_confirm.h"
#include "shell/game_clock.h"
#include "shell/server_timers.h"
#include "shell/settings_reload.h"
#include "shell/shutdown.h"
#include "shell/startup.h"
#include "shell/store_savers.h"
#include "world/content.h"
#include "world/stores/backup.h"
#include "world/stores/world_save.h"
#include "world/terrain/world_create.h"
#include "world/view/presence.h"
#include "world/view/view_window.h"
#include "world/tick_hand_back.h"
#include "world/world_state.h"
#include "world/world_state_send.h"

namespace {

std::string Line(const char* text) { return text; }

// The caption doubles as the world's Stop/Start switch; an empty caption is first set to Stop,
// which treats the world as running.
std::string& WorldButtonCaption() {
  platform::Label& l = platform::Console().Labels["cmdWorld"];
  if (l.Caption.empty()) l.Caption = "Stop";
  return l.Caption;
}

// The new state is sent and the clock updated before the date is printed. A minute below 10 gets a
// leading zero, so 5 prints as :05.
void After_Clock_Change(const char* command) {
  modWorld_Send_World_State(-99);
  Update_Clock();
  const WorldStateRecord& w = WorldState;
  const std::string minute = (w.Minute < 10 ? "0" : "") + std::to_string(w.Minute);
  platform::ConsolePrint(std::string(command) + ": the game clock now reads " + std::to_string(w.Month) + "/" +
                         std::to_string(w.Day) + "/" + std::to_string(w.Year) + " " + std::to_string(w.Hour) + ":" +
                         minute);
}

// A caption of several lines (the clock label's end in CR LF) printed as
// lines of the console's own kind.
void Print_Lines(const std::string& text) {
  for (const std::string_view line : SplitTextLines(text)) platform::ConsolePrint(std::string(line));
}

void Create_World_Now();

}  // namespace

void cmdSave_Click() {
  // After_World_Tick calls this function again once the tick ends, so the check is repeated then.
  if (Tick_Under_Way()) {
    After_World_Tick(cmdSave_Click, "The world tick is running: the save starts when it ends.");
    return;
  }
  GuardWith([](const std::string&) { return Line("Error: cmdSave_Click"); }, [] {
    // What the hourly save saves, written on a worker: the players are not
    // held up while the disk works.
    Save_All_Stores(true);
  });
}

void cmdLoad_Click() {
  GuardWith([](const std::string&) { return Line("Error: cmdLoad_Click"); }, [] {
    if (!Operator_Confirms("Re-Load world?")) return;
    After_World_Tick(Load_Last_Save, "The world tick is running: the load starts when it ends.");
  });
}

void cmdCreateWorld_Click() {
  GuardWith([](const std::string&) { return Line("Error: cmdCreateWorld_Click"); }, [] {
    if (!Operator_Confirms("Re-create world?")) {
      // The seed of "create SEED" was meant for this world only: a round
      // that comes by itself later must not take it.
      Set_Creation_Seed(std::nullopt);
      return;
    }
    // The creation itself is queued until after the tick, just as the load is.
    After_World_Tick(Create_World_Now, "The world tick is running: the new world is made when it ends.");
  });
}

namespace {

void Create_World_Now() {
  GuardWith([](const std::string&) { return Line("Error: cmdCreateWorld_Click"); }, [] {
    modMisc_Send_Global_Message("Recreating world...", kTextOrange);
    const auto slots = In_World_Player_Slots();
    // Characters are taken out of the old world before it is rebuilt, and the same slot list puts
    // them back into the new one. A conquest setting starts a new game in place of a plain
    // creation.
    for (std::int16_t slot : slots) modWorld_Remove_Player(slot);
    if (Settings.CONQUEST) modConquest_New_Game();
    else modWorld_Create_World(0);
    // On the disk, committed, before anyone is put into it, as the start-up
    // saves the world it makes: the stores still hold the old world, which a
    // crash before the next save would bring back under the characters who
    // play in this one.
    Save_All_Stores();
    for (std::int16_t slot : slots) modWorld_Add_Player(slot);
    // Only after the save are clients updated and told the world is recreated.
    modWorld_Send_Update(0, 0, 0, -1);
    modMisc_Send_Global_Message("World recreated.", kTextOrange);
    picWorldMap_Paint();
  });
}

}  // namespace

void cmdBackup_Click() { modWorld_Auto_Backup(); }

void cmdAddContent_Click() {
  GuardWith([](const std::string&) { return Line("Error_cmdAddContent_Click"); }, [] {
    if (!Operator_Confirms("Add content?")) return;
    modMisc_Send_Global_Message("Adding content...", kTextOrange);
    if (Settings.USETERRAIN) modWorld_Add_Content_Terrain();
    else modWorld_Add_Content();
    modMisc_Send_Global_Message("Content added.", kTextOrange);
    modWorld_Send_Update(0, 0, 0, -1);
  });
}

void cmdWorld_Click() {
  if (Tick_Under_Way()) {
    After_World_Tick(cmdWorld_Click, "The world tick is running: the world stops or starts when it ends.");
    return;
  }
  // Toggles by caption. Stop halts the timers and sets World_Running to 0; anything else resets
  // the timers and sets it to -1. The outcome is then sent as server text.
  GuardWith([](const std::string&) { return Line("Error: cmdWorld_Click"); }, [] {
    std::string& caption = WorldButtonCaption();
    std::string text;
    if (caption == "Stop") {
      Server_Timers_Stop();
      caption = "Start";
      World_Running = 0;
      text = "Server stopped.";
    } else {
      Server_Timers_Reset();
      caption = "Stop";
      World_Running = -1;
      text = "Server restarted.";
    }
    cmdSendText_Click(text);
  });
}

void cmdResetTimers_Click() {
  // The intervals of timers 1 to 5 are logged before the reset, so the periods that were in effect
  // stay on record.
  for (int t = 1; t <= 5; ++t) Add_Log("Timer" + std::to_string(t) + "=" + std::to_string(platform::TimerInterval(t)));
  Server_Timers_Reset();
}

void cmdTimeMin_Click() {
  GuardWith([](const std::string&) { return Line("Error: cmdTimeMin_Click"); }, [] {
    WorldState.Minute = static_cast<std::int16_t>(WorldState.Minute + 12);
    // The minute moves in steps of 12: 48 becomes 60 and then 0, with no carry into the hour.
    if (WorldState.Minute >= 60) WorldState.Minute = 0;
    After_Clock_Change("up-min");
  });
}

void cmdTime_Click() {
  GuardWith([](const std::string&) { return Line("Error: cmdTime_Click"); }, [] {
    WorldState.Hour = static_cast<std::int16_t>(WorldState.Hour + 1);
    // The world tick never pauses half-way here, so there is nothing to wait for.
    if (WorldState.Hour > 23) WorldState.Hour = 0;
    After_Clock_Change("up-hour");
  });
}

void cmdUpDay_Click() {
  GuardWith([](const std::string&) { return Line("Error: cmdUpDay_Click"); }, [] {
    WorldState.Day = static_cast<std::int16_t>(WorldState.Day + 1);
    // Every month has 30 days here: day 30 becomes day 1 of the next month, and 30/12 becomes 1/1
    // of the next year.
    if (WorldState.Day > 30) {
      WorldState.Day = 1;
      WorldState.Month = static_cast<std::int16_t>(WorldState.Month + 1);
      if (WorldState.Month > 12) {
        WorldState.Month = 1;
        WorldState.Year = static_cast<std::int16_t>(WorldState.Year + 1);
      }
    }
    After_Clock_Change("up-day");
  });
}

void cmdExitW0Save_Click() {
  // After confirmation only the two flags are set; nothing is closed or saved here.
  if (!Operator_Confirms("Exit the program WITH OUT saving the world?")) return;
  flgEndProgram = -1;
  ExitWithoutSave = -1;
}

void Register_Console_Commands() {
  platform::RegisterConsoleCommand("save", "save the world", [](const std::string&) { cmdSave_Click(); });
  platform::RegisterConsoleCommand("load", "load the last save again, characters and every store (the players leave the world; asks first)",
                         [](const std::string&) { cmdLoad_Click(); });
  platform::RegisterConsoleCommand("create", "create a new world: create [SEED] (asks first)", [](const std::string& args) {
    // An empty argument leaves any seed already set. A value that doesn't fit in 32 bits prints
    // the usage line and returns without asking for confirmation.
    const std::string seed = TrimBlanks(args);
    if (!seed.empty()) {
      const auto n = platform::ConsoleWholeNumber(seed, INT32_MIN, INT32_MAX);
      if (!n) {  // a typing error of the operator: a usage line, not an error line
        platform::ConsolePrint("create: the seed must be a whole number that fits in 32 bits");
        return;
      }
      Set_Creation_Seed(static_cast<std::int32_t>(*n));
    }
    cmdCreateWorld_Click();
  });
  platform::RegisterConsoleCommand("add-content", "scatter the natural items over the map (asks first)",
                         [](const std::string&) { cmdAddContent_Click(); });
  platform::RegisterConsoleCommand("backup", "copy the stores into the next backup folder",
                         [](const std::string&) { cmdBackup_Click(); });
  platform::RegisterConsoleCommand("stop", "stop world processing (the console's Stop)", [](const std::string&) {
    // The button toggles either way, so stop and start call it only when the caption shows the
    // opposite state.
    if (WorldButtonCaption() == "Stop") cmdWorld_Click();
    else platform::ConsolePrint("stop: the world is already stopped");
  });
  platform::RegisterConsoleCommand("start", "start world processing again (the console's Start)", [](const std::string&) {
    if (WorldButtonCaption() == "Start") cmdWorld_Click();
    else platform::ConsolePrint("start: the world is already running");
  });
  platform::RegisterConsoleCommand("reset-timers", "log the timer periods and set them back to normal",
                         [](const std::string&) { cmdResetTimers_Click(); });
  platform::RegisterConsoleCommand("up-min", "move the game clock 12 minutes on", [](const std::string&) { cmdTimeMin_Click(); });
  platform::RegisterConsoleCommand("up-hour", "move the game clock an hour on", [](const std::string&) { cmdTime_Click(); });
  platform::RegisterConsoleCommand("up-day", "move the game calendar a day on", [](const std::string&) { cmdUpDay_Click(); });
  platform::RegisterConsoleCommand("reload", "reload the settings and the content files",
                         [](const std::string&) { Reload_Settings_Asked(); });
  platform::RegisterConsoleCommand("say", "say TEXT: broadcast as the server (or @tell Name, message)",
                                   [](const std::string& args) {
    if (args.empty()) {
      platform::ConsolePrint("say: say TEXT broadcasts TEXT; say @TELL Name, message tells one character");
    } else {
      cmdSendText_Click(args);
    }
  });
  platform::RegisterConsoleCommand("exit", "save everything and stop the server", [](const std::string&) { Request_Close(); });
  platform::RegisterConsoleCommand("exit-nosave", "stop the server WITHOUT saving (asks first)",
                         [](const std::string&) { cmdExitW0Save_Click(); });
  platform::RegisterConsoleCommand("status", "show the clock, the world state and the packet meter", [](const std::string&) {
    // Each caption may hold several lines, so each is split and printed as separate console lines.
    Print_Lines(platform::Console().Caption);
    Print_Lines(Clock_Caption());
    platform::ConsolePrint(std::string("World: ") + (World_Running ? "running" : "stopped"));
    Print_Lines(platform::Console().Labels["lblPacketCount"].Caption);
  });
  Register_World_Console_Commands();
  Register_Map_Window_Console_Commands();
}
