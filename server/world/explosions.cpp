/*
 * Carries out blasts, mortar shells and meteorite strikes on the world maps. modMisc_Explode works
 * over a square around the centre: a small crater on unclaimed ground, animations, and ground and
 * item damage on the inner cells, plus harm to whoever stands on any cell of the square, with
 * conquest credit going to the causer. modMisc_Mortar only works out where a shell lands and
 * queues an Explode event four seconds on, carrying the landing point, strength, slot and UUID.
 * modMisc_Meteorite digs a stepped crater, rings it with fire, scars the ground, kills what stands
 * in the ring, may bring sky monsters and can leave an item at the centre. Each public routine
 * runs its work inside Guard under its own name.
 */
#include "world/explosions.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "commands/global_message.h"
#include "core/log/log.h"
#include "core/misc/animation.h"
#include "core/settings/settings.h"
#include "core/time/events.h"
#include "core/time/game_time.h"
#include "core/transport/send.h"
#include "guilds/land_parcels.h"
#include "guilds/land_plots.h"
#include "guilds/land_rights.h"
#include "items/map/blood.h"
#include "items/defs/item_defs.h"
#include "items/item_pool.h"
#include "items/map/item_placement.h"
#include "items/map/map_items.h"
#include "modes/conquest.h"
#include "monsters/monster_add.h"
#include "monsters/monster_spawn_pass.h"
#include "platform/random.h"
#include "players/life.h"
#include "players/player_record.h"
#include "players/player_status.h"
#include "players/store/player_directory.h"
#include "protocol/text_colors.h"
#include "world/terrain/background_tiles.h"
#include "world/terrain/ground_height.h"
#include "world/view/effect_broadcasts.h"
#include "world/view/view_window.h"
#include "world/world_maps.h"
#include "world/world_state.h"

