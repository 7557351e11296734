#include "scripts/chat_listeners.h"

#include "base/error_guard.h"
#include "core/misc/misc_geometry.h"
#include "players/player_record.h"
#include "scripts/event_scripts.h"
#include "scripts/script_records.h"

void modPlotEvent_RecordChat(std::int16_t slot, const std::string& text) {
  Guard("modPlotEvent_RecordChat", [&] {
    if (ChatRecordingCount < 1) return;
    // The areas by index, read again after every run: the event run may open,
    // move or close areas. Areas opened meanwhile wait for the next line.
    const int last = ChatRecordings.Upper();
    for (int i = 1; i <= last && i <= ChatRecordings.Upper(); ++i) {
      const PlayerRecord& p = Player.at(slot);
      ChatRecording& r = ChatRecordings(i);
      if (r.InUse == 0 || p.Zpos != r.Zpos) continue;
      if (modMisc_Dist(p.Xpos, p.Ypos, r.Xpos, r.Ypos) > r.Range) continue;
      std::size_t k = 0;
      while (k < r.Speakers.size() && r.Speakers[k] != 0) ++k;
      if (k == r.Speakers.size()) continue;  // full: the line is lost here
      r.Speakers[k] = p.UUID;
      r.Texts[k] = text;
      modPlotEvent_Process_X(r.EventSlot);
    }
  });
}
