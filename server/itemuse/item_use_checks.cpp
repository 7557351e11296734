/*
 * Checks a rule must pass before a tool is used on a focus, plus the choice of that rule and the
 * key-to-lock match. Each check passes quietly, or sends the user one refusal line and returns
 * false, so a caller can stop at the first false. Every check reads the player through
 * Player.at(index), and the refusals go to that player's connection. Most checks are skipped when
 * their rule field is 0, so a rule asks only for what it sets.
 */
#include "itemuse/item_use_checks.h"

#include "core/misc/misc_geometry.h"
#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "guilds/guild_records.h"
#include "guilds/land_rights.h"
#include "items/defs/item_defs.h"
#include "items/defs/item_rules.h"
#include "items/item_record.h"
#include "items/item_views.h"
#include "itemuse/itemuse_defs.h"
#include "itemuse/itemuse_services.h"
#include "modes/factions.h"
#include "players/player_record.h"
#include "players/store/player_directory.h"

namespace {

// The colour every refusal line is sent with.
constexpr std::int32_t kRefusalColour = 6;

const PlayerRecord& User(std::int16_t index) { return Player.at(index); }

// Returns false so a check can refuse and fail in one statement, as in return Refused(...).
bool Refused(std::int16_t index, const std::string& text) {
  ItemUse_Refuse(index, text);
  return false;
}

}  // namespace

void ItemUse_Refuse(std::int16_t index, const std::string& text) {
  Send_V_Text(User(index).ConnectionIndex, text, kRefusalColour, 0);
}

// A positive useID is tried first but must match the exact tool and focus and be active. Useid 0,
// a mismatch or an inactive rule all fall through to modItemDef_ItemUse_Find. For example, useID 3
// naming an inactive rule ends in the lookup.
std::int16_t ItemUse_Choose_Rule(std::int16_t useID, std::int16_t tool, std::int16_t focus, std::int16_t key) {
  if (useID != 0 && useID <= ItemUseDefs.Upper()) {
    const ItemUseDef& named = ItemUseDefs.at(useID);
    if (named.Active != 0 && named.ItemTool == tool && named.ItemFocus == focus) return useID;
  } else if (useID < 0) {
    (void)ItemUseDefs.at(useID);  // a negative rule number names nothing
  }
  return modItemDef_ItemUse_Find(tool, focus, key);
}

bool ItemUse_Check_Perks(std::int16_t index, const ItemUseDef& rule) {
  // Only the user's Perks value is tested; a rule with Perks 0 lets everyone through.
  if (rule.Perks != 0 && User(index).Perks == 0) return Refused(index, "Sorry, this action requires Perks.");
  return true;
}

bool ItemUse_Check_Tool_Quantity(std::int16_t index, const ItemUseDef& rule, const ItemRecord& tool) {
  // The match must be exact and is checked only above 1. With ItemToolQty 5, a stack of 6 is
  // refused as surely as a stack of 4. A rule quantity of 0 or 1 accepts any stack.
  if (rule.ItemToolQty > 1 && tool.Quantity != rule.ItemToolQty)
    return Refused(index, "Tool quantity must be " + std::to_string(rule.ItemToolQty));
  return true;
}

bool ItemUse_Check_Focus_Quantity(std::int16_t index, const ItemUseDef& rule, const ItemRecord& focus) {
  // Same exact-match rule as the tool quantity, applied to the focus stack.
  if (rule.ItemFocusQty > 1 && focus.Quantity != rule.ItemFocusQty)
    return Refused(index, "Focus quantity must be " + std::to_string(rule.ItemFocusQty));
  return true;
}

bool ItemUse_Check_Guild(std::int16_t index, const ItemUseDef& rule) {
  // A Guild of 0 or less means any guild, or none, will do.
  if (rule.Guild > 0 && User(index).GuildID != rule.Guild)
    return Refused(index, "Use item failed. You must be in the guild " + guild.at(rule.Guild).Name.Trimmed() +
                              " to do this action.");
  return true;
}

bool ItemUse_Check_Named_Players(std::int16_t index, const ItemUseDef& rule) {
  // A first entry of 0 or less switches the list off. Otherwise the scan stops at the first 0, so
  // entries after a 0 are never matched.
  if (rule.Player[0] <= 0) return true;
  const std::int32_t uuid = User(index).UUID;
  for (const std::int32_t named : rule.Player) {
    if (named == 0) break;
    if (named == uuid) return true;
  }
  // The refusal always names whoever the first entry looks up, even when several players are
  // listed.
  return Refused(index, "Use item failed. Only " + PlayerDirectory.at(rule.Player[0]).Name.Trimmed() +
                            " can do this action.");
}

