#include "moderation/wipes.h"

#include <array>

#include "accounts/characters/character_delete.h"
#include "base/error_guard.h"
#include "base/errors.h"
#include "core/connections/client_record.h"
#include "core/connections/connection_slots.h"
#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "guilds/land_parcels.h"
#include "items/containers.h"
#include "items/defs/item_defs.h"
#include "items/item_pool.h"
#include "items/map/map_items.h"
#include "magic/magic_defs.h"
#include "moderation/online_characters.h"
#include "players/player_record.h"
#include "players/store/player_directory.h"
#include "players/store/player_store.h"
#include "protocol/text_colors.h"
#include "world/view/view_window.h"
#include "world/world_maps.h"

namespace {

constexpr std::uint8_t kFreshGrass = 5;
constexpr int kFreshContainers = 50;

bool In_Range(const IndexRange& r, int v) { return v >= r.First && v <= r.Last; }

// The cell on both levels: what lies there is deleted with its writing and
// its container, the surface grass starts over and the dug ground below fills.
void Clear_Cell(int x, int y) {
  for (int level = 0; level <= 1; ++level) {
    const std::int32_t item = MapItems.at(x, y, level);
    if (item > 0) modItem_Del_Item(item, 0);
    Grass_Map.at(x, y, level) = level == 0 ? kFreshGrass : 0;
  }
}

// Every cell of the parcel that lies on the map's layers; a parcel of a grid
// wider than the map is cleared as far as the map goes.
void Clear_Parcel_Cells(int i, int j) {
  const IndexRange xs = MapItems.Range(1), ys = MapItems.Range(2);
  const IndexRange gx = Grass_Map.Range(1), gy = Grass_Map.Range(2);
  for (int x = kLandParcelSide * i; x <= kLandParcelSide * i + kLandParcelSide - 1; ++x) {
    if (!In_Range(xs, x) || !In_Range(gx, x)) continue;
    for (int y = kLandParcelSide * j; y <= kLandParcelSide * j + kLandParcelSide - 1; ++y) {
      if (!In_Range(ys, y) || !In_Range(gy, y)) continue;
      Clear_Cell(x, y);
    }
  }
}

void Unlink(ItemRecord& item) {
  item.ContainerIndex = 0;
  item.ContainerLink = 0;
}

// The container records are all gone: no carried item may still name one,
// online or stored.
void Unlink_Carried_Items() {
  for (int uuid = 1; uuid <= PlayerDirectory.Upper(); ++uuid) {
    if (PlayerDirectory.at(uuid).InUse == 0) continue;
    PlayerRecord p;
    if (!modPlayer_Get_Record(uuid, p)) continue;
    for (ItemRecord& item : p.Inventory) Unlink(item);
    for (int spot = 0; spot <= 13; ++spot) Unlink(EquipmentSpot(p, spot));
    modPlayer_Put_Record(uuid, p);
  }
}

// A starter spell as the wipe hands it out: its skill and the rune-bag
// entries of its runes.
struct StarterSpell {
  std::int16_t Spell = 0;
  std::int16_t Skill = 0;
  std::array<int, 5> RuneEntries{};  // 0 = no rune in that slot
};

// Every starter spell checked before anyone is booted or changed: one that
// names no spell, a skill or a rune the records cannot hold raises here.
std::array<StarterSpell, 10> Checked_Starter_Spells() {
  std::array<StarterSpell, 10> out{};
  for (int n = 0; n <= 9; ++n) {
    const std::int16_t spell = Settings.StarterSpells.at(n);
    if (spell == 0) continue;
    if (spell < 1 || spell > 300) RaiseError(ErrorKind::SubscriptOutOfRange);
    const SpellDef& def = SpellDefs.at(spell);
    if (def.Skill < 0 || def.Skill > 50) RaiseError(ErrorKind::SubscriptOutOfRange);
    StarterSpell& s = out.at(static_cast<std::size_t>(n));
    s.Spell = spell;
    s.Skill = def.Skill;
    for (int r = 1; r <= 5; ++r) {
      const std::int16_t rune = def.Rune.at(r);
      if (rune == 0) continue;
      const std::int16_t number = ItemDefs.at(rune).Rarity;
      if (number < 0 || number > 99) RaiseError(ErrorKind::SubscriptOutOfRange);
      s.RuneEntries.at(static_cast<std::size_t>(r - 1)) = number + 1;
    }
  }
  return out;
}

void Wipe_Spells_Of(PlayerRecord& p, const std::array<StarterSpell, 10>& starters) {
  for (std::uint8_t& known : p.KnownSpells) known = 0;
  for (std::uint8_t& count : p.RuneBag) count = 0;
  for (std::uint8_t& uses : p.RuneUses) uses = 0;
  for (const StarterSpell& s : starters) {
    if (s.Spell == 0 || p.Skill.at(s.Skill).Trained == 0) continue;
    p.KnownSpells.at(s.Spell) = 1;
    for (const int entry : s.RuneEntries) {
      if (entry != 0) p.RuneBag.at(entry) = 5;
    }
  }
}

}  // namespace

void modMisc_Wipe() {
  Guard("modMisc_Wipe", [] {
    const IndexRange is = Land_Owner_Map.Range(1), js = Land_Owner_Map.Range(2);
    for (int i = is.First; i <= is.Last; ++i) {
      for (int j = js.First; j <= js.Last; ++j) {
        LandParcel& parcel = Land_Owner_Map.at(i, j);
        if (parcel.OwnerUUID > 0) parcel = LandParcel{};
        // PLOT land keeps what stands on it.
        if (parcel.OwnerUUID == 0) Clear_Parcel_Cells(i, j);
      }
    }
    Containers.Redim(kFreshContainers, false);
    for (int i = 1; i <= Items.Upper(); ++i) Unlink(Items.at(i));
    Unlink_Carried_Items();
  });
}

void modMisc_Wipe_Spells(std::int16_t index) {
  Guard("modMisc_Wipe_Spells", [&] {
    const std::array<StarterSpell, 10> starters = Checked_Starter_Spells();
    for (int c = 1; c <= kMaxConnections; ++c) {
      if (c != index) Boot_Client(static_cast<std::int16_t>(c));
    }
    for (int uuid = 1; uuid <= PlayerDirectory.Upper(); ++uuid) {
      // Deleted characters too: a restored one must not bring his spells back.
      if (PlayerDirectory.at(uuid).InUse == 0) continue;
      PlayerRecord p;
      if (!modPlayer_Get_Record(uuid, p)) continue;
      Wipe_Spells_Of(p, starters);
      modPlayer_Put_Record(uuid, p);
    }
    Send_V_Text(index, "Spells wiped on all players.", kTextOrange, 0);
    modWorld_Send_Update(0, 0, 0, -1);
  });
}

void modMisc_Wipe_Players(std::int16_t index) {
  Guard("modMisc_Wipe_Players", [&] {
    for (int uuid = 1; uuid <= PlayerDirectory.Upper(); ++uuid) {
      const DirectoryEntry& e = PlayerDirectory.at(uuid);
      if (e.InUse == 0 || e.Deleted != 0) continue;
      // A character in the world keeps his slot, which would write him back
      // as in use when he leaves: he is left alone.
      if (Online_Slot_Of(uuid) != 0) continue;
      modPlayer_Delete_Player("", "", uuid);
    }
    Send_V_Text(index, "Players wiped!", kTextOrange, 0);
  });
}
