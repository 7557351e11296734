#include "accounts/entering/entry_checks.h"

#include <string>

#include "base/numbers.h"
#include "base/text.h"
#include "combat/armed_bonus.h"
#include "core/log/log.h"
#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "guilds/guild_records.h"
#include "guilds/land_tests.h"
#include "items/carried_items.h"
#include "items/defs/item_defs.h"
#include "magic/magic_defs.h"
#include "modes/conquest.h"
#include "modes/factions.h"
#include "modes/sieges.h"
#include "players/experience.h"
#include "players/player_record.h"
#include "players/resurrection.h"
#include "players/returned_gold.h"
#include "players/timed_bonuses.h"
#include "world/world_maps.h"

namespace {

// An item whose definition is gone (or never was: number 0) counts as one
// with an all-zero definition, so an old record cannot stop the entry.
const ItemDef& Def(std::int16_t id) {
  static const ItemDef kBlank{};
  return (id > 0 && id <= ItemDefs.Upper()) ? ItemDefs.at(id) : kBlank;
}

void Fill_Durability(ItemRecord& item) {
  const ItemDef& d = Def(item.ItemID);
  if (d.WeaponDurability != 0 && item.Durability == 0) item.Durability = d.WeaponDurability;
}

bool Wieldable(const ItemRecord& item) {
  const std::int16_t c = Def(item.ItemID).Class;
  return c == ItemClassWeapon || c == ItemClassWand;
}

// The wielded item into the first free inventory slot; with none it stays.
void Unwield(PlayerRecord& p) {
  for (ItemRecord& slot : p.Inventory) {
    if (slot.ItemID != 0) continue;
    slot = p.Weapon;
    p.Weapon = ItemRecord{};
    return;
  }
}

void To_Resurrect_Spot(PlayerRecord& p) {
  p.Xpos = p.ResXpos;
  p.Ypos = p.ResYpos;
  p.Zpos = p.ResZpos;
}

void To_First_Start_Place(PlayerRecord& p, bool alsoResurrectSpot) {
  const StartPlace& s = Settings.StartPlaces.at(1);
  p.Xpos = s.X;
  p.Ypos = s.Y;
  p.Zpos = s.Z;
  if (!alsoResurrectSpot) return;
  p.ResXpos = s.X;
  p.ResYpos = s.Y;
  p.ResZpos = s.Z;
}

std::int16_t Three_Quarters(std::int16_t v) { return CInt16(RoundHalfEven(v * 0.75)); }

bool Character(const PlayerRecord& p) { return p.ConnectionIndex != NoConnection; }

void Pay_Guild_Share(std::int16_t slot, std::int32_t& owed) {
  if (owed <= 0) return;
  const std::int32_t amount = owed;
  modPlayer_Raise_Exp(slot, amount);
  Send_V_Text(PlayerAt(slot).ConnectionIndex, "You have received " + std::to_string(amount) + " XP from your guild", 16, 0);
  owed = 0;
}

}  // namespace

void Entry_Leave_Equalized(std::int16_t slot) {
  PlayerRecord& p = PlayerAt(slot);
  if (p.Equalized == 0) return;
  To_Resurrect_Spot(p);
  p.Equalized = 0;
}

void Entry_Equipment(std::int16_t slot) {
  PlayerRecord& p = PlayerAt(slot);
  if (!Character(p)) return;
  for (ItemRecord& item : p.Inventory) {
    Fill_Durability(item);
    if (Def(item.ItemID).DeleteOnDeath != 0) item = ItemRecord{};
  }
  Fill_Durability(p.Weapon);
  if (p.Weapon.ItemID != 0) {
    if (!Wieldable(p.Weapon)) Unwield(p);
    if (Wieldable(p.Weapon) && !modItem_SkillReq(slot, p.Weapon)) Unwield(p);
  }
  modPlayer_Calc_Armed_Bonus(slot);
  modItem_Migrate_Runes(slot);
  modItem_Send_Inventory(slot);
  modMagic_Send_All_SpellDef(slot);
}

