// A step request: the step itself, what the mover and the onlookers now see,
// what the new cell does to the mover, a super administrator's trails, and
// always the answering event once the request got past its tests.
#include <string>

#include "base/error_guard.h"
#include "core/transport/send.h"
#include "core/transport/trailer_checks.h"
#include "guilds/land_rights.h"
#include "handlers/request_frame.h"
#include "handlers/request_handlers.h"
#include "items/item_requests.h"
#include "items/map/item_placement.h"
#include "platform/console_model.h"
#include "players/player_record.h"
#include "players/movement.h"
#include "players/player_view.h"
#include "protocol/messages/effect_messages.h"
#include "protocol/messages/map_messages.h"
#include "world/map_edits.h"
#include "world/surface_damage.h"
#include "world/terrain/background_tiles.h"
#include "world/view/line_update.h"
#include "world/view/view_window.h"
#include "world/world_maps.h"

namespace {

constexpr std::int16_t kNoStep = 5;
constexpr std::int16_t kElevationOff = 32000;

bool Send_Extra_Data() {
  const auto& boxes = platform::Console().CheckBoxes;
  const auto it = boxes.find("chkSendExtraData");
  return it != boxes.end() && it->second.Value;
}

void Surface_Trail(std::int16_t Index, std::int16_t slot) {
  const PlayerRecord& p = PlayerAt(slot);
  const std::int16_t value = p.SurfaceTrail;
  // The trail commands only store 0..255; anything else is treated as off.
  if (value < 0 || value > 255) return;
  const int width = p.SurfaceTrailWidth > 1 ? p.SurfaceTrailWidth : 1;
  if (width == 1) {
    modWorld_Change_Surface(Index, "\\SURFACE " + std::to_string(value));
    return;
  }
  const std::int16_t x0 = p.Xpos, y0 = p.Ypos, z = p.Zpos;
  for (int dx = -1; dx <= width - 2; ++dx) {
    for (int dy = -1; dy <= width - 2; ++dy) {
      const auto x = static_cast<std::int16_t>(x0 + dx);
      const auto y = static_cast<std::int16_t>(y0 + dy);
      if (Map_Check(x, y, z) == 0 || !modMisc_Super_Admin_Land(slot, x, y)) continue;
      Grass_Map.at(x, y, z) = static_cast<std::uint8_t>(value);
      modWorld_Update_Background(x, y, z);
    }
  }
  modWorld_Send_Update(x0, y0, z, 0);
}

void Trails(std::int16_t Index, std::int16_t slot) {
  const PlayerRecord& p = PlayerAt(slot);
  if (p.SuperAdmin == 0 || !modMisc_Super_Admin_Land(slot, p.Xpos, p.Ypos)) return;
  const std::int16_t x = p.Xpos, y = p.Ypos, z = p.Zpos;
  if (p.ItemTrail >= 1) {
    modItem_Place_Item(p.ItemTrail, x, y, z, 1, -1, 1, -1);
  } else if (p.ItemTrail == -1) {
    modItem_Delete_From_Map(x, y, z);
  }
  if (p.StreamTrail != 0) modWorld_Add_Stream(x, y, true);
  if (p.ElevationTrail != kElevationOff) {
    const std::int16_t h = p.ElevationTrail;
    // The block reaches one cell past the mover; off the map there is nothing to raise.
    const std::int16_t cells[4][2] = {{x, y}, {x, static_cast<std::int16_t>(y + 1)},
                                      {static_cast<std::int16_t>(x + 1), static_cast<std::int16_t>(y + 1)},
                                      {static_cast<std::int16_t>(x + 1), y}};
    for (const auto& c : cells) {
      if (Map_Check(c[0], c[1], z) != 0) modWorld_Adjust_Elevation(c[0], c[1], h);
    }
  }
  Surface_Trail(Index, slot);
}

}  // namespace

void Recv_Move_Player(std::int16_t Index, InFrame& in) {
  static clsPktMovePlayer request;
  GuardWith(FixedLine("Error: Recv_Move_Player"), [&] {
    if (!Recv_Framed_Message(Index, in, request)) return;
    if (!Request_In_World(Index) || !Request_World_Running()) return;
    const std::int16_t slot = Request_Slot(Index);
    clsPktEvent answer;
    answer.EventValue(0);
    std::int16_t direction = request.Direction();
    // A direction no keypad has is taken as standing still.
    if (direction < 1 || direction > 9) direction = kNoStep;
    const std::int16_t result = direction == kNoStep ? 0 : modPlayer_Move_Player(slot, direction);
    if (result == 0) {
      // The event goes out whatever the trails do; their failures are logged apart.
      GuardWith(FixedLine("Error: Recv_Move_Player"), [&] {
        PlayerRecord& p = PlayerAt(slot);
        if (p.ViewOffset != request.ViewOffset() || Send_Extra_Data()) {
          p.ViewOffset = request.ViewOffset();
          modPlayer_View_Change(slot);
          modWorld_Send_Update(p.Xpos, p.Ypos, p.Zpos, 0);
        } else {
          modWorld_Send_Line_Update(Index, slot, direction);
        }
        modItem_Step_Onto_Item(slot, 0);
        modWorld_Surface_Damage(slot);
        Trails(Index, slot);
      });
    }
    answer.Result(result);
    Send_Data(Index, answer.Outgoing(), -1, -1);
  });
}
