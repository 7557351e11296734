// Faction land: claiming a parcel beside the faction's land, taking a parcel
// from another faction with troops, and buying NPC spawns on the faction's land.
#include <string>

#include "base/error_guard.h"
#include "base/text.h"
#include "commands/global_message.h"
#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "guilds/land_parcels.h"
#include "items/defs/item_defs.h"
#include "items/gold.h"
#include "modes/faction_commands.h"
#include "modes/faction_support.h"
#include "modes/factions.h"
#include "monsters/monster_defs.h"
#include "monsters/monster_spawn_pass.h"
#include "npcs/tames.h"
#include "players/player_record.h"
#include "players/store/player_directory.h"
#include "world/world_maps.h"

namespace {

// The parcel under the character, by the truncated quotients of his place.
struct Parcel {
  int x, y;
};
// Division truncates, so any place inside a parcel maps to that parcel's index.
Parcel Under(const PlayerRecord& p) { return {p.Xpos / kLandParcelSide, p.Ypos / kLandParcelSide}; }

// The gold item's defined name, trimmed, used in price messages.
std::string Gold_Name() { return ItemDefs.at(GoldItemID).Name.Trimmed(); }

// The faction a troop standing in slot serves: its owner's, whatever the
// troop's own record says; 0 for any other slot.
std::int32_t Troop_Faction(int slot) {
  // The slot comes from a presence mark less one, so it is checked against the Player table's
  // bounds before it is read.
  if (slot < Player.Lower() || slot > Player.Upper()) return 0;
  const PlayerRecord& t = Player.at(slot);
  // Only a live record of a tamed troop monster counts. Its owner must be a valid tame-owner entry
  // with a directory entry; otherwise the result is 0.
  if (t.InUse == 0 || t.MonsterNo <= 0 || t.TameOwnerIndex <= 0 || !modFaction_Is_Troop(t.MonsterNo)) return 0;
  if (t.TameOwnerIndex > TameOwners.Upper()) return 0;
  const DirectoryEntry* owner = faction::Entry(TameOwners.at(t.TameOwnerIndex).OwnerUUID);
  return owner == nullptr ? 0 : owner->FactionID;
}

// Own troops less the owner's troops on the parcel, on both levels. Cells
// past the map's edge hold nobody.
int Troop_Count(Parcel at, std::int32_t mine, std::int32_t theirs) {
  // Troops of any third faction count neither way. With 12 of the claimer's troops and 3 of the
  // owner's, the count is 9, one short of what modFaction_DeClaim needs.
  int count = 0;
  for (int level = 0; level <= 1; ++level) {
    for (int i = 0; i < kLandParcelSide; ++i) {
      for (int j = 0; j < kLandParcelSide; ++j) {
        const int x = at.x * kLandParcelSide + i, y = at.y * kLandParcelSide + j;
        if (!Map_Inside_Grids(x, y, level)) continue;
        // Presence marks are the slot plus one, so 0 and below mean an empty cell.
        const std::int16_t mark = Presence_Map.at(x, y, level);
        if (mark <= 0) continue;
        const std::int32_t serves = Troop_Faction(mark - 1);
        if (serves == 0) continue;
        if (serves == mine) {
          ++count;
        } else if (serves == theirs) {
          --count;
        }
      }
    }
  }
  return count;
}

}  // namespace

