// A step request: the step itself, what the mover and the onlookers now see,
// what the new cell does to the mover, a super administrator's trails, and
// always the answering event once the request got past its tests.
#include <string>

#include "base/error_guard.h"
#include "core/transport/send.h"
#include "core/transport/trailer_checks.h"
#include "handlers/admin_trails.h"
#include "handlers/request_frame.h"
#include "handlers/request_handlers.h"
#include "items/map/step_onto_item.h"
#include "platform/console_model.h"
#include "players/player_record.h"
#include "players/movement.h"
#include "players/player_view.h"
#include "protocol/messages/effect_messages.h"
#include "protocol/messages/map_messages.h"
#include "world/surface_damage.h"
#include "world/view/line_update.h"
#include "world/view/view_window.h"

namespace {

constexpr std::int16_t kNoStep = 5;

bool Send_Extra_Data() {
  const auto& boxes = platform::Console().CheckBoxes;
  const auto it = boxes.find("chkSendExtraData");
  return it != boxes.end() && it->second.Value;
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
        Apply_Admin_Trails(Index, slot);
      });
    }
    answer.Result(result);
    Send_Data(Index, answer.Outgoing(), -1, -1);
  });
}
