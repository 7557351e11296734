// The rules that several kinds of item move share: booby traps, items that
// belong to someone, who owns an item where it lands, when two stacks merge
// and when a map item takes another into its container.
#pragma once

#include <cstdint>
#include <string>

#include "items/item_record.h"

// Refusals go to the mover in this colour.
inline constexpr std::int32_t kMoveRefusalColour = 6;
void Move_Refuse(std::int16_t mover, const std::string& text);

// A booby-trapped map item blows up in the mover's face and leaves debris
// that clears away after a few item passes; the item itself stays.
void Move_Booby_Trap(std::int16_t mover, std::int32_t index);

// Whose item was taken, for the history line once the move has succeeded.
struct Theft {
  bool marked = false;
  std::int32_t ownerUUID = 0;
};

// An item owned by someone else may be handled when items are stealable (the
// move is then marked as a theft) or when onOwnLand says the land allows it;
// otherwise the mover is told whose it is and the answer is false.
bool Move_Owned_Item_Allowed(std::int16_t mover, const ItemRecord& item, bool onOwnLand, Theft& theft);

// The history line of a theft: verb is " took " or " moved ".
std::string Move_Theft_Text(std::int16_t mover, const Theft& theft, const char* verb, std::int16_t itemID);
// Writes that line at the mover's place when the move was marked as a theft.
void Move_Theft_Line(std::int16_t mover, const Theft& theft, const char* verb, std::int16_t itemID);

// Who owns an item that now lies on (x, y): the parcel's owner on the mover's
// own land (or for a raft pushed anywhere the mover's land would count),
// nobody with a decay countdown on PLOT land that lets items decay.
void Move_Landing(std::int16_t mover, ItemRecord& item, std::int16_t x, std::int16_t y, std::int16_t level, bool raft);

// Whether the moved stack may join target (an item of the same number).
// movedIndex is the moved map item (0 for an item from an inventory), so a
// push of an item onto itself is refused.
bool Move_Stack_Allowed(std::int16_t mover, std::int32_t targetIndex, const ItemRecord& moved, std::int32_t movedIndex);

// Whether target (a map item of another number) takes the moved item into a
// container; the container record that is to receive it, 0 when refused (the
// mover has been told). A trap in the way goes off on the mover. fromMap
// picks the wording and tests of a push rather than a drop.
std::int32_t Move_Container_For(std::int16_t mover, std::int32_t targetIndex, const ItemRecord& moved, bool fromMap);
