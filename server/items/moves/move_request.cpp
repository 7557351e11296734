/*
 * Entry point for a move-item request, dispatching on the move type. Types 1 to 4 go to the
 * map-push, pick-up, drop and give branches, 50 to 69 arm an inventory slot, and 150 to 169 unarm
 * the matching spot. The whole dispatch runs inside a guard that turns a thrown error into a text
 * carrying the stage reached.
 */
#include "items/moves/move_request.h"

#include <string>

#include "base/error_guard.h"
#include "items/carried/arm_check.h"
#include "items/carried/arming.h"
#include "items/defs/item_defs.h"
#include "items/moves/move_branches.h"
#include "items/moves/move_rules.h"
#include "players/player_record.h"
#include "protocol/messages/item_messages.h"

namespace {

constexpr int kArmFirst = 50;
constexpr int kArmLast = 69;
// An unarm code is the arm code plus this offset, and the offset is removed again before calling
// modItem_Remove_Player_Spot.
constexpr int kUnarmOffset = 100;

void Arm(std::int16_t mover, const clsPktMoveItem& request) {
  const std::uint8_t code = request.MoveType();
  const ItemRecord item = PlayerAt(mover).Inventory.at(request.iIndex());
  if (item.ItemID == 0) return;  // nothing in the slot: nothing to answer
  if (!modItem_Arm_Check(mover, item.ItemID, code, item)) {
    Move_Refuse(mover, "You cannot put item there.");
    return;
  }
  Move_Refuse(mover, std::string("You ready ").append(ItemDefOrBlank(item.ItemID).Name.Trimmed()));
  // The request's move type itself is used as the spot to arm into.
  modItem_Add_To_Player_Spot(mover, code, request.iIndex());
}

}  // namespace

void modItem_Move_Item_2(std::int16_t mover, const clsPktMoveItem& request) {
  // Each branch sets this number before it runs, so a caught error names the branch: 1 pick-up, 2
  // push, 3 drop, 4 give, 5 arm, 7 unarm, 8 unsupported.
  int stage = 0;
  GuardWith(
      [&](const std::string& description) {
        return std::string("Error_modItem_Move_Item_2 : ")
            .append(description)
            .append(" : stage=")
            .append(std::to_string(stage));
      },
      [&] {
        const PlayerRecord& p = PlayerAt(mover);
        // Plain administrators may not move items at all, while super administrators continue.
        if (p.Admin != 0 && p.SuperAdmin == 0) {
          Move_Refuse(mover, "Admins may not manipulate items");
          return;
        }
        if (p.Life < 1 || p.PassedOut > 0) return;
        const int type = request.MoveType();
        const bool admin = p.Admin != 0;
        if (type == 2) {
          stage = 1;
          Move_Pick_Up(mover, request);
        } else if (type == 1) {
          stage = 2;
          Move_On_Map(mover, request);
        } else if (type == 3) {
          stage = 3;
          Move_Drop(mover, request);
        } else if (type == 4) {
          stage = 4;
          Move_Give(mover, request);
        } else if (type >= kArmFirst && type <= kArmLast && !admin) {
          stage = 5;
          Arm(mover, request);
        } else if (type >= kArmFirst + kUnarmOffset && type <= kArmLast + kUnarmOffset && !admin) {
          stage = 7;
          modItem_Remove_Player_Spot(mover, request.iIndex(), static_cast<std::uint8_t>(type - kUnarmOffset));
        } else {
          stage = 8;
          Move_Refuse(mover, "Move item failed. Not supported yet.");
        }
      });
}
