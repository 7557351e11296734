/*
 * Fills and sends the location message of one figure or one map item, placed at a window column
 * and row. Send_Figure_At checks visibility, then tries the short monster message and falls back
 * to a full player location with worn images. Send_Item_At fills its message before checking
 * visibility. The int stage reference records progress for the caller's error line. Nothing here
 * catches errors.
 */
#include "world/view/figure_locations.h"

#include "base/errors.h"
#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "items/item_pool.h"
#include "items/item_views.h"
#include "monsters/monster_defs.h"
#include "players/player_record.h"
#include "players/player_status.h"
#include "players/player_wearing.h"
#include "protocol/messages/location_messages.h"
#include "world/view/monster_location.h"
#include "world/view/visibility.h"

namespace {

// 1 marks a figure the viewer may attack: in conquest anyone of another team
// but administrators; otherwise attackable monsters and characters shown as such.
std::int64_t FigureType(const PlayerRecord& viewer, const PlayerRecord& shown) {
  // In conquest the type ignores whether the figure is a monster: any non-admin of another team is
  // 1, and an admin is never 1.
  if (Settings.CONQUEST != 0) return (shown.Admin == 0 && shown.ConquestTeam != viewer.ConquestTeam) ? 1 : 0;
  // A slot with no connection is a monster. MonsterDefs.at fails on a monster number outside the
  // table.
  if (shown.ConnectionIndex == NoConnection) return MonsterDefs.at(shown.MonsterNo).NotAttackable != 0 ? 0 : 1;
  // For a character, any nonzero pType marks it attackable.
  return shown.pType != 0 ? 1 : 0;
}

}  // namespace

void Fill_Player_Location(clsPktPlayerLocation& message, std::int16_t viewer, std::int16_t shown, std::int64_t column,
                          std::int64_t row, int& stage) {
  const PlayerRecord& v = PlayerAt(viewer);
  const PlayerRecord& s = PlayerAt(shown);
  // Each stage value is set before the step it names, so a failure leaves the number of the step
  // that failed.
  stage = 301;
  message.Xpos(column);
  message.Ypos(row);
  // Four digits: a larger image number would reach the client as another picture.
  if (s.Image > 9999) RaiseError(ErrorKind::Overflow);
  message.Image(s.Image);
  message.ImageType(s.ImageType);
  message.Index(shown);
  stage = 302;
  message.Name(s.Name.Raw());
  // The bars are sent as percentages, not raw values.
  message.LifePercent(modPLayer_Life_Percent(shown));
  message.StaminaPercent(modPLayer_Stamina_Percent(shown));
  message.ManaPercent(modPLayer_Mana_Percent(shown));
  // The level is always sent as 0.
  message.Level(0);
  stage = 303;
  message.pType(FigureType(v, s));
  stage = 304;
  message.Light(s.Light);
  // Only Stealth 1 hides; -1, 2 and every other value are sent as 0.
  message.Stealth(s.Stealth == 1 ? 1 : 0);
  // Any nonzero owner index marks the figure tame.
  message.Tame(s.TameOwnerIndex != 0 ? 1 : 0);
}

void Fill_Item_Location(clsPktItemLocation& message, std::int32_t item, std::int64_t column, std::int64_t row) {
  ItemRecord& i = Items.at(item);
  message.Xpos(column);
  message.Ypos(row);
  message.spot(1);
  message.ItemID(i.ItemID);
  message.Index(item);
  message.Quantity(i.Quantity);
  message.Quality(modItem_Quality_Percent(i));
  message.MagicWeaponDamage(i.MagicWeaponDamage);
  // The three skill fields are zero unless the item has a skill bonus. Otherwise Data1 to Data3 go
  // out as bonus ID, value and spell.
  const bool bonus = modItem_Got_Skill_Bonus(i) != 0;
  message.SkillBonusID(bonus ? i.Data1 : 0);
  message.SkillBonusValue(bonus ? i.Data2 : 0);
  message.SpellID(bonus ? i.Data3 : 0);
}

void Send_Figure_At(std::int16_t connection, std::int16_t viewer, std::int16_t shown, std::int64_t column,
                    std::int64_t row, int& stage) {
  stage = 2;
  // A figure the viewer may not see leaves stage at 2 and sends nothing.
  if (modWorld_Can_Show_Player(viewer, shown) == 0) return;
  stage = 3;
  // A nonzero answer means the short monster message was already sent, so the player location is
  // skipped.
  if (modWorld_Send_Monster(connection, shown, static_cast<std::int16_t>(column), static_cast<std::int16_t>(row)) !=
      0) {
    stage = 4;
    return;
  }
  // A fresh message for every figure: nothing of the one before can show through.
  clsPktPlayerLocation message;
  Fill_Player_Location(message, viewer, shown, column, row, stage);
  stage = 305;
  // Worn images go on after filling, under stage 305.
  modPlayer_Wearing(shown, message);
  Send_Data(connection, message.Outgoing(), -1, -1);
  stage = 4;
}

void Send_Item_At(std::int16_t connection, std::int16_t viewer, std::int32_t item, std::int64_t column,
                  std::int64_t row, int& stage) {
  stage = 6;
  // The message is filled before visibility is checked, so a bad item index fails at stage 6.
  clsPktItemLocation message;
  Fill_Item_Location(message, item, column, row);
  stage = 7;
  if (modItem_Is_Visible(viewer, Items.at(item)) != 0) Send_Data(connection, message.Outgoing(), -1, -1);
  stage = 8;
}