bool modFaction_Is_Land_Close(std::int16_t x, std::int16_t y, std::int32_t faction) {
  // An error inside the check is logged by Guard and answers false.
  return Guard<bool>("modFaction_Is_Land_Close", false, [&] {
    const int sides[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
    for (const auto& side : sides) {
      // Neighbours outside 0..Sector_Count are skipped rather than read, so a parcel on the map's
      // edge has fewer sides to match.
      if (side[0] < 0 || side[0] > Settings.Sector_Count.X || side[1] < 0 || side[1] > Settings.Sector_Count.Y) continue;
      if (Land_Owner_Map.at(side[0], side[1]).FactionID == faction) return true;
    }
    return false;
  });
}

void modFaction_Land_Claim(std::int16_t index) {
  Guard("modFaction_Land_Claim", [&] {
    const std::int16_t slot = faction::Caller(index);
    const PlayerRecord& p = PlayerAt(slot);
    // A claim for no faction would look for neighbours of no faction and
    // give the parcel to nobody, for the claimer's gold.
    if (p.FactionID == 0) {
      faction::Say(index, "You are not in a Faction.", 6);
      return;
    }
    const Parcel at = Under(p);
    LandParcel& parcel = Land_Owner_Map.at(at.x, at.y);
    // Faction land is reported before PLOT land, and both before adjacency and cost, so gold is
    // looked at only for a claimable parcel.
    if (parcel.FactionID != 0) {
      faction::Say(index, "This land is already owned by Faction " + faction::Name(parcel.FactionID), 6);
      return;
    }
    if (parcel.OwnerUUID != 0) {
      faction::Say(index, "This land is already owned by PLOT.", 6);
      return;
    }
    if (!modFaction_Is_Land_Close(static_cast<std::int16_t>(at.x), static_cast<std::int16_t>(at.y), p.FactionID)) {
      faction::Say(index, "You can only claim land next to existing faction land. (Diagonals don't count!)", 6);
      return;
    }
    const std::int32_t cost = Settings.LANDCLAIMCOST;
    if (modPlayer_Total_Gold(slot) < cost) {
      faction::Say(index, "It costs " + std::to_string(cost) + " " + Gold_Name() + " in order to claim land", 6);
      return;
    }
    FactionRecord& f = Factions.at(p.FactionID);
    // Gold is taken only after every check has passed, and the parcel and LandCount change
    // together, so LandCount keeps counting the faction's parcels.
    modPlayer_Reduce_Gold(slot, cost);
    parcel.FactionID = p.FactionID;
    ++f.LandCount;
    faction::Say(index, "You have claimed the area at a cost of " + std::to_string(cost), 6);
  });
}

void modFaction_DeClaim(std::int16_t index) {
  Guard("modFaction_DeClaim", [&] {
    const PlayerRecord& p = PlayerAt(faction::Caller(index));
    // A caller of no faction gets no answer.
    if (p.FactionID == 0) return;
    const std::int32_t mine = p.FactionID;
    const Parcel at = Under(p);
    LandParcel& parcel = Land_Owner_Map.at(at.x, at.y);
    const std::int32_t owner = parcel.FactionID;
    if (owner == 0) {
      faction::Say(index, "You are not on any factions land.", 16);
      return;
    }
    if (owner == mine) {
      faction::Say(index, "You cannot de-claim your own land!", 16);
      return;
    }
    // Ten net troops are needed: the claimer's troops on the parcel less the owner's, over both
    // levels.
    if (Troop_Count(at, mine, owner) < 10) {
      faction::Say(index, "You need 10 troops on the land to de-claim it!", 16);
      return;
    }
    FactionRecord& lost = Factions.at(owner);
    parcel.FactionID = 0;
    --lost.LandCount;
    faction::Say(index, "You have de-claimed the land from " + lost.Name.Trimmed(), 16);
    // When the loser's last parcel goes, the whole server hears of it. The faction is then
    // destroyed without clearing its record, so its members leave it but its name stays in use.
    if (lost.LandCount > 0) return;
    modMisc_Send_Global_Message(
        "Faction " + faction::Name(mine) + " has destroyed faction " + lost.Name.Trimmed() + "!!!!", 16);
    modFaction_Destroy(owner, false);
  });
}

void modFaction_NPC_Buy(std::int16_t index, const std::string& text) {
  Guard("modFaction_NPC_Buy", [&] {
    const std::int16_t slot = faction::Caller(index);
    const PlayerRecord& p = PlayerAt(slot);
    if (p.FactionID == 0) {
      faction::Say(index, "You are not in a Faction.", 6);
      return;
    }
    const std::vector<std::string>& names = Settings.GuildNpcNames;
    const std::vector<std::int32_t>& prices = Settings.GuildNpcPrices;
    // The bare /FACTIONNPCBUY of exactly 14 characters asks for the list. Index 0 of the names is
    // never offered, and empty names are skipped.
    if (text.size() == 14) {
      faction::Say(index, "The following NPCs are available to buy:", 1);
      for (std::size_t i = 1; i < names.size(); ++i) {
        if (names[i].empty()) continue;
        faction::Say(index, "   " + TrimBlanks(names[i]) + " : " + std::to_string(prices.at(i)) + " gold", 1);
      }
      return;
    }
    const Parcel at = Under(p);
    if (Land_Owner_Map.at(at.x, at.y).FactionID != p.FactionID) {
      faction::Say(index, "You can only add spawns to Faction land.", 6);
      return;
    }
    // The NPC's name follows at position 15 and is compared in upper case with each trimmed
    // configured name; prices share the names' index.
    const std::string wanted = UCaseAscii(faction::Argument(text, 15));
    std::size_t entry = 0;
    // Empty slots are no names: a blank request matches none of them.
    for (std::size_t i = 1; i < names.size() && entry == 0; ++i) {
      if (!names[i].empty() && UCaseAscii(TrimBlanks(names[i])) == wanted) entry = i;
    }
    if (entry == 0) {
      faction::Say(index, "Sorry, that NPC is not for sale or not valid.", 6);
      return;
    }
    // The monster is looked up by the requested name in upper case, not by the configured entry's
    // own spelling.
    const std::int16_t monster = modMonster_MonsterID(wanted);
    if (monster < 1) {
      faction::Say(index, "Not a valid NPC.", 6);
      return;
    }
    const std::int32_t price = prices.at(entry);
    if (modPlayer_Total_Gold(slot) < price) {
      faction::Say(index, "It costs " + std::to_string(price) + " " + Gold_Name() + " in order to buy that NPC", 6);
      return;
    }
    // The spawn is placed at the buyer's own place. Gold is taken only once the spawn has been
    // added, so a refused spawn costs nothing.
    if (!modMonster_Add_Spawn(monster, p.Xpos, p.Ypos, p.Zpos, 30, p.UUID, 5, 0, 0, 0, 0, 0, 0, 0, 0)) {
      faction::Say(index, "Failed to add NPC spawn. The NPC might be unique and only one is allowed.", 6);
      return;
    }
    modPlayer_Reduce_Gold(slot, price);
    faction::Say(index, "NPC spawn added.", 6);
  });
}
