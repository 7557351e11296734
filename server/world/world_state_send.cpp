#include "world/world_state_send.h"

#include <algorithm>
#include <string>

#include "base/error_guard.h"
#include "core/connections/client_record.h"
#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "players/player_record.h"
#include "protocol/messages/effect_messages.h"
#include "protocol/messages/map_messages.h"
#include "world/world_maps.h"
#include "world/world_state.h"

namespace {

constexpr std::int16_t kEveryone = -99;

bool Night() {
  const std::int16_t h = WorldState.Hour;
  return (h >= 0 && h <= 5) || (h >= 19 && h <= 24);
}

// The world's temperature goes out as a byte; a stored value beyond it is cut
// to the byte's range rather than ending the message.
std::int64_t World_Temp_Byte() { return std::clamp<std::int64_t>(WorldState.Temp, 0, 255); }

// Sectors of 200 by 200 cells numbered from 1. The broadcast tests the light
// sector only when the dark one fails; a single send tests both in order.
std::int64_t Dark(const PlayerRecord& p, bool broadcast) {
  const int sx = p.Xpos / 200 + 1;
  const int sy = p.Ypos / 200 + 1;
  std::int64_t dark = 0;
  const bool inDark = sx == Settings.DARKSECTORXPOS && sy == Settings.DARKSECTORYPOS;
  const bool inLight = sx == Settings.LIGHTSECTORXPOS && sy == Settings.LIGHTSECTORYPOS;
  if (inDark) dark = 1;
  if ((!broadcast || !inDark) && inLight) dark = 2;
  if (p.Zpos != 0) dark = 1;
  if (p.Blind > 0) dark = 3;
  return dark;
}

void Send_To(std::int16_t connection, clsPktWorldState& state, clsPktSound& sound) {
  Send_Data(connection, state.Outgoing(), -1, -1);
  if (Night()) Send_Data(connection, sound.Outgoing(), -1, -1);
}

}  // namespace

void modWorld_Send_World_State(std::int16_t slot) {
  GuardWith([](const std::string& d) { return "Error: modWorld_Send_World_State : " + d; },
            [&] {
              clsPktWorldState state;
              state.SetState(Settings.MAPSIZE, WorldState.Year, WorldState.Month, WorldState.Day, WorldState.Hour,
                             WorldState.Minute);
              clsPktSound sound;
              sound.Looping(-1);
              sound.Sound("CRIKET");
              if (slot == kEveryone) {
                state.Temp(World_Temp_Byte());
                for (std::int16_t i = 1; i <= 100; ++i) {
                  // One bad connection (a slot that names no character) must not keep the rest in the dark.
                  GuardWith([](const std::string& d) { return "Error: modWorld_Send_World_State : " + d; },
                            [&] {
                              const ClientRecord& c = ClientAt(i);
                              if (c.ClientState != ClientInWorld) return;
                              state.Dark(Dark(PlayerAt(c.PlayerIndex), true));
                              Send_To(i, state, sound);
                            });
                }
                return;
              }
              const PlayerRecord& p = PlayerAt(slot);
              std::int64_t temp = World_Temp_Byte();
              if (Settings.USETERRAIN != 0) temp = Settings.TerrainTypes.at(Terrain_Map.at(p.Xpos, p.Ypos)).Temp;
              state.Temp(temp);
              state.Dark(Dark(p, false));
              Send_To(p.ConnectionIndex, state, sound);
            });
}
