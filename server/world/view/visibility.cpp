#include "world/view/visibility.h"

#include "base/error_guard.h"
#include "core/connections/client_record.h"
#include "core/transport/send.h"
#include "npcs/tames.h"
#include "players/player_record.h"

namespace {

bool Set(std::int16_t flag) { return flag != 0; }
bool Hidden(const PlayerRecord& p) { return p.Stealth == 1; }

}  // namespace

std::int16_t modWorld_Can_Show_Player(std::int16_t viewer, std::int16_t shown) {
  // An error answers "shown": no rule that hides anything has decided yet.
  return Guard<std::int16_t>("modWorld_Can_Show_Player", -1, [&]() -> std::int16_t {
    if (viewer == shown) return -1;
    const PlayerRecord& v = PlayerAt(viewer);
    const PlayerRecord& s = PlayerAt(shown);
    // An ultra administrator on a secret account is not on the map for anyone
    // but his peers, hidden or not.
    if (s.ConnectionIndex != NoConnection && Set(s.Admin) && Set(s.UltraAdmin) &&
        Set(ClientAt(s.ConnectionIndex).Secret) && !Set(v.UltraAdmin)) {
      return 0;
    }
    if (Set(v.Admin) && Set(v.SuperAdmin)) return -1;
    if (!Set(s.Admin) && Set(v.Admin)) return -1;
    if (Set(v.Deity)) return -1;
    if (v.StealthVision > 0 && !Set(s.Admin)) return -1;
    if (s.TameOwnerIndex > 0 && v.UUID == TameOwners.at(s.TameOwnerIndex).OwnerUUID) return -1;
    if (Hidden(s) && Set(s.Admin) && Set(s.SuperAdmin) && !Set(v.SuperAdmin)) return 0;
    if (Hidden(s) && !Set(v.Admin)) return 0;
    return -1;
  });
}
