/*
 * Carries out the chat-recording and item-gift commands of event scripts. The RECORDCHAT commands
 * open, move, empty or close rows of ChatRecordings keyed by event slot and tag, keeping
 * ChatRecordingCount in step, and IFPLAYERCHAT scans every row of a tag for a stored line holding
 * the wanted text. MONSTERACCEPTITEM gives each monster under a tag a zero-quantity marker slot
 * for the item and records the arming event; MONSTERSTOPACCEPTITEM removes the marker. Every
 * command refuses a tag below 1 with one logged line.
 */
#include "scripts/chat_gift_commands.h"

#include <string>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "base/text.h"
#include "core/log/limited_log.h"
#include "core/log/log.h"
#include "items/defs/item_lookup.h"
#include "items/item_pool.h"
#include "players/player_record.h"
#include "scripts/script_expressions.h"
#include "scripts/script_flow.h"
#include "scripts/script_records.h"
#include "scripts/tagged_monsters.h"

namespace {

constexpr int kInventorySlots = 50;

std::int16_t Value16(std::int16_t e, const std::string& argument) {
  return CInt16(modPlotEvent_Evaluate(e, argument));
}

// True for text of at least two characters starting and ending with %, which is then evaluated as
// an expression instead of looked up as an item name; "%%" also counts.
bool Wrapped(const std::string& text) { return text.size() >= 2 && text.front() == '%' && text.back() == '%'; }

// The item a MONSTERACCEPTITEM or MONSTERSTOPACCEPTITEM line names; below 1
// for none, after the warning of the procedure.
std::int16_t Accepted_Item(std::int16_t e, const ScriptLine& line, const char* procedure) {
  // Trimmed for the lookup, but the warning quotes Arg1 as written, leading blanks and all.
  const std::string item = TrimBlanks(line.Arg1);
  const std::int16_t n = Wrapped(item) ? Value16(e, item) : modItemDef_ItemID(item);
  if (n < 1) Add_Log_Once(std::string("Warning_") + procedure + " : item not found : " + line.Arg1);
  return n;
}

// Every area in use that the event opened with the tag.
template <class F>
void For_Each_Own_Area(std::int16_t e, std::int32_t tag, F&& act) {
  for (int i = 1; i <= ChatRecordings.Upper(); ++i) {
    ChatRecording& r = ChatRecordings(i);
    if (r.InUse != 0 && r.EventSlot == e && r.RecordingId == tag) act(r);
  }
}

// Clears only the stored lines; position, range, tag and InUse stay, so the area goes on
// recording.
void Empty_Entries(ChatRecording& r) {
  r.Speakers.fill(0);
  r.Texts.fill(std::string());
}

}  // namespace

void modPlotEvent_RecordChatOn(std::int16_t e, std::int32_t l) {
  Guard("modPlotEvent_RecordChatOn", [&] {
    const ScriptLine line = ScriptLines(l);
    const std::int32_t tag = modPlotEvent_Evaluate(e, line.Arg13);
    const std::int16_t x = Value16(e, line.Arg9);
    const std::int16_t y = Value16(e, line.Arg10);
    const std::int16_t z = Value16(e, line.Arg11);
    const std::int32_t range = modPlotEvent_Evaluate(e, line.Arg15);
    // All arguments are evaluated before this check, and a refused tag opens or moves nothing.
    if (tag < 1) {
      Add_Log_Once("SCRIPT_ERROR: RecordChatOn Tag=0");
      return;
    }
    // An area this event already holds under the tag is looked for before any free row.
    for (int i = 1; i <= ChatRecordings.Upper(); ++i) {
      ChatRecording& r = ChatRecordings(i);
      if (r.InUse == 0 || r.EventSlot != e || r.RecordingId != tag) continue;
      // The same event and tag again: the area moves and keeps its lines.
      r.Xpos = x;
      r.Ypos = y;
      r.Zpos = z;
      r.Range = range;
      return;
    }
    int free = 0;
    for (int i = 1; i <= ChatRecordings.Upper() && free == 0; ++i) {
      if (ChatRecordings(i).InUse == 0) free = i;
    }
    // With no free row, the area takes the first index past the old Upper, which is used only
    // after Grow(5).
    if (free == 0) {
      free = ChatRecordings.Upper() + 1;
      ChatRecordings.Grow(5);
    }
    ChatRecording& r = ChatRecordings(free);
    r = ChatRecording{};
    r.InUse = -1;
    r.Xpos = x;
    r.Ypos = y;
    r.Zpos = z;
    r.Range = range;
    r.RecordingId = tag;
    r.EventSlot = e;
    ChatRecordingCount = Add16(ChatRecordingCount, 1);
  });
}

void modPlotEvent_RecordChatOff(std::int16_t e, std::int32_t l) {
  Guard("modPlotEvent_RecordChatOff", [&] {
    const std::int32_t tag = modPlotEvent_Evaluate(e, ScriptLines(l).Arg13);
    if (tag < 1) {
      Add_Log_Once("SCRIPT_ERROR: RecordChatOff Tag=0");
      return;
    }
    // Every matching area is blanked, and each one lowers the count by one.
    For_Each_Own_Area(e, tag, [](ChatRecording& r) {
      r = ChatRecording{};
      ChatRecordingCount = Sub16(ChatRecordingCount, 1);
    });
  });
}