namespace {

// Cells per parcel side, used by Parcel to turn a cell into parcel indices.
constexpr int kParcelSide = 20;
// Surface value of scorched ground on level 0; the tests count cells holding it as scarred.
constexpr std::uint8_t kScarredSurface = 15;
// Meteorites skip places with both coordinates below this while the newcomers' island is enabled.
constexpr int kNewcomersCorner = 200;
// First of three consecutive sky-monster kinds, 428 to 430.
constexpr std::int16_t kFirstSkyMonster = 428;
// Conquest points for an explosion kill: 5 for a monster, 10 for a character.
constexpr int kMonsterCredit = 5;
constexpr int kCharacterCredit = 10;
// Seconds between firing a mortar and its shell's Explode event.
constexpr double kShellFlight = 4;

std::int16_t Nearest(double v) { return CInt16(v); }

// Bounds are inclusive, 0..MAPSIZE; used to skip crater cells past the edge.
bool In_Grid(int x, int y) { return x >= 0 && y >= 0 && x <= Settings.MAPSIZE && y <= Settings.MAPSIZE; }

// The parcel of a cell, or none for a place off the playable map.
const LandParcel* Parcel(int x, int y) {
  if (Map_Check(S16(x), S16(y), 0) == 0) return nullptr;
  // Integer division by 20, so (25, 12) lies in parcel (1, 0).
  return &Land_Owner_Map.at(x / kParcelSide, y / kParcelSide);
}

// Off-map cells return false here; callers that loop over cells check Map_Check first.
bool No_Damage(int x, int y) {
  const LandParcel* p = Parcel(x, y);
  return p != nullptr && p->NoExplodeDamage != 0;
}

// Off-map cells are never unclaimed, so no crater or scarring reaches them.
bool Unclaimed(int x, int y) { return Parcel(x, y) != nullptr && modMisc_Is_Land_Unclaimed(S16(x), S16(y)) != 0; }

// Places one copy with radius 1 and the forced and stack flags at -1. The result is the pool index
// of the new item; Replace_Keeping_Resets treats 0 or less as nothing placed.
std::int32_t Place(std::int16_t id, int x, int y, int z) {
  const std::int16_t forced = -1, radius = 1, stack = -1;
  return modItem_Place_Item(id, S16(x), S16(y), S16(z), std::int32_t{1}, forced, radius, stack);
}

// Puts the replacement in place of the cell's item, keeping its reset values.
void Replace_Keeping_Resets(std::int32_t item, std::int16_t id, int x, int y, int z) {
  // The old record is copied by value before placing, so its reset fields are read as they were
  // before the placement touches the cell.
  const ItemRecord old = Items(item);
  const std::int32_t made = Place(id, x, y, z);
  // When placement fails the reset values are not carried anywhere.
  if (made <= 0) return;
  ItemRecord& now = Items(made);
  now.ResetCount = old.ResetCount;
  now.ResetID = old.ResetID;
  now.ResetTimeout = old.ResetTimeout;
}

// Below 200 the radius is 2; otherwise strength / 100 is rounded and clamped to 2..5. The tests
// show halves going to the even neighbour through CInt16: 250 gives 2, 350 and 450 give 4, and
// 1000 rounds to 10 and is clamped to 5.
int Blast_Radius(int strength) {
  if (strength < 200) return 2;
  return std::clamp<int>(Nearest(strength / 100.0), 2, 5);
}

// The centre takes full strength. A cell with either offset exactly ±2 takes a quarter, and every
// other cell takes half, including offsets 3 to 5. At strength 600: (2, 0) and (4, 2) take 150,
// while (3, 3) and (5, 5) take 300.
int Cell_Damage(int strength, int i, int h) {
  if (i == 0 && h == 0) return strength;
  if (std::abs(i) == 2 || std::abs(h) == 2) return Nearest(strength / 4.0);
  return Nearest(strength / 2.0);
}

// Applies a blast to the ground and item of one inner cell. Unclaimed land is scarred (15 on level
// 0, cleared on other levels), and its item becomes EXPLODEDEBRIS unless it sits at the centre or
// is a conquest team flag. On plot land only items with a BreakID wear: damage adds up across
// blasts, and the item turns into its BreakID once the sum exceeds BreakDurability, e.g. 60 then
// 120 against 100. Any other land is left alone.
void Ground_And_Items(int X, int Y, int z, int damage, bool centre) {
  const std::int32_t item = MapItems(X, Y, z);
  if (Unclaimed(X, Y)) {
    Grass_Map(X, Y, z) = z == 0 ? kScarredSurface : 0;
    modWorld_Update_Background(S16(X), S16(Y), S16(z));
    // The centre item survives; only the ground under it changes.
    if (item == 0 || centre) return;
    if (Settings.CONQUEST && modConquest_Is_Team_Flag(item)) return;
    Replace_Keeping_Resets(item, Settings.EXPLODEDEBRIS, X, Y, z);
  } else if (modMisc_Is_Land_Plot(S16(X), S16(Y), 0) != 0) {
    if (item == 0 || centre) return;
    ItemRecord& it = Items(item);
    const ItemDef& def = ItemDefs(it.ItemID);
    if (def.BreakID <= 0) return;
    // Wear past the 16-bit range stays at its top instead of ending the blast.
    it.ExplodeDamage = S16(std::min(32767, it.ExplodeDamage + damage));
    // The comparison is strict: wear of exactly BreakDurability leaves the item standing, and the
    // wear keeps adding up on the same record.
    if (it.ExplodeDamage > def.BreakDurability) Replace_Keeping_Resets(item, def.BreakID, X, Y, z);
  }
}

std::string Directory_Name(std::int32_t uuid) {
  // An out-of-range UUID gives an empty name instead of a lookup.
  if (uuid < PlayerDirectory.Lower() || uuid > PlayerDirectory.Upper()) return "";
  return PlayerDirectory.at(uuid).Name.Trimmed();
}

// Hurts the slot standing on the cell; true when it was hurt.
bool Hurt(std::int16_t s, int damage, bool spareNonPK, std::int16_t causerSlot, std::int32_t causerUUID) {
  if (s < 1) return false;
  PlayerRecord& p = PlayerAt(s);
  // A slot with a connection is a character. One without is treated as a monster, which sparing
  // never protects.
  const bool character = p.ConnectionIndex != NoConnection;
  if (spareNonPK && character && p.PK == 0) return false;
  if (p.Life < 1 || p.Admin != 0) return false;
  // The connection is read before the blow, so every text goes to the connection the slot had when
  // it was hit.
  const std::int16_t to = p.ConnectionIndex;
  Send_V_Text(to, "An explosion damaged you for " + std::to_string(damage), kTextRed, 0);
  const bool killed = modPlayer_Reduce_Life(s, S16(damage), -1, 0) != 0;
  // Kill credit needs conquest, a positive causer UUID and a victim other than the causer. A
  // character kill is worth 10 points, a monster kill 5.
  if (killed && Settings.CONQUEST && causerUUID > 0 && causerUUID != PlayerAt(s).UUID) {
    Send_V_Text(to, std::string("An explosion from ").append(Directory_Name(causerUUID)).append(" killed you!"),
                kTextLightRed, 0);
    const std::int16_t k =
        modConquest_Add_Point_X(causerUUID, S16(character ? kCharacterCredit : kMonsterCredit));
    // k is the slot returned for the credited causer; below 1 no one is told. The same text is
    // sent twice, in two colours.
    if (k >= 1) {
      const std::string text = std::string("One of your explosions killed ").append(PlayerAt(s).Name.Trimmed()).append("!");
      Send_V_Text(PlayerAt(k).ConnectionIndex, text, kTextGreen, 0);
      Send_V_Text(PlayerAt(k).ConnectionIndex, text, kTextPaleGreen, 0);
    }
  }
  // Blood and stats use the record read after the blow.
  const PlayerRecord& v = PlayerAt(s);
  modItem_Drop_Blood(S16(damage), v.Xpos, v.Ypos, v.Zpos, s);
  modPlayer_Send_Stats(s);
  // The hurt text names the causer by slot, whether or not conquest is on.
  if (causerSlot != 0) {
    Send_V_Text(to, std::string("An explosion from ").append(PlayerAt(causerSlot).Name.Trimmed()).append(" hurt you!"),
                kTextRed, 0);
  }
  return true;
}

// Forces fire onto the cell; true when it took the place of another item.
bool Burn(int x, int y, int z) {
  // True only when a different item was there. An existing fire does not count as destroyed, and
  // an empty cell still gets fire.
  const std::int32_t before = MapItems(x, y, z);
  const bool replaces = before != 0 && Items(before).ItemID != FireItemID;
  Place(FireItemID, x, y, z);
  return replaces;
}

void Strike_Down(int x, int y, int level) {
  // Presence_Map stores slot + 1, with 0 for an empty cell.
  const std::int16_t s = S16(Presence_Map(x, y, level) - 1);
  if (s < 1) return;
  const PlayerRecord& p = PlayerAt(s);
  if (p.Life <= 0 || p.Admin != 0) return;
  // Always fatal: more than the life left, summed wide so a full bar cannot overflow.
  const std::int32_t blow = std::min<std::int32_t>(std::int32_t{p.Life} + 1, 32767);
  // Life 32767 gives 32768, which is capped back to 32767 and still takes all the life there is.
  modPlayer_Reduce_Life(s, S16(blow), -1, 0);
  const PlayerRecord& after = PlayerAt(s);
  // Only characters are announced to the world; monsters die without a message.
  if (after.ConnectionIndex != NoConnection) {
    modMisc_Send_Global_Message(std::string("A meteorite has killed ").append(after.Name.Trimmed()).append("!!!"),
                                kTextOrange);
  }
}

void Sky_Monster(int x, int y) {
  // METEORITESPAWN is a percent: the roll times 100 must fall below it, so a chance of 25 lets a
  // roll of 0.2 through and stops 0.3.
  if (Settings.METEORITESPAWN <= 0 || platform::Rnd() * 100 >= Settings.METEORITESPAWN) return;
  // floor(roll * 3) picks 0 to 2, so a roll of 0.1 gives kind 428 and 0.9 gives kind 430.
  const auto m = S16(static_cast<int>(std::floor(platform::Rnd() * 3)) + kFirstSkyMonster);
  // A roll under 0.25 makes a spawn point for the kind on the cell; otherwise a live monster is
  // added there.
  if (platform::Rnd() < 0.25) modMonster_Add_Spawn(m, S16(x), S16(y), 0, 10, 0, 10, 0, 0, 0, 0, 0, 0, 0, -1);
  else modMonster_Add(m, S16(x), S16(y), 0);
}

}  // namespace

