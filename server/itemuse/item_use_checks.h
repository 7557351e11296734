// The checks the use kinds ask of a chosen rule before the staged use runs.
// Each kind calls the ones it needs in its own order; a check that fails has
// told the user why (colour 6; a monster's slot hears nothing) and the kind
// ends with result 2.
#pragma once

#include <cstdint>
#include <string>

struct ItemRecord;
struct ItemUseDef;

constexpr std::int16_t kUseRefused = 2;

// One refusal line to the user.
void ItemUse_Refuse(std::int16_t index, const std::string& text);

// The rule a tool on a focus calls up: UseID itself when it names an active
// rule for exactly this tool and focus, else the first rule that fits the
// tool, the focus and the key, active or not. A UseID past the table's end
// falls to the lookup; a negative one is an error. 0 when none fits.
std::int16_t ItemUse_Choose_Rule(std::int16_t useID, std::int16_t tool, std::int16_t focus, std::int16_t key);

bool ItemUse_Check_Perks(std::int16_t index, const ItemUseDef& rule);
bool ItemUse_Check_Tool_Quantity(std::int16_t index, const ItemUseDef& rule, const ItemRecord& tool);
bool ItemUse_Check_Focus_Quantity(std::int16_t index, const ItemUseDef& rule, const ItemRecord& focus);
bool ItemUse_Check_Guild(std::int16_t index, const ItemUseDef& rule);
bool ItemUse_Check_Named_Players(std::int16_t index, const ItemUseDef& rule);
bool ItemUse_Check_Hand_On_Any_Tool(std::int16_t index, const ItemUseDef& rule);
bool ItemUse_Check_Aim(std::int16_t index, const ItemUseDef& rule, std::int16_t direction, std::int16_t angle);
bool ItemUse_Check_Locked_Focus(std::int16_t index, const ItemRecord& focus);
bool ItemUse_Check_Repair_Need(std::int16_t index, const ItemUseDef& rule, const ItemRecord& tool);
// Clears out-of-range bonus data of the focus as it tests it.
bool ItemUse_Check_Skill_Bonus_Target(std::int16_t index, const ItemUseDef& rule, ItemRecord& focus);
bool ItemUse_Check_Proximity(std::int16_t index, std::int16_t useID, std::int16_t x, std::int16_t y,
                             std::int16_t level);
bool ItemUse_Check_Faction_Rank(std::int16_t index, const ItemUseDef& rule);
// Chebyshev distance from the user to (x, y) within the rule's range; an
// administrator passes when adminPasses is set.
bool ItemUse_Check_Range(std::int16_t index, const ItemUseDef& rule, std::int16_t x, std::int16_t y,
                         bool adminPasses);
bool ItemUse_Check_Tribunal(std::int16_t index, const ItemRecord& focus);
// OWNLAND: a tool's rule on a map item needs the land the focus lies on to be
// the user's to use (PLOTUSE lets administrators' plots count too). The same
// test guards the text a SETWRITING use opened, when it comes back.
bool ItemUse_Check_Own_Land(std::int16_t index, const ItemUseDef& rule, const ItemRecord& focus);
// The four key data of a tool and a lock are the same.
bool ItemUse_Key_Fits(const ItemRecord& key, const ItemRecord& lock);
