#include "items/carried/rune_bag.h"

#include "base/error_guard.h"
#include "core/transport/send.h"
#include "players/player_record.h"
#include "protocol/messages/magic_messages.h"

void modItem_Send_RuneBag(std::int16_t PlayerSlot) {
  Guard("modItem_Send_RuneBag", [&] {
    const PlayerRecord& p = PlayerAt(PlayerSlot);
    clsPktRuneBag message;
    for (std::int64_t k = 1; k <= 100; ++k) message.SetRuneData(p.RuneBag[static_cast<int>(k)], k);
    Send_Data(p.ConnectionIndex, message.Outgoing(), -1, -1);
  });
}