// The blast runs in two Guard calls. hurtSomeone is set inside the first and read by the second,
// which tells the causer that a player was damaged.
void modMisc_Explode(std::int16_t x, std::int16_t y, std::int16_t z, std::int16_t strength, std::int16_t spareNonPK,
                     std::int16_t causerSlot, std::int32_t causerUUID) {
  bool hurtSomeone = false;
  Guard("modMisc_Explode", [&] {
    // Read once for the centre: no-explode land there also stops the crater.
    const bool centreSpared = No_Damage(x, y);
    // Lives for the rest of this block; the tests expect World_Busy to read as before afterwards,
    // also after an error.
    const World_Busy_Lifted busy;
    if (Unclaimed(x, y) && z == 0 && !centreSpared) {
      // The crater takes the 2 x 2 cells that have the blast at their low corner, each lowered by
      // 1; cells past MAPSIZE are skipped.
      for (const auto& [dx, dy] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}}) {
        if (!In_Grid(x + dx, y + dy)) continue;
        std::int16_t step = 1;
        modWorld_Lower(S16(x + dx), S16(y + dy), 1, step, -1, -1);
      }
    }
    const int R = Blast_Radius(strength);
    for (int i = -R; i <= R; ++i) {
      for (int h = -R; h <= R; ++h) {
        const int X = x + i;
        const int Y = y + h;
        const int damage = Cell_Damage(strength, i, h);
        // Inner cells lie strictly inside the radius. The outer ring is hurt but gets no animation
        // and no ground or item change; for R = 2 that is 9 inner cells and 16 outer.
        const bool inner = std::abs(i) < R && std::abs(h) < R;
        // The animation is sent before the map and no-damage checks, so it also plays over
        // protected or off-map inner cells.
        if (inner) modMisc_Send_Animation(Settings.EXPLODEANIMATION, S16(X), S16(Y), z, 0);
        if (Map_Check(S16(X), S16(Y), z) == 0 || No_Damage(X, Y)) continue;
        if (inner) Ground_And_Items(X, Y, z, damage, i == 0 && h == 0);
        // Presence_Map holds slot + 1, so an empty cell yields 0 and Hurt ignores it.
        const std::int16_t s = S16(Presence_Map(X, Y, z) - 1);
        if (Hurt(s, damage, spareNonPK != 0, causerSlot, causerUUID)) hurtSomeone = true;
      }
    }
    // Both levels around the centre are refreshed for viewers.
    modWorld_Send_Update(x, y, 0, 0);
    modWorld_Send_Update(x, y, 1, 0);
  });
  // Kept out of the blast's Guard call; it only reads hurtSomeone, which keeps whatever the first
  // call managed to set.
  Guard("modMisc_Explode", [&] {
    if (causerSlot != 0 && hurtSomeone) {
      Send_V_Text(PlayerAt(causerSlot).ConnectionIndex, "One of your explosions caused damage to a player!", kTextGreen,
                  0);
    }
  });
}

