// The staged use: one item use carried out after a use kind has chosen its
// rule and tested what the rule asks. The stages run in one fixed order and
// share the locals of ItemUseRollState.
#pragma once

#include <cstdint>

// Use types of the use request.
constexpr std::int16_t kUseItemOnMapItem = 10;
constexpr std::int16_t kUseItemOnMap = 20;
constexpr std::int16_t kUseItemOnItem = 30;
constexpr std::int16_t kUseHandOnMapItem = 40;
constexpr std::int16_t kUseHandOnItem = 50;
constexpr std::int16_t kUseItemOnPlayer = 70;

// Carries out rule UseIndex for the character in slot PlayerIndex. ToolItem
// is an inventory slot 1..50 or 0 for none; FocusItem a pool index (use
// types 10, 20, 40), an inventory slot (30, 50) or a Player slot (70).
// 1 after every success and after a refusal (skill untrained, stamina,
// burden, inn room); after a failure 1 when the rule's failure changed the
// focus, the tool or the user, else 0; 0 when an error ended the use, which
// is logged with the stage it reached. The caller sends the user's stats.
std::int16_t modItemUse_Roll(std::int16_t& PlayerIndex, std::int16_t& UseIndex, std::int16_t& UseType,
                             std::int32_t& ToolItem, std::int32_t& FocusItem, std::int16_t TargetX,
                             std::int16_t TargetY, std::int16_t Data1, std::int16_t Data2, std::int16_t Data3,
                             std::int16_t Data4);
