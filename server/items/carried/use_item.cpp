/*
 * Handles a character's item-use request. Passes_Checks first refuses the dead, the passed out,
 * plain administrators and early requests, and may refuse a character in water. The request's use
 * type then picks the handler. Refusals answer 1 silently, an early request answers 10, and the
 * kinds from 10 up return their handler's answer.
 */
#include <cstdint>
#include <string>

#include "base/error_guard.h"
#include "commands/admin_chat.h"
#include "core/settings/settings.h"
#include "core/time/game_time.h"
#include "items/carried/carry_checks.h"
#include "items/carried/use_kinds.h"
#include "items/item_requests.h"
#include "itemuse/hand_use.h"
#include "itemuse/item_use_calls.h"
#include "platform/random.h"
#include "players/player_record.h"
#include "protocol/messages/item_messages.h"

namespace {

// Added to the request time to give the earliest time at which the next use may come.
constexpr double kUsePace = 0.9;
// A character in water gets through only on a draw at or below this value.
constexpr double kWaterPassChance = 0.25;
constexpr std::int32_t kMacroWarnAbove = 50;
constexpr std::int32_t kMacroColour = 7;
constexpr std::int32_t kHandled = 1;
constexpr std::int32_t kEarly = 10;

// False when the character may not use anything now; an early request also
// counts towards the macro warning and answers kEarly through early.
bool Passes_Checks(std::int16_t Index, double now, bool& early) {
  // The order matters. An early request returns before LastUseTime moves, while the water draw
  // comes after it, so a use lost to the water still spends the pace.
  PlayerRecord& p = PlayerAt(Index);
  if (p.Life <= 0 || p.PassedOut > 0) return false;
  if (p.Admin != 0 && p.SuperAdmin == 0) return false;
  if (now < p.LastUseTime) {
    early = true;
    // The count stops at INT32_MAX instead of wrapping.
    if (p.UseCount < INT32_MAX) ++p.UseCount;
    if (p.UseCount > kMacroWarnAbove && Settings.DISABLEMACROWARNING == 0) {
      modMisc_Send_Admin_Chat(0,
                              std::string(" WARNING: MACRO : ")
                                  .append(p.Name.Trimmed())
                                  .append(" : Count=")
                                  .append(std::to_string(p.UseCount)),
                              kMacroColour);
    }
    return false;
  }
  p.LastUseTime = now + kUsePace;
  if (p.InWater != 0 && platform::Rnd() > kWaterPassChance) return false;
  return true;
}

std::int16_t Narrow(std::int32_t v) {
  // Clamps to the int16 range; for example, 70000 gives 32767.
  return static_cast<std::int16_t>(v < INT16_MIN ? INT16_MIN : (v > INT16_MAX ? INT16_MAX : v));
}

}  // namespace

std::int32_t modItem_Use_Item(std::int16_t Index, const clsPktuseItem& Packet) {
  return Guard<std::int32_t>("modItem_Use_Item", kHandled, [&]() -> std::int32_t {
    const double now = GetTime();
    bool early = false;
    if (!Passes_Checks(Index, now, early)) return early ? kEarly : kHandled;
    PlayerRecord& p = PlayerAt(Index);
    const std::int32_t slot = Packet.iIndex();
    const std::int32_t second = Packet.iIndex2();
    switch (Packet.UseType()) {
      case 0:
        Use_Eat(Index, slot);
        return kHandled;
      case 1:
        // Merge, split and auto-stack set the pace back to now, so they do not hold up the next
        // request.
        p.LastUseTime = now;
        Use_Merge(Index, slot, second);
        return kHandled;
      case 2:
        p.LastUseTime = now;
        Use_Split(Index, slot, second);
        return kHandled;
      case 3:
        p.LastUseTime = now;
        modItem_Auto_Stack(Index, Narrow(slot));
        return kHandled;
      case 10:
        return modItemUse_Player_Item_On_Map_Item(Index, slot, second, Packet.UseID(), Packet);
      case 20:
        return modItemUse_Player_Item_On_Map(Index, slot, Packet.Xpos(), Packet.Ypos(), Packet.UseID());
      case 30:
        return modItemUse_Player_Item_On_Player_Item(Index, slot, second, Packet.UseID(), Packet);
      case 40:
        return modItemUse_Hand_On_Map_Item(Index, second, Packet.UseID(), Packet.Data1(), Packet.Data2());
      case 50:
        return modItemUse_Hand_On_Player_Item(Index, slot, Packet.UseID(), Packet, Packet.Data1(), Packet.Data2());
      case 60:
        return modItemUse_Slot(Index, second, Packet.Data1(), Packet.UseID());
      case 70:
        return modItemUse_Player_Item_On_Player(Index, slot, Narrow(second), Packet.UseID());
      // Unknown kinds are answered 1 and still keep the pace set during the checks.
      default:
        return kHandled;
    }
  });
}