// Works out the landing point and queues an Explode there; nothing is damaged now.
void modMisc_Mortar(std::int16_t x, std::int16_t y, std::int16_t direction, std::int16_t elevation,
                    std::int16_t power, std::int16_t accuracy, std::int16_t strength, std::int16_t slot) {
  Guard("modMisc_Mortar", [&] {
    // Elevation 45 gives factor 1 and 90 gives 0. The distance d is factor * power rounded, so 45
    // degrees at power 10 flies 10 cells and straight up flies 0.
    const float factor = static_cast<float>((90.0 - elevation) / 45.0);
    const int d = Nearest(static_cast<double>(factor) * power);
    // Direction is in degrees with 0 along +x. The sine term is subtracted from y, so 90 points
    // towards falling y.
    const double a = direction * 3.14159265358979 / 180;
    int X = Nearest(d * std::cos(a) + x);
    int Y = Nearest(y - d * std::sin(a));
    // The scatter half-width g is d / 2 - accuracy, rounded, and at least 1. Each coordinate then
    // shifts by floor(2g * roll) - g, landing in [X - g, X + g - 1]. From (10, 20), direction 0,
    // elevation 45, power 10: X = 20 and g = 5, so a roll of 0 gives (15, 15) and 0.9999 gives
    // (24, 24).
    const int g = std::max(1, static_cast<int>(Nearest(d / 2.0 - accuracy)));
    X = Nearest(std::floor(2 * g * platform::Rnd()) + X - g);
    Y = Nearest(std::floor(2 * g * platform::Rnd()) + Y - g);
    modMisc_Send_Animation(modAnimation_ID("DROPBOMB"), S16(X), S16(Y), 0, 0);
    // The causer's UUID travels with the event beside the slot.
    const std::int32_t uuid = PlayerAt(slot).UUID;
    modEvent_Add_Event(Explode, GetTime() + kShellFlight, S16(X), S16(Y), 0, strength, slot, uuid);
    // A slot of 0 fires without a text.
    if (slot > 0) {
      Send_V_Text(PlayerAt(slot).ConnectionIndex,
                  "Mortar landing at " + std::to_string(X) + ", " + std::to_string(Y), kTextYellow, 0);
    }
  });
}

