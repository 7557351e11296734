// FACTIONWIPE: a new faction game. Every faction ends, every stored character
// starts again at the start place with his starter items, and the tames,
// monsters, spawn points and faction land go.
#include "modes/faction_wipe.h"

#include <algorithm>
#include <memory>

#include "accounts/characters/starter_items.h"
#include "base/error_guard.h"
#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "guilds/land_parcels.h"
#include "items/item_pool.h"
#include "modes/faction_support.h"
#include "modes/factions.h"
#include "monsters/monster_record.h"
#include "monsters/monster_spawns.h"
#include "npcs/tames.h"
#include "platform/random.h"
#include "players/player_record.h"
#include "players/store/player_directory.h"
#include "players/store/player_store.h"
#include "world/view/presence.h"
#include "world/world_maps.h"

namespace {

void Reset_Character(PlayerRecord& p) {
  const StartPlace& start = faction::Start();
  p.FactionID = 0;
  for (std::int16_t& invite : p.FactionInvite) invite = 0;
  p.LastFactionTime = 0;
  p.Xpos = p.ResXpos = start.X;
  p.Ypos = p.ResYpos = start.Y;
  p.Zpos = p.ResZpos = start.Z;
  p.Vitae = 1.0f;
  p.VitaeExp = 0;
  p.Food = 500;
  p.Poison = 0;
  p.DrunkPenalty = 0;
  p.Image = 0;
  p.Karma = 0;
  p.PKDeaths = p.PlayerKills = p.Kills = p.Deaths = 0;
  p.TameOwnerIndex = 0;
  p.TameGroup = 0;
  for (std::uint8_t& b : p.RuneBag) b = 0;
  for (std::uint8_t& b : p.RuneUses) b = 0;
  for (ItemRecord& item : p.Inventory) item = BlankItem;
  for (int spot = 0; spot <= 13; ++spot) EquipmentSpot(p, spot) = BlankItem;
  modPlayer_Give_Starter_Items(p);
}

// An online character's mark leaves the cell he stood on and goes to the one
// he now stands on, or a cell would stay blocked by nobody.
void Unmark(std::int16_t slot) {
  if (slot == 0) return;
  const PlayerRecord& p = PlayerAt(slot);
  if (!Map_Inside_Grids(p.Xpos, p.Ypos, p.Zpos)) return;
  std::int16_t& mark = Presence_Map.at(p.Xpos, p.Ypos, p.Zpos);
  if (mark == slot + 1) mark = 0;
}

void Reset_Characters() {
  auto record = std::make_unique<PlayerRecord>();
  for (int u = 1; u <= PlayerDirectory.Upper(); ++u) {
    DirectoryEntry& e = PlayerDirectory.at(u);
    if (e.InUse == 0) continue;
    e.FactionID = 0;
    // A character whose record cannot be read is left as it is: a record
    // that was never read must not be written over his own.
    *record = BlankPlayer;
    if (!modPlayer_Get_Record(u, *record)) continue;
    Reset_Character(*record);
    const std::int16_t online = faction::Online_Slot(u);
    Unmark(online);
    modPlayer_Put_Record(u, *record);
    if (online != 0) modWorld_Add_Player(online);
  }
}

void Remove_Creatures() {
  for (int s = std::max(1, Player.Lower()); s <= Player.Upper(); ++s) {
    const PlayerRecord& p = Player.at(s);
    if (p.InUse == 0 || p.ConnectionIndex != NoConnection) continue;
    if (p.MonsterIndex < Monsters.Lower() || p.MonsterIndex > Monsters.Upper()) continue;
    Monsters.at(p.MonsterIndex).RemoveFlag = -1;
  }
}

void Fresh_Spawns() {
  MonsterSpawns.Redim(-1, false);
  MonsterSpawns.Redim(50, false);
  const IndexRange xs = Monster_Spawn_Map.Range(1);
  const IndexRange ys = Monster_Spawn_Map.Range(2);
  for (int x = xs.First; x <= xs.Last; ++x) {
    for (int y = ys.First; y <= ys.Last; ++y) {
      MonsterSpawnSector& sector = Monster_Spawn_Map.at(x, y, 0);
      sector.Active = -1;
      sector.Catagory = static_cast<std::int16_t>(static_cast<int>(platform::Rnd() * 7) + 1);
    }
  }
}

}  // namespace

void modFaction_Wipe(std::int16_t index) {
  Guard("modFaction_Wipe", [&] {
    Factions.Redim(0, false);
    Factions.Redim(kFactionsMinimum, false);
    Reset_Characters();
    TameOwners.Redim(0, false);
    TameOwners.Redim(kTameOwnersMinimum, false);
    Remove_Creatures();
    Fresh_Spawns();
    for (LandParcel& parcel : Land_Owner_Map.Cells()) {
      parcel.FactionID = 0;
      parcel.PkMode = 0;
    }
    faction::Say(index, "Factions wiped!", 6);
  });
}
