/*
 * Turns a character's felt temperature into a level and a stamina cost, and tells him. The felt
 * value is a base temperature plus clothing warmth, adjusted for place and spells. The first band
 * of kBands that holds it sets TempLevel and TempStaminaLoss. modPlayer_Temp_Effect_All runs the
 * same step for each connected slot.
 */
#include "players/body_temperature.h"

#include <string>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "items/defs/item_defs.h"
#include "players/player_record.h"
#include "world/world_maps.h"
#include "world/world_state.h"

namespace {

struct Band {
  std::int16_t low, high, level, staminaLoss;
  const char* text;
};

// Bands are inclusive and run without gaps from -1000 to 1000. A value outside them matches none,
// so both fields keep their old values and the text stays empty.
constexpr Band kBands[] = {
    {-1000, 30, -2, 6, "You are very cold!"}, {31, 40, -1, 3, "You are cold."},
    {41, 50, 0, 0, "You are cool."},          {51, 80, 0, 0, "You are comfortable."},
    {81, 90, 0, 0, "You are warm."},          {91, 100, 1, 1, "You are hot."},
    {101, 1000, 2, 2, "You are very hot."},
};

}  // namespace

void modPlayer_Temp_Effect(std::int16_t Index, std::int16_t Force) {
  Guard("modPlayer_Temp_Effect", [&] {
    PlayerRecord& p = PlayerAt(Index);
    if (p.Level <= Settings.PKPROTECTIONLEVEL || p.Admin != 0 || p.Deity != 0 ||
        (Settings.NOSEASONS != 0 && Settings.USETERRAIN == 0)) {
      p.TempLevel = 0;
      p.TempStaminaLoss = 0;
      return;
    }
    std::int16_t w = p.Clothes.ItemID > 0 ? ItemDefs.at(p.Clothes.ItemID).Warmth : std::int16_t{0};
    std::int16_t t = WorldState.Temp;
    // Underground the world temperature holds and clothes lose 10. With terrain, the tile's type
    // gives the temperature. Otherwise height counts: elevation 115 is neutral, so 145 takes 30
    // off.
    if (p.Zpos != 0) {
      w = Sub16(w, 10);
    } else if (Settings.USETERRAIN != 0) {
      t = Settings.TerrainTypes.at(Terrain_Map.at(p.Xpos, p.Ypos)).Temp;
    } else {
      w = Sub16(Add16(w, 115), Elevation_Map.at(p.Xpos, p.Ypos));
    }
    if (p.Cold > 0) w = Sub16(w, 20);
    if (p.Warmth > 0) w = Add16(w, 20);
    const std::int16_t felt = Add16(t, w);
    const char* text = "";
    for (const Band& b : kBands) {
      if (felt >= b.low && felt <= b.high) {
        p.TempLevel = b.level;
        p.TempStaminaLoss = b.staminaLoss;
        text = b.text;
        break;
      }
    }
    const bool hasText = text[0] != '\0';
    // A level other than 0 is sent even to one who ignores notices. This also sends an empty text
    // when no band matched and an old level remains.
    if ((hasText && p.IgnoreNotices == 0) || p.TempLevel != 0 || Force != 0) {
      Send_V_Text(p.ConnectionIndex, text, 18, 0);
    }
  });
}

void modPlayer_Temp_Effect_All() {
  Guard("modPlayer_Temp_Effect_All", [] {
    // Every slot, wherever characters live; monsters feel nothing here.
    for (int s = 1; s <= Player.Upper(); ++s) {
      const PlayerRecord& p = Player.at(s);
      if (p.InUse == 0 || p.ConnectionIndex == NoConnection) continue;
      modPlayer_Temp_Effect(static_cast<std::int16_t>(s), 0);
    }
  });
}
