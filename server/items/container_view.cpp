// Showing a container: each occupied slot as an item at the container's spot,
// followed by its writing and the writer's name when the script is readable.
#include "base/error_guard.h"
#include "commands/chat/chat_guards.h"
#include "core/transport/send.h"
#include "items/containers.h"
#include "items/defs/item_defs.h"
#include "items/item_texts.h"
#include "items/map/item_messages.h"
#include "players/player_record.h"
#include "players/store/player_directory.h"
#include "protocol/messages/item_messages.h"
#include "protocol/text_colors.h"

namespace {

constexpr std::int32_t kContainerSpot = 31;

// A writing from before the directory knew its writer (or a monster's label,
// written as -1) shows without a name rather than stopping the whole list.
std::string Writer_Name(std::int32_t uuid) {
  if (uuid < PlayerDirectory.Lower() || uuid > PlayerDirectory.Upper()) return "";
  return PlayerDirectory.at(uuid).Name.Trimmed();
}

void Send_Slot_Writing(std::int16_t connection, int slotNo, const ItemRecord& slot) {
  const ItemTextRecord& writing = ItemTexts.at(slot.TextIndex);
  clsPktContainerText message;
  message.ContainerIndex(slotNo);
  message.Text(Strip_Control_Marks(writing.Text.Trimmed()) + " ~~~ " + Writer_Name(writing.WriterUUID));
  Send_Data(connection, message.Outgoing(), -1, -1);
}

}  // namespace

void modItem_Send_Container(std::int16_t PlayerIndex, std::int32_t ContainerIndex) {
  Guard("modItem_Send_Container", [&] {
    const std::int16_t connection = PlayerAt(PlayerIndex).ConnectionIndex;
    bool shown = false;
    for (int s = 1; s <= 20; ++s) {
      // Read again after each send: nothing here changes the table, but a
      // reference must not outlive a call that could.
      ItemRecord slot = Containers.at(ContainerIndex).Slots[s];
      if (slot.ItemID == 0) continue;
      shown = true;
      modItem_Send_Item(PlayerIndex, slot, kContainerSpot, s);
      if (slot.TextIndex > 0 && ItemDefs.at(slot.ItemID).Ancient == 0) Send_Slot_Writing(connection, s, slot);
    }
    if (!shown) Send_V_Text(connection, "This container is empty", kTextOrange, 0);
  });
}