void modPlotEvent_RecordChatReset(std::int16_t e, std::int32_t l) {
  Guard("modPlotEvent_RecordChatReset", [&] {
    const ScriptLine line = ScriptLines(l);
    const std::int32_t tag = modPlotEvent_Evaluate(e, line.Arg13);
    if (tag < 1) {
      Add_Log_Once("SCRIPT_ERROR: RecordChatReset Tag=" + std::to_string(tag) + " : " + ScriptEvents(e).Name + " : " +
                   line.Text + " : tag=" + line.Arg13);
      return;
    }
    For_Each_Own_Area(e, tag, Empty_Entries);
  });
}

std::int16_t modPlotEvent_IfPlayerChat(std::int16_t e, std::int32_t l, std::int16_t) {
  return Guard<std::int16_t>("modPlotEvent_IfPlayerChat", 0, [&]() -> std::int16_t {
    // Cleared before the tag check, so a refused tag or a miss leaves ChatUUID at 0.
    ScriptEvents(e).ChatUUID = 0;
    const ScriptLine line = ScriptLines(l);
    const std::int32_t tag = modPlotEvent_Evaluate(e, line.Arg13);
    // The wanted text and each stored line are upper-cased, making the match a case-insensitive
    // substring test; an empty wanted text matches the first stored line found.
    const std::string wanted = UCaseAscii(TrimBlanks(modPlotEvent_Evaluate_String(e, line.Arg2)));
    if (tag < 1) {
      Add_Log_Once("SCRIPT_ERROR: IfPlayerChat Tag=0");
      return 0;
    }
    // Any event's area of the tag: events that share a tag hear together.
    for (int i = 1; i <= ChatRecordings.Upper(); ++i) {
      ChatRecording& r = ChatRecordings(i);
      if (r.InUse == 0 || r.RecordingId != tag) continue;
      // Areas in table order, entries in order: the first hit wins and the scan stops there.
      for (std::size_t k = 0; k < r.Speakers.size(); ++k) {
        if (r.Speakers[k] == 0 || UCaseAscii(r.Texts[k]).find(wanted) == std::string::npos) continue;
        ScriptEvents(e).ChatUUID = r.Speakers[k];
        // Each stored line answers one question at most.
        r.Speakers[k] = 0;
        r.Texts[k].clear();
        modPlotEvent_Goto(e, l);
        // -1 tells the caller the event was sent to its label; the 0 below means no line matched.
        return -1;
      }
    }
    return 0;
  });
}

void modPlotEvent_MonsterAcceptItem(std::int16_t e, std::int32_t l) {
  Guard("modPlotEvent_MonsterAcceptItem", [&] {
    const ScriptLine line = ScriptLines(l);
    const std::int32_t tag = modPlotEvent_Evaluate(e, line.Arg13);
    if (tag < 1) {
      Add_Log_Once("SCRIPT_ERROR: MonsterAcceptItem Tag=0");
      return;
    }
    const std::int16_t n = Accepted_Item(e, line, "modPlotEvent_MonsterAcceptItem");
    if (n < 1) return;
    const std::uint32_t start = ScriptEvents(e).StartNumber;
    for (std::int16_t s = Next_Tagged_Monster(tag); s != 0; s = Next_Tagged_Monster(tag, s)) {
      PlayerRecord& p = Player.at(s);
      int marker = 0;
      // A marker already there for the item has its quantity set back to 0, so arming again
      // empties what was given.
      for (int k = 1; k <= kInventorySlots && marker == 0; ++k) {
        if (p.Inventory[k].ItemID == n) marker = k;
      }
      if (marker != 0) {
        p.Inventory[marker].Quantity = 0;
      } else {
        // Otherwise the first empty slot becomes the marker; with all 50 taken no marker is
        // placed, but the monster is still armed below.
        for (int k = 1; k <= kInventorySlots && marker == 0; ++k) {
          if (p.Inventory[k].ItemID == 0) marker = k;
        }
        if (marker != 0) {
          p.Inventory[marker].ItemID = n;
          p.Inventory[marker].Quantity = 0;
        }
      }
      // The slot and its StartNumber together identify the arming run, so a later event in the
      // same slot is told apart.
      p.AcceptItem = e;
      p.AcceptItemStart = start;
    }
  });
}

void modPlotEvent_MonsterStopAcceptItem(std::int16_t e, std::int32_t l) {
  Guard("modPlotEvent_MonsterStopAcceptItem", [&] {
    const ScriptLine line = ScriptLines(l);
    const std::int32_t tag = modPlotEvent_Evaluate(e, line.Arg13);
    if (tag < 1) {
      Add_Log_Once("SCRIPT_ERROR: MonsterStopAcceptItem Tag=0");
      return;
    }
    const std::int16_t n = Accepted_Item(e, line, "modPlotEvent_MonsterStopAcceptItem");
    if (n < 1) return;
    for (std::int16_t s = Next_Tagged_Monster(tag); s != 0; s = Next_Tagged_Monster(tag, s)) {
      PlayerRecord& p = Player.at(s);
      // Only the first slot holding the item is cleared; AcceptItem and AcceptItemStart are left
      // as they were.
      for (int k = 1; k <= kInventorySlots; ++k) {
        if (p.Inventory[k].ItemID != n) continue;
        p.Inventory[k].ItemID = 0;
        p.Inventory[k].Quantity = 0;
        break;
      }
    }
  });
}
