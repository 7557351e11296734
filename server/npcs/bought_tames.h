// Traders and mules that players buy for gold. Each is a tame of its buyer
// that also carries his UUID in OwnerUUID, so the trade window knows him as
// the owner; its purse is TraderGold and its goods are its 50 pack slots.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct PlayerRecord;

// TRADERBUY and MULEBUY: the n-th of a kind costs n times its world.ini price.
void modTame_Trader_Buy(std::int16_t index);
void modTame_Mule_Buy(std::int16_t index);
// TAMETAKEGOLD amount, slot: gold out of the owner's tame into his pack.
void modTame_Take_Gold(std::int16_t index, const std::string& text);
// TAMESETPRICE percent, slot: the factor the trade window sells the goods at.
void modTame_Set_Price(std::int16_t index, const std::string& text);
// TAMEIMAGE image, slot: the picture of a bought trader.
void modTame_Image(std::int16_t index, const std::string& text);
// The giver hands the whole stack of pack slot k to tame T; an ordinary tame
// goes on to the race-item handling. The requested quantity plays no part.
void modTame_Drag_Give_Item(std::int16_t giver, std::int32_t k, std::int32_t quantity, std::int16_t T);

// The value and the Player slot of a "value, slot" argument: the value is the
// text before the first comma, the slot the text after it, one blank after the
// comma skipped. No slot text when the text ends before one (slot 0 then).
struct ValueAndSlot {
  std::string value;
  std::optional<std::string> slot;
};
ValueAndSlot Tame_Value_And_Slot(const std::string& argument);
// The Player slot the argument names; 0 when the text ended before one.
std::int16_t Tame_Argument_Slot(const ValueAndSlot& argument);
// Whether the tame in slot T belongs to the character p; otherwise the
// connection is told why not.
bool Tame_Owned_Or_Refuse(std::int16_t index, const PlayerRecord& p, std::int16_t T);
// The live monsters of that definition bought by the character with that
// UUID; released ones still carry his UUID and count.
std::int32_t Tame_Bought_Count(std::int32_t uuid, std::int16_t defNo);