bool ItemUse_Check_Hand_On_Any_Tool(std::int16_t index, const ItemUseDef& rule) {
  // A rule whose ItemTool is -2 is always refused here.
  if (rule.ItemTool == -2) return Refused(index, "Use item failed. Not allowed.");
  return true;
}

bool ItemUse_Check_Aim(std::int16_t index, const ItemUseDef& rule, std::int16_t direction, std::int16_t angle) {
  if (rule.SetAim == 0) return true;
  // Both bounds are inclusive: direction 360 and angle 90 pass, while 0 fails either test.
  if (direction < 1 || direction > 360) return Refused(index, "Failed. Direction must be 1 to 360");
  if (angle < 1 || angle > 90) return Refused(index, "Failed. Angle must be 1 to 90");
  return true;
}

bool ItemUse_Check_Locked_Focus(std::int16_t index, const ItemRecord& focus) {
  // Any nonzero Locked value refuses, whatever its sign.
  if (focus.Locked != 0)
    return Refused(index, "Failed. The " + ItemDefs.at(focus.ItemID).Name.Trimmed() + " is locked.");
  return true;
}

bool ItemUse_Check_Repair_Need(std::int16_t index, const ItemUseDef& rule, const ItemRecord& tool) {
  // Either wear test alone refuses. A rule resetting weapon wear refuses a tool whose WeaponWear
  // is 0, even when its armour is worn.
  if ((rule.ResetWeapon != 0 && tool.WeaponWear < 1) || (rule.ResetArmor != 0 && tool.ArmorWear < 1))
    return Refused(index, "This item is not in need of repair.");
  return true;
}

bool ItemUse_Check_Skill_Bonus_Target(std::int16_t index, const ItemUseDef& rule, ItemRecord& focus) {
  if (rule.GiveSkillBonus <= 0) return true;
  // Quantity is tested first, so modItem_Got_Skill_Bonus only sees single items.
  if (focus.Quantity > 1) return Refused(index, "The target item quantity must be 1.");
  if (modItem_Got_Skill_Bonus(focus) == 0) return Refused(index, "The target item cannot be given a skill bonus.");
  return true;
}

bool ItemUse_Check_Proximity(std::int16_t index, std::int16_t useID, std::int16_t x, std::int16_t y,
                             std::int16_t level) {
  // Passes the user's connection index, not the player index, on to the proximity test.
  return modItemUse_Check_Proximity(User(index).ConnectionIndex, useID, x, y, level);
}

bool ItemUse_Check_Faction_Rank(std::int16_t index, const ItemUseDef& rule) {
  // Applies only while FACTIONRULES is on. A rank equal to FactionRank is refused: with
  // FactionRank 3, rank 3 fails and rank 2 passes.
  if (Settings.FACTIONRULES != 0 && rule.FactionRank > 0 && modFaction_Get_Rank(index) >= rule.FactionRank)
    return Refused(index, "This action requires Faction rank " + std::to_string(rule.FactionRank));
  return true;
}

bool ItemUse_Check_Range(std::int16_t index, const ItemUseDef& rule, std::int16_t x, std::int16_t y,
                         bool adminPasses) {
  const PlayerRecord& p = User(index);
  // The administrator bypass applies only when the caller sets adminPasses.
  if (adminPasses && p.Admin != 0) return true;
  // A distance exactly equal to Range passes; only beyond it is refused.
  if (modMisc_Dist(p.Xpos, p.Ypos, x, y) > rule.Range) return Refused(index, "Use item failed. Get closer.");
  return true;
}

bool ItemUse_Check_Tribunal(std::int16_t index, const ItemRecord& focus) {
  if (Settings.TRIBUNALRULES != 0 && focus.Unapproved != 0)
    return Refused(index,
                   "This item is from an item spawn that has not been approved by the Tribunal and therefore cannot "
                   "be used.");
  return true;
}

bool ItemUse_Check_Own_Land(std::int16_t index, const ItemUseDef& rule, const ItemRecord& focus) {
  if (rule.OwnLand != 0 &&
      !modMisc_ItemUse_On_Land(index, focus.Xpos, focus.Ypos, focus.Zpos, rule.PlotUse != 0, false))
    return Refused(index, "Use item failed. Not your land.");
  return true;
}

bool ItemUse_Key_Fits(const ItemRecord& key, const ItemRecord& lock) {
  // Two keys whose four data are all 0 also fit each other.
  return key.Data1 == lock.Data1 && key.Data2 == lock.Data2 && key.Data3 == lock.Data3 && key.Data4 == lock.Data4;
}
