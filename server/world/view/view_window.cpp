/*
 * Builds the view-window messages a client draws from and sends them. modWorld_Send_Map walks
 * every cell of a window and sends a start message, then each cell's figure and item, then one map
 * block of tiles and a stop message. modWorld_Send_Update and modWorld_Send_Map_Change loop over
 * connection slots 1 to kMaxConnections and serve only those in the world. Each step runs under
 * GuardWith, and a local stage counter is written into the error line so a log shows how far the
 * window had got.
 */
#include "world/view/view_window.h"

#include <string>

#include "base/error_guard.h"
#include "core/connections/client_record.h"
#include "core/transport/send.h"
#include "items/map/map_items.h"
#include "players/player_record.h"
#include "protocol/messages/map_messages.h"
#include "world/view/figure_locations.h"
#include "world/world_maps.h"

namespace {

// The error line of the window, at whatever stage it had come to.
auto SendMapError(const int& stage) {
  // The lambda holds a reference to stage and reads it only when an error is reported, so the line
  // shows the stage at the moment of failure. That can be a value set deeper down, such as the 301
  // or 6 seen in the tests. stage must outlive the returned lambda.
  return [&stage](const std::string& description) {
    return "Error: modWorld_Send_Map : Error " + std::to_string(CurrentErrorNumber()) + ", " + description +
           ", stage=" + std::to_string(stage);
  };
}

// Only ClientInWorld counts, so a connection still entering the world (state 5 in the tests) gets
// no updates or tile changes.
bool InWorld(const ClientRecord& c) { return c.ClientState == ClientInWorld; }

}  // namespace

void modWorld_Send_Map(std::int16_t connection, std::int16_t x, std::int16_t y, std::int16_t bigView) {
  int stage = 0;
  GuardWith(SendMapError(stage), [&] {
    // Nothing at all is sent without a connection, not even the start message.
    if (connection == NoConnection) return;
    const std::int16_t viewer = ClientAt(connection).PlayerIndex;
    const PlayerRecord& v = PlayerAt(viewer);
    const int z = v.Zpos;
    // An off-map centre, such as x 0 on the outer ring, also sends nothing, so no window is left
    // open without its stop message.
    if (Map_Check(x, y, z) == 0) return;

    clsPktStartDisplay start;
    start.Monster(0);
    // Every message here goes out with check byte and checksum -1, which the tests check.
    Send_Data(connection, start.Outgoing(), -1, -1);

    clsPktMapData block;
    // Columns are the outer loop, so figures and items go out column by column. c and r are
    // window-relative: with the viewer at (20, 20) and ViewX1 -7, ViewY1 -6, cell (15, 16) becomes
    // column 2, row 2.
    for (int i = v.ViewX1; i <= v.ViewX2; ++i) {
      for (int j = v.ViewY1; j <= v.ViewY2; ++j) {
        const int cx = x + i, cy = y + j;
        const int c = i - v.ViewX1, r = j - v.ViewY1;
        // An off-map cell gets tile 0, and the continue skips its presence and item entries, so
        // nothing on the outer ring is sent.
        if (Map_Check(cx, cy, z) == 0) {
          block.SetMap(0, c, r);
          continue;
        }
        block.SetMap(Background_Map.at(cx, cy, z), c, r);
        stage = 1;
        // A figure or item whose values do not fit its message is left out
        // with its error line; the window goes on so that it stays bracketed.
        if (const std::int16_t mark = Presence_Map.at(cx, cy, z); mark > 0) {
          // Presence_Map holds a slot plus one, with 0 meaning empty, so mark 3 names slot 2.
          GuardWith(SendMapError(stage),
                    [&] { Send_Figure_At(connection, viewer, static_cast<std::int16_t>(mark - 1), c, r, stage); });
        }
        stage = 5;
        // An item id of 0 means the cell holds no item. A figure is sent before the item under it
        // in the same cell.
        if (const std::int32_t item = MapItems.at(cx, cy, z); item != 0) {
          GuardWith(SendMapError(stage), [&] { Send_Item_At(connection, viewer, item, c, r, stage); });
        }
        stage = 9;
      }
    }
    stage = 10;
    // The block is stamped with the window's centre and level, not with its corner.
    block.SetPos(x, y, z);
    Send_Data(connection, block.Outgoing(), -1, -1);
    stage = 11;
    clsPktStopDisplay stop;
    stop.BigViewReq(bigView);
    // The tests pass -1 for a warp, which asks the client for the big view.
    Send_Data(connection, stop.Outgoing(), -1, -1);
  });
}

void modWorld_Send_Update(std::int16_t x, std::int16_t y, std::int16_t level, std::int16_t all) {
  for (std::int16_t connection = 1; connection <= kMaxConnections; ++connection) {
    // A connection with a broken record is skipped; the others still see the change.
    GuardWith(FixedLine("Error: modWorld_Send_Update"), [&] {
      const ClientRecord& c = ClientAt(connection);
      if (!InWorld(c)) return;
      const PlayerRecord& p = PlayerAt(c.PlayerIndex);
      // The window is widened by one cell on each side. With the viewer at (20, 20) and columns 13
      // to 27, a change at x 12 or x 28 still counts, but x 29 does not.
      const bool sees = level == p.Zpos && x >= p.Xpos + p.ViewX1 - 1 && x <= p.Xpos + p.ViewX2 + 1 &&
                        y >= p.Ypos + p.ViewY1 - 1 && y <= p.Ypos + p.ViewY2 + 1;
      // With all set, every in-world connection is served whatever its level or distance. The
      // window is always recentred on the character's own position.
      if (all != 0 || sees) modWorld_Send_Map(connection, p.Xpos, p.Ypos, 0);
    });
  }
}

void modWorld_Send_Map_Change() {
  const auto line = [](const std::string& d) { return "Error: modWorld_Send_Map_Change : " + d; };
  for (std::int16_t connection = 1; connection <= kMaxConnections; ++connection) {
    GuardWith(line, [&] {
      const ClientRecord& c = ClientAt(connection);
      if (!InWorld(c)) return;
      const PlayerRecord& p = PlayerAt(c.PlayerIndex);
      if (p.Zpos != 0) return;  // the tick's passes change surface tiles only
      bool sent = false;
      for (int i = p.ViewX1; i <= p.ViewX2; ++i) {
        for (int j = p.ViewY1; j <= p.ViewY2; ++j) {
          const int cx = p.Xpos + i, cy = p.Ypos + j;
          if (Map_Check(cx, cy, 0) == 0) continue;
          // Only values above 0 count as changed, so 0 and negative pending entries are skipped.
          const std::int16_t tile = Background_Map_Pending.at(cx, cy, 0);
          if (tile <= 0) continue;
          clsPktMapChange change;
          // The positions are window-relative: for a viewer at (20, 20) with ViewX1 -7 and ViewY1
          // -6, cell (27, 14) becomes column 14, row 0.
          change.Xpos(i - p.ViewX1);
          change.Ypos(j - p.ViewY1);
          change.Image(tile);
          Send_Data(connection, change.Outgoing(), -1, -1);
          sent = true;
        }
      }
      // No start message comes before the changes, and a viewer with none in his window gets no
      // stop either.
      if (sent) {
        clsPktStopDisplay stop;
        stop.BigViewReq(0);
        Send_Data(connection, stop.Outgoing(), -1, -1);
      }
    });
  }
}
