#include "modes/conquest.h"

#include <string>

#include "core/log/stub_trace.h"
#include "core/transport/send.h"
#include "players/player_record.h"
#include "protocol/text_colors.h"
#include "world/terrain/world_create.h"

// Stand-in until the conquest issue: a new game is a new conquest map, made
// by world creation; it leaves its name in the trace.
void modConquest_New_Game() {
  Stub_Trace("modConquest_New_Game");
  modWorld_Create_World(1);
}
// Stand-ins until the conquest issue: each only leaves its name in the trace.
void modConquest_Setup_Player(std::int16_t) { Stub_Trace("modConquest_Setup_Player"); }
void modConquest_Reset_Player_Items(std::int16_t) { Stub_Trace("modConquest_Reset_Player_Items"); }

// Stand-in until the conquest issue: no item is a team flag; it leaves its name in the trace.
bool modConquest_Is_Team_Flag(std::int32_t) {
  Stub_Trace("modConquest_Is_Team_Flag");
  return false;
}

// Stand-in until the conquest issue: the points are told but not kept; it leaves its name in the trace.
std::int16_t modConquest_Add_Point_X(std::int32_t uuid, std::int16_t points) {
  Stub_Trace("modConquest_Add_Point_X");
  for (int s = Player.Lower(); s <= Player.Upper(); ++s) {
    const PlayerRecord& p = Player.at(s);
    if (p.ConnectionIndex == NoConnection || p.InUse == 0 || p.UUID != uuid) continue;
    const std::string n = std::to_string(points < 0 ? -points : points);
    if (points >= 0) {
      Send_V_Text(p.ConnectionIndex, std::string("You earned ").append(n).append(" point(s)!"), kTextGreen, 0);
      Send_V_Text(p.ConnectionIndex, std::string("You earned ").append(n).append(" point(s)!"), kTextPaleGreen, 0);
    } else {
      Send_V_Text(p.ConnectionIndex, std::string("You lost ").append(n).append(" point(s)!"), kTextRed, 0);
      Send_V_Text(p.ConnectionIndex, std::string("You lost ").append(n).append(" point(s)!"), kTextLightRed, 0);
    }
    return static_cast<std::int16_t>(s);
  }
  return 0;
}
