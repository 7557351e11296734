// The image a worn item shows on its wearer: its definition's wear image.
#include "items/stores/wear_image.h"

#include "base/error_guard.h"
#include "base/numbers.h"
#include "items/defs/item_defs.h"

std::uint8_t modItem_Wear_Image(std::int16_t itemID) {
  return Guard<std::uint8_t>("modItem_Wear_Image", 0, [&]() -> std::uint8_t {
    if (itemID <= 0) return 0;
    return CByte(ItemDefs.at(itemID).WearImage);
  });
}
