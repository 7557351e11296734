#include "world/view/player_location_updates.h"

#include <string>

#include "base/error_guard.h"
#include "core/connections/client_record.h"
#include "core/transport/send.h"
#include "npcs/tames.h"
#include "players/player_record.h"
#include "players/player_wearing.h"
#include "protocol/messages/location_messages.h"
#include "world/view/figure_locations.h"
#include "world/view/monster_location.h"

namespace {

constexpr int kOutOfView = 250;

struct Window {
  int x1, x2, y1, y2;
  bool Holds(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};

Window WindowOf(const PlayerRecord& v) {
  return {v.Xpos + v.ViewX1, v.Xpos + v.ViewX2, v.Ypos + v.ViewY1, v.Ypos + v.ViewY2};
}

// Whether viewer v is told about slot s. Hidden figures reach administrators
// (secret administrators only their betters), viewers with stealth vision on
// the figure's level and a tame's owner; the last two wherever it stands.
bool Sees(std::int16_t connection, const PlayerRecord& v, PlayerRecord& s, int& stage) {
  const Window w = WindowOf(v);
  stage = 2;
  bool seen = (w.Holds(s.Xpos, s.Ypos) && v.Zpos == s.Zpos) || (w.Holds(s.OldXpos, s.OldYpos) && v.Zpos == s.OldZpos);
  stage = 4;
  const bool hidden = s.Stealth == 1;
  if (hidden && v.Admin == 0) seen = false;
  if (connection != NoConnection && hidden && s.Admin != 0 && ClientAt(connection).Secret != 0) {
    if (v.Admin != 0 && v.SuperAdmin == 0) seen = false;
    if (s.UltraAdmin != 0 && v.UltraAdmin == 0) seen = false;
  }
  stage = 5;
  if (v.StealthVision > 0 && s.Admin == 0 && v.Zpos == s.Zpos) seen = true;
  stage = 6;
  if (s.TameOwnerIndex > 0 && v.Zpos == s.Zpos) {
    if (s.TameOwnerIndex > TameOwners.Upper()) {
      s.TameOwnerIndex = 0;  // the owner record is gone: the figure is no longer a tame
    } else if (v.UUID == TameOwners.at(s.TameOwnerIndex).OwnerUUID) {
      seen = true;
    }
  }
  return seen;
}

// Outside the window the place still tells the client which way the figure
// went, within what a byte carries.
int WindowPlace(int offset, int whenNegative) {
  if (offset < 0) return whenNegative;
  return offset > kOutOfView ? kOutOfView : offset;
}

}  // namespace

void modWorld_Send_Player_Update(std::int16_t connection, std::int16_t slot) {
  for (std::int16_t viewerConnection = 1; viewerConnection <= kMaxConnections; ++viewerConnection) {
    int stage = 1, column = 0, row = 0, xStart = 0;
    // One bad record costs this viewer the update; the others still get it.
    const auto line = [&](const std::string& d) {
      std::string level = "?", xpos = "?";
      if (slot >= Player.Lower() && slot <= Player.Upper()) {
        level = std::to_string(Player.at(slot).Level);
        xpos = std::to_string(Player.at(slot).Xpos);
      }
      return "Error: modWorld_Send_Player_Update : " + d + ", errorstage=" + std::to_string(stage) +
             ", playerlevel=" + level + ", newxpos=" + std::to_string(column) + ", newypos=" + std::to_string(row) +
             " Player(pIndex).Xpos=" + xpos + " xStart=" + std::to_string(xStart);
    };
    GuardWith(line, [&] {
      const ClientRecord& c = ClientAt(viewerConnection);
      if (c.ClientState != ClientInWorld) return;
      const std::int16_t viewer = c.PlayerIndex;
      const PlayerRecord& v = PlayerAt(viewer);
      PlayerRecord& s = PlayerAt(slot);
      xStart = v.Xpos + v.ViewX1;
      const bool seen = Sees(connection, v, s, stage);
      stage = 7;
      if (!seen) return;
      stage = 8;
      column = WindowPlace(s.Xpos - xStart, 24);
      row = WindowPlace(s.Ypos - (v.Ypos + v.ViewY1), 22);
      stage = 9;
      if (slot != viewer && v.Zpos == s.OldZpos && v.Zpos != s.Zpos) column = row = kOutOfView;
      stage = 10;
      if (modWorld_Send_Monster(viewerConnection, slot, static_cast<std::int16_t>(column),
                                static_cast<std::int16_t>(row)) != 0) {
        return;
      }
      stage = 11;
      // One message object for every viewer, reset from a fresh one each
      // time: the bytes are copied, the buffer is not made anew.
      static const clsPktPlayerLocation fresh;
      static clsPktPlayerLocation message;
      message = fresh;
      int fillStage = 0;
      Fill_Player_Location(message, viewer, slot, column, row, fillStage);
      stage = 12;
      modPlayer_Wearing(slot, message);
      Send_Data(viewerConnection, message.Outgoing(), -1, -1);
      stage = 13;
    });
  }
}

void modWorld_Send_Player_Remove(std::int16_t slot, std::int16_t x, std::int16_t y, std::int16_t level) {
  for (std::int16_t connection = 1; connection <= kMaxConnections; ++connection) {
    GuardWith(FixedLine("Error: modWorld_Send_Player_Remove"), [&] {
      const ClientRecord& c = ClientAt(connection);
      if (c.ClientState != ClientInWorld) return;
      const PlayerRecord& v = PlayerAt(c.PlayerIndex);
      if (!WindowOf(v).Holds(x, y) && v.Zpos != level) return;
      clsPktPlayerLocation gone;
      gone.Xpos(kOutOfView);
      gone.Ypos(kOutOfView);
      gone.Index(slot);
      Send_Data(connection, gone.Outgoing(), -1, -1);
    });
  }
}
