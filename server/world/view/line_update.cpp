#include "world/view/line_update.h"

#include <string>

#include "base/error_guard.h"
#include "core/transport/send.h"
#include "items/map/map_items.h"
#include "players/player_record.h"
#include "protocol/messages/map_messages.h"
#include "world/view/figure_locations.h"
#include "world/view/player_location_updates.h"
#include "world/world_maps.h"

namespace {

// Line directions: which edge of the window a line is.
constexpr std::int64_t kBottomRow = 2, kTopRow = 8, kLeftColumn = 4, kRightColumn = 6;

bool StepsDown(int step) { return step >= 1 && step <= 3; }
bool StepsUp(int step) { return step >= 7 && step <= 9; }
bool StepsLeft(int step) { return step == 1 || step == 4 || step == 7; }
bool StepsRight(int step) { return step == 3 || step == 6 || step == 9; }

std::string ErrorLine(const std::string& description) { return "Error: modWorld_Send_Line_Update : " + description; }

// One cell of a new line: its tile at position p of the line, and the figure
// and item on it at window column c, row r.
void SendCell(std::int16_t connection, std::int16_t slot, int x, int y, int z, clsPktLineMapData& line, int p, int c,
              int r) {
  if (Map_Check(x, y, z) == 0) {
    line.SetMap(0, p);
    return;
  }
  line.SetMap(Background_Map.at(x, y, z), p);
  int stage = 0;
  // A figure or item whose values do not fit its message is left out with its
  // error line; the line goes on so that it stays bracketed.
  if (const std::int16_t mark = Presence_Map.at(x, y, z); mark > 0) {
    GuardWith(ErrorLine, [&] { Send_Figure_At(connection, slot, static_cast<std::int16_t>(mark - 1), c, r, stage); });
  }
  if (const std::int32_t item = MapItems.at(x, y, z); item != 0) {
    GuardWith(ErrorLine, [&] { Send_Item_At(connection, slot, item, c, r, stage); });
  }
}

}  // namespace

void modWorld_Send_Line_Update(std::int16_t connection, std::int16_t slot, std::int16_t step) {
  const bool sent = GuardWith<bool>(ErrorLine, false, [&] {
    const PlayerRecord& m = PlayerAt(slot);
    clsPktStartLineDisplay start;
    start.Direction(step);
    Send_Data(connection, start.Outgoing(), -1, -1);

    const bool rowPass = StepsDown(step) || StepsUp(step);
    const bool columnPass = StepsLeft(step) || StepsRight(step);
    clsPktLineMapData row;
    clsPktLineMapData column;
    if (rowPass) {
      const int y = m.Ypos + (StepsDown(step) ? m.ViewY2 : m.ViewY1);
      const int r = y - (m.Ypos + m.ViewY1);
      row.Direction(StepsDown(step) ? kBottomRow : kTopRow);
      row.SetPos(m.Xpos, m.Ypos, m.Zpos);
      for (int j = m.ViewX1; j <= m.ViewX2; ++j) {
        const int c = j - m.ViewX1;
        SendCell(connection, slot, m.Xpos + j, y, m.Zpos, row, c, c, r);
      }
    }
    if (columnPass) {
      const int x = m.Xpos + (StepsLeft(step) ? m.ViewX1 : m.ViewX2);
      const int c = x - (m.Xpos + m.ViewX1);
      column.Direction(StepsLeft(step) ? kLeftColumn : kRightColumn);
      column.SetPos(m.Xpos, m.Ypos, m.Zpos);
      for (int i = m.ViewY1; i <= m.ViewY2; ++i) {
        const int r = i - m.ViewY1;
        SendCell(connection, slot, x, m.Ypos + i, m.Zpos, column, r, c, r);
      }
    }
    if (rowPass) Send_Data(connection, row.Outgoing(), -1, -1);
    if (columnPass) Send_Data(connection, column.Outgoing(), -1, -1);
    clsPktStopDisplay stop;
    stop.BigViewReq(0);
    Send_Data(connection, stop.Outgoing(), -1, -1);
    return true;
  });
  if (sent) modWorld_Send_Player_Update(connection, slot);
}