void Entry_Siege(std::int16_t slot) {
  PlayerRecord& p = PlayerAt(slot);
  if (p.WarID == 0) return;
  // A slot number outside the table is as stale as a siege that has gone.
  SiegeRecord* found = Siege_At(p.WarSlot);
  if (found == nullptr || found->ID != p.WarID) {
    p.WarID = 0;
    p.WarSlot = 0;
    // Every way a siege ends in play takes the fee out of its members'
    // records: one still kept here belongs to a siege that the server's stop
    // (or a crash after a save) ended, and goes back to him.
    Siege_Fee_Back(p);
    return;
  }
  SiegeRecord& siege = *found;
  for (int i = 0; i <= 100; ++i) {
    if (siege.MemberUUID[i] != p.UUID) continue;
    siege.MemberIndex[i] = slot;
    return;
  }
}

void Entry_Guild(std::int16_t slot) {
  PlayerRecord& p = PlayerAt(slot);
  if (p.GuildID <= 0) return;
  // A number outside the guild table names no guild: the link goes as for a
  // disbanded one.
  GuildRecord* live = Live_Guild(p.GuildID);
  if (live == nullptr) {
    p.GuildID = 0;
    p.GuildLeader = 0;
    Send_V_Text(p.ConnectionIndex, "The guild you are in has been disbanded.", 12, 0);
    return;
  }
  GuildRecord& g = *live;
  int member = -1;
  for (int i = 0; i <= 500; ++i) {
    if (g.Members[i] == p.UUID) {
      member = i;
      break;
    }
  }
  if (g.OwnerUUID == p.UUID) {
    Pay_Guild_Share(slot, g.OwnerXpShare);
  } else if (member < 0) {
    p.GuildID = 0;
    p.GuildLeader = 0;
    Send_V_Text(p.ConnectionIndex, "The guild you are in has kicked you out.", 12, 0);
  } else {
    Pay_Guild_Share(slot, g.MemberXpShare[member]);
  }
}

void Entry_Placement(std::int16_t slot) {
  PlayerRecord& p = PlayerAt(slot);
  const bool character = Character(p);
  if (Settings.RESURRECTONENTER != 0 && p.Admin == 0 && character) To_Resurrect_Spot(p);
  if (p.Life <= 0) {
    modPlayer_Get_Resurrect_Spot(slot);
    To_Resurrect_Spot(p);
    if (p.WarID != 0) {
      const SiegeRecord* siege = Siege_At(p.WarSlot);
      if (siege != nullptr && siege->ResX != 0) {
        p.Xpos = siege->ResX;
        p.Ypos = siege->ResY;
        p.Zpos = siege->ResZ;
      }
    }
    p.Life = Three_Quarters(p.MaxLife);
    p.Stamina = Three_Quarters(p.MaxStamina);
    p.Mana = Three_Quarters(p.MaxMana);
    if (!modMisc_Is_Land_CTF(p.Xpos, p.Ypos) && p.WarID == 0) p.Food = Settings.FOODONDEATH;
    p.Poison = 0;
    if (Settings.CONQUEST != 0) modConquest_Reset_Player_Items(slot);
    modPlayer_Clear_Bonuses(slot);
  }
  if (Settings.PLAYERACTIVATION != 0 && p.Active == 0 && character && (p.Xpos >= 200 || p.Ypos >= 200)) {
    To_First_Start_Place(p, true);
    To_Resurrect_Spot(p);
  }
  if (p.Xpos > Settings.MAPSIZE || p.Ypos > Settings.MAPSIZE) {
    p.Xpos = p.Ypos = CInt16(RoundHalfEven(Settings.MAPSIZE / 2.0));
    p.Zpos = 0;
  }
  // A place the bounds rule lets through but the map does not hold (an edge
  // row, a negative value, a level other than 0 or 1) is no place to stand.
  if (Map_Check(p.Xpos, p.Ypos, p.Zpos) == 0) {
    Add_Log("NOTE: " + RTrimBlanks(p.Name.Raw()) + " stood off the map at (" + std::to_string(p.Xpos) + ", " +
            std::to_string(p.Ypos) + ", " + std::to_string(p.Zpos) + ") and is put at start place 0");
    To_First_Start_Place(p, false);
  }
  p.Outlaw = 0;
  if (Settings.FACTIONRULES == 0 || p.Admin != 0 || !character) return;
  if (p.FactionID == 0) {
    To_First_Start_Place(p, true);
  } else {
    p.Image = Factions.at(p.FactionID).Image;
  }
}
