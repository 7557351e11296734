/*
 * Keeps the area history in hlog. Logging takes a free entry and fills in the text, the place and
 * a byte image of the whole WorldState, which serves as its clock. Cleaning decodes each entry's
 * date from that image and frees entries more than 30 days old. Start-up loads, then cleans, and
 * the listing shows in-use entries near the caller.
 */
#include "moderation/history.h"

#include <algorithm>
#include <string>

#include "base/error_guard.h"
#include "base/errors.h"
#include "base/record_fields.h"
#include "commands/dispatcher/keyword_table.h"
#include "core/misc/misc_geometry.h"
#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "platform/event_loop.h"
#include "players/player_record.h"
#include "protocol/text_colors.h"
#include "world/stores/world_state_image.h"
#include "world/world_state.h"

// The table starts with 100 entries and grows by 50 when it is full.
MessageStore<HistoryEntry> hlog("history.dat", kHistoryEntrySize, 100, 50);

namespace {

// The comparison is strict, so an entry exactly 30 days old is kept. For example, day 15 of month
// 3 against day 15 of month 4 is 30.
constexpr std::int32_t kKeptDays = 30;
// From (50, 50), (60, 40) is within reach but (61, 50) is not.
constexpr int kNear = 10;

std::int32_t Entry_Day_Number(const HistoryEntry& e) {
  const HistoryClock c = History_Clock(e);
  return History_Day_Number(c.Year, c.Month, c.Day);
}

}  // namespace

void modHistory_Init() {
  Guard("modHistory_Init", [] { hlog.Load("modHistory_Init"); });
  modHistory_Clean();
}

void modHistory_Save() {}

void modHistory_Clean() {
  Guard("modHistory_Clean", [] {
    const std::int32_t today = History_Day_Number(WorldState.Year, WorldState.Month, WorldState.Day);
    // Entries that growth adds meanwhile wait for the next pass.
    const int last = hlog.Upper();
    for (int i = 1; i <= last; ++i) {
      // A clock set back makes the difference negative, so every entry is kept.
      if (hlog.InUse(i) && today - Entry_Day_Number(hlog.at(i)) > kKeptDays) hlog.Free(i);
      // Yields every 100 entries so that a large table does not hold up the event loop.
      if (i % 100 == 0) platform::Yield_Events();
    }
  });
}

void modHistory_Log(const std::string& text, std::int16_t x, std::int16_t y, std::int16_t level) {
  // The stage and hIndex go into the error line, to show how far the write got.
  int stage = 0;
  int hIndex = 0;
  try {
    if (Settings.LOGHISTORY == 0) return;
    const int before = hlog.Upper();
    hIndex = hlog.Take();
    if (hlog.Upper() != before) stage = 1;
    stage = 2;
    HistoryEntry& e = hlog.at(hIndex);
    e.InUse = -1;
    e.Text.Assign(text);
    e.X = x;
    e.Y = y;
    e.Z = level;
    stage = 3;
    ByteWriter out(kWorldStateRecordSize);
    WriteRecord(out, WorldState);
    const std::vector<std::uint8_t>& image = out.Bytes();
    // A size mismatch raises, and the catch below turns it into an Error_modHistory_Log line.
    if (image.size() != e.Clock.size()) RaiseError(ErrorKind::BadRecordLength);
    std::copy(image.begin(), image.end(), e.Clock.begin());
  } catch (...) {
    LogErrorLine("Error_modHistory_Log : " + CurrentErrorDescription() + " : stage = " + std::to_string(stage) +
                 " : hIndex= " + std::to_string(hIndex) + " : ubound(hlog)= " + std::to_string(hlog.Upper()));
  }
}

void modHistory_Display(std::int16_t index) {
  Guard("modHistory_Display", [&] {
    const PlayerRecord& p = PlayerAt(Command_Slot(index));
    int shown = 0;
    for (int i = 1; i <= hlog.Upper(); ++i) {
      const HistoryEntry& e = hlog.at(i);
      // Free entries and distant ones are skipped. Z is never compared, so entries on every level
      // show.
      if (e.InUse == 0 || modMisc_Dist(p.Xpos, p.Ypos, e.X, e.Y) > kNear) continue;
      const HistoryClock c = History_Clock(e);
      Send_V_Text(index,
                  "Vdate: " + std::to_string(c.Day) + "/" + std::to_string(c.Month) + "/" + std::to_string(c.Year) +
                      " Vtime: " + std::to_string(c.Hour) + ":" + std::to_string(c.Minute) + " => " +
                      e.Text.Trimmed() + " at (" + std::to_string(e.X) + ", " + std::to_string(e.Y) + ", " +
                      std::to_string(e.Z) + ")",
                  kTextPaleBlue, 0);
      ++shown;
    }
    // The listing answers even when nothing is near.
    if (shown == 0) Send_V_Text(index, "No history for this area", kTextOrange, 0);
  });
}
