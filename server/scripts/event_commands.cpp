/*
 * Turns the typed event commands into calls on the event lifecycle and answers on channel 0 of the
 * typing connection. Start and compile pass the name as typed. Stop and log trim and upper-case
 * it, then act on the lowest running slot that Running_Slot finds.
 */
#include "scripts/event_commands.h"

#include "base/error_guard.h"
#include "base/text.h"
#include "core/connections/client_record.h"
#include "core/transport/send.h"
#include "players/player_record.h"
#include "protocol/text_colors.h"
#include "scripts/event_lifecycle.h"
#include "scripts/script_compiler.h"
#include "scripts/script_records.h"

namespace {

// The lowest running slot of that (upper-cased) name, 0 for none.
int Running_Slot(const std::string& name) {
  // Stored names are upper-cased at start, so the caller passes the name upper-cased too.
  for (int i = 1; i <= ScriptEvents.Upper(); ++i) {
    const ScriptEvent& e = ScriptEvents(i);
    if (e.InUse != 0 && UCaseAscii(e.Name) == name) return i;
  }
  return 0;
}

}  // namespace

// Each command's name is what follows a fixed number of characters (mark,
// keyword and blank): typed without the blank, it loses its first letter.
void modPlotEvent_Start_Command(std::int16_t connection, const std::string& text) {
  Guard("modPlotEvent_Start_Command", [&] {
    // 12 is "/EVENTSTART " with its blank; the name stays untrimmed and in its typed case, and the
    // answer repeats it that way.
    const std::string name = Text_After(text, 12);
    std::string fault;
    if (modPlotEvent_Start(connection, name, 0, &fault) != 0) {
      Send_V_Text(connection, "Event " + name + " started.", kTextOrange, 0);
      return;
    }
    Send_V_Text(connection, "Failed to start event : " + name, kTextOrange, 0);
    // The cause, as the compile or the start found it.
    if (fault.empty()) fault = "see the server log";
    Send_V_Text(connection, "Reason : " + fault, kTextOrange, 0);
  });
}

void modPlotEvent_Compile_Command(std::int16_t connection, const std::string& text) {
  Guard("modPlotEvent_Compile_Command", [&] {
    // 14 is "/EVENTCOMPILE "; slot 0 checks the script without placing it in an event slot.
    const std::string name = Text_After(text, 14);
    if (modPlotEvent_Compile(name, connection, 0) != 0)
      Send_V_Text(connection, "Event '" + name + ".es' compiled OK.", kTextPaleGreen, 0);
    else
      Send_V_Text(connection, "Failed to compile event : " + name, kTextLightRed, 0);
  });
}

void modPlotEvent_Stop_Command(std::int16_t connection, const std::string& text) {
  Guard("modPlotEvent_Stop_Command", [&] {
    const std::string name = UCaseAscii(TrimBlanks(Text_After(text, 11)));
    const int slot = Running_Slot(name);
    if (slot == 0) {
      Send_V_Text(connection, "Event not found running : " + name, kTextOrange, 0);
      return;
    }
    const auto s = static_cast<std::int16_t>(slot);
    // The slot's lines are freed before its record is cleared, and its chat recordings go last;
    // each freed recording lowers ChatRecordingCount by one.
    modPlotEvent_UnLoad(s);
    ScriptEvents(s) = ScriptEvent{};
    modPlotEvent_Clean_RecordChat(s);
    Send_V_Text(connection, "Event stopped : " + name, kTextOrange, 0);
  });
}

void modPlotEvent_Log_Command(std::int16_t connection, const std::string& text) {
  Guard("modPlotEvent_Log_Command", [&] {
    const std::string name = UCaseAscii(TrimBlanks(Text_After(text, 10)));
    const int slot = Running_Slot(name);
    if (slot == 0) {
      Send_V_Text(connection, name + " event filename not found", kTextOrange, 0);
      return;
    }
    ScriptEvent& e = ScriptEvents(slot);
    // Flips between 0 and -1, and -1 is read as True.
    e.LogLines = e.LogLines != 0 ? 0 : -1;
    Send_V_Text(connection, name + " logging set to " + (e.LogLines != 0 ? "True" : "False"), kTextOrange, 0);
  });
}

void modPlotEvent_List(std::int16_t connection, const std::string&) {
  Guard("modPlotEvent_List", [&] {
    Send_V_Text(connection, "The following events are running...", kTextCream, 0);
    for (int i = 1; i <= ScriptEvents.Upper(); ++i) {
      if (ScriptEvents(i).InUse == 0) continue;
      // Hidden events show only when the typing player's Admin flag is set.
      if (ScriptEvents(i).Hidden != 0 && PlayerAt(ClientAt(connection).PlayerIndex).Admin == 0) continue;
      const ScriptEvent& e = ScriptEvents(i);
      // A title of only blanks counts as none, and the upper-cased start name is shown instead.
      Send_V_Text(connection, "    " + (TrimBlanks(e.Title).empty() ? e.Name : e.Title), kTextCream, 0);
    }
  });
}
