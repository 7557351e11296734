#include "world/view/presence.h"

#include <cstdlib>
#include <string>

#include "base/error_guard.h"
#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "items/map/item_cell_tests.h"
#include "players/player_record.h"
#include "world/view/effect_broadcasts.h"
#include "world/world_maps.h"

namespace {

constexpr std::int16_t kLeaveAnimation = 4;

// A cell the slot may be put on. The slot's own stored position only has to
// be on the map and empty: whatever item lies there, the slot stood there.
bool FreeFor(std::int16_t slot, int x, int y, int z, bool ownPosition) {
  if (Map_Check(x, y, z) == 0 || Presence_Map.at(x, y, z) != 0) return false;
  return ownPosition || modItem_Block(x, y, z, slot) == 0;
}

bool Mark(std::int16_t slot, int x, int y, int z, bool ownPosition = false) {
  if (!FreeFor(slot, x, y, z, ownPosition)) return false;
  Presence_Map.at(x, y, z) = static_cast<std::int16_t>(slot + 1);
  PlayerRecord& p = PlayerAt(slot);
  p.Xpos = static_cast<std::int16_t>(x);
  p.Ypos = static_cast<std::int16_t>(y);
  p.Zpos = static_cast<std::int16_t>(z);
  return true;
}

// Rings of growing radius around (x, y), each in the order dx then dy from the
// smallest. The cells inside a ring were all found taken before, so only the
// ring itself is looked at.
bool MarkNearest(std::int16_t slot, int x, int y, int z) {
  for (int r = 1; r <= Settings.MAPSIZE; ++r) {
    for (int dx = -r; dx <= r; ++dx) {
      const int step = std::abs(dx) == r ? 1 : 2 * r;
      for (int dy = -r; dy <= r; dy += step) {
        if (Mark(slot, x + dx, y + dy, z)) return true;
      }
    }
  }
  return false;
}

}  // namespace

void modWorld_Add_Player(std::int16_t slot) {
  int stage = 0;
  const auto line = [&](const std::string& d) {
    return "Error: modWorld_Add_Player : " + d + " : stage = " + std::to_string(stage);
  };
  GuardWith(line, [&] {
    PlayerRecord& p = PlayerAt(slot);
    if (Mark(slot, p.Xpos, p.Ypos, p.Zpos, true)) return;
    if (p.ConnectionIndex != NoConnection) {
      stage = 1;
      for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
          if (Mark(slot, p.Xpos + dx, p.Ypos + dy, p.Zpos)) return;
        }
      }
      p.Xpos = p.ResXpos;
      p.Ypos = p.ResYpos;
      p.Zpos = p.ResZpos;
      if (Mark(slot, p.Xpos, p.Ypos, p.Zpos)) return;
    }
    stage = 2;
    MarkNearest(slot, p.Xpos, p.Ypos, p.Zpos);
  });
}

void modWorld_Remove_Player(std::int16_t slot) {
  GuardWith(FixedLine("Error: modWorld_Remove_Player"), [&] {
    const PlayerRecord& p = PlayerAt(slot);
    std::int16_t& cell = Presence_Map.at(p.Xpos, p.Ypos, p.Zpos);
    // Another figure's mark stays: this slot may never have been marked here.
    if (cell == slot + 1) cell = 0;
    if (p.ConnectionIndex != NoConnection) modMisc_Send_Animation(kLeaveAnimation, p.Xpos, p.Ypos, p.Zpos, 0);
  });
}