void modMisc_Meteorite(std::int16_t x, std::int16_t y, std::int16_t size, std::int16_t item) {
  // The burned-item count lives outside the Guard call so the closing log line can report it.
  int destroyed = 0;
  Guard("modMisc_Meteorite", [&] {
    // Skipped, with no log, when both coordinates are below 200 and the newcomers' island is
    // enabled; (150, 250) is already outside.
    if (x < kNewcomersCorner && y < kNewcomersCorner && !Settings.DISABLENEWBIEISLAND) return;
    std::string line = "Meteorite at " + std::to_string(x) + ", " + std::to_string(y);
    if (item != 0) line.append("  ").append(ItemDefs(item).Name.Trimmed()).append(" placed");
    Add_Log(line);
    // Squares of half-width 0 to size each lower their cells by 10, so a cell k rings from the
    // centre sinks 10 * (size - k + 1). With size 2 the centre sinks 30, ring 1 sinks 20 and ring
    // 2 sinks 10.
    for (int i = 0; i <= size; ++i) {
      for (int dx = -i; dx <= i; ++dx) {
        for (int dy = -i; dy <= i; ++dy) {
          if (Map_Check(S16(x + dx), S16(y + dy), 0) == 0) continue;
          std::int16_t step = 1;
          modWorld_Lower(S16(x + dx), S16(y + dy), 10, step, -1, -1);
        }
      }
    }
    // The fire ring reaches one cell past the crater with its four corners left out: (2r + 1)^2 -
    // 4 cells, which is 45 for size 2.
    const int r = size + 1;
    for (int dx = -r; dx <= r; ++dx) {
      for (int dy = -r; dy <= r; ++dy) {
        if (std::abs(dx) == r && std::abs(dy) == r) continue;
        const int cx = x + dx;
        const int cy = y + dy;
        if (Map_Check(S16(cx), S16(cy), 0) == 0) continue;
        // When an item is to be left, the centre is kept clear of fire on both levels. Each Burn
        // adds 0 or 1 to the count.
        if (item == 0 || dx != 0 || dy != 0) destroyed += Burn(cx, cy, 0) + Burn(cx, cy, 1);
        // Level 0 is scarred and level 1 cleared, each followed by a background update.
        Grass_Map(cx, cy, 0) = kScarredSurface;
        modWorld_Update_Background(S16(cx), S16(cy), 0);
        Grass_Map(cx, cy, 1) = 0;
        modWorld_Update_Background(S16(cx), S16(cy), 1);
        // Both levels are struck. A sky monster may then appear on any ring cell, each cell with
        // its own rolls.
        Strike_Down(cx, cy, 0);
        Strike_Down(cx, cy, 1);
        Sky_Monster(cx, cy);
      }
    }
    if (item != 0) {
      const std::int32_t made = Place(item, x, y, 0);
      const LandParcel* parcel = Parcel(x, y);
      // The placed item takes the parcel's owner only when that owner is a positive UUID.
      if (made > 0 && parcel != nullptr && parcel->OwnerUUID > 0) Items(made).OwnerUUID = parcel->OwnerUUID;
    }
    modWorld_Send_Update(x, y, 0, 0);
    modWorld_Send_Update(x, y, 1, 0);
  });
  // A meteorite burning what lies there is a rule of the world; the log keeps its toll.
  if (destroyed > 0) Add_Log("Meteorite destroyed " + std::to_string(destroyed) + " item(s)");
}
