/*
 * Fills a location message's worn-image fields from the slot's record. Head, chest and legs show
 * the armour's wear image when it has one, and the body image otherwise. Weapon, shield and
 * clothes show only their wear image. A record with Image >= 1 sends 0 in every field.
 */
#include "players/player_wearing.h"

#include "base/error_guard.h"
#include "items/stores/wear_image.h"
#include "players/player_record.h"
#include "protocol/messages/location_messages.h"

namespace {

// Armour shows its own look; without one (or without armour) the body part shows.
std::uint8_t WornOr(const ItemRecord& armour, std::uint8_t body) {
  // A wear image of 0 means the item has no look of its own, so the body part shows through.
  const std::uint8_t worn = modItem_Wear_Image(armour.ItemID);
  return worn != 0 ? worn : body;
}

}  // namespace

void modPlayer_Wearing(std::int16_t slot, clsPktPlayerLocation& message) {
  Guard("modPlayer_Wearing", [&] {
    const PlayerRecord& p = PlayerAt(slot);
    const bool fixedImage = p.Image >= 1;
    message.Head(fixedImage ? 0 : WornOr(p.HeadArmor, p.HeadImage));
    // Arms take no armour here, so they always show the body image.
    message.Arms(fixedImage ? 0 : p.ArmsImage);
    message.Chest(fixedImage ? 0 : WornOr(p.ChestArmor, p.ChestImage));
    message.Legs(fixedImage ? 0 : WornOr(p.LegArmor, p.LegsImage));
    message.Weapon(fixedImage ? 0 : modItem_Wear_Image(p.Weapon.ItemID));
    message.Sheild(fixedImage ? 0 : modItem_Wear_Image(p.Shield.ItemID));
    message.Wearing(fixedImage ? 0 : modItem_Wear_Image(p.Clothes.ItemID));
  });
}
