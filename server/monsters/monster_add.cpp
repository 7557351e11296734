#include "monsters/monster_add.h"

#include <string>

#include "accounts/entering/slot_binding.h"
#include "accounts/leave_world.h"
#include "base/error_guard.h"
#include "base/errors.h"
#include "base/numbers.h"
#include "core/log/log.h"
#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "items/defs/item_defs.h"
#include "monsters/monster_actions.h"
#include "monsters/monster_defs.h"
#include "monsters/monster_record.h"
#include "npcs/traders.h"
#include "platform/random.h"
#include "players/player_record.h"
#include "world/view/presence.h"
#include "world/view/view_window.h"
#include "world/world_maps.h"
#include "world/world_state.h"

namespace {

// An equipment id must name an item definition; 0 is an empty spot.
void Check_Item_Id(std::int16_t id) {
  if (id != 0) ItemDefs.at(id);
}

void Equip(ItemRecord& spot, std::int16_t id) {
  Check_Item_Id(id);
  spot.ItemID = id;
  spot.Quality = 100;
  spot.Quantity = 1;
}

// The first free record; with none the table grows and the monster takes the
// middle of the new records (the 50th of 100), as it always has.
int Free_Record() {
  for (int m = Monsters.Lower(); m <= Monsters.Upper(); ++m) {
    if (Monsters.at(m).Active == 0) return m;
  }
  Monsters.Grow(kMonstersGrowth);
  return Monsters.Upper() - kMonstersGrowth / 2;
}

std::int16_t Random_Home() { return CInt16(RoundHalfEven(static_cast<float>(platform::Rnd()) * Settings.MAPSIZE)); }

}  // namespace

void modMonster_Build_Player(PlayerRecord& p, std::int16_t n) {
  const MonsterDef& d = MonsterDefs.at(n);
  p.Name = d.Name;
  p.Image = d.Image;
  p.ImageType = CByte(d.ImageType);
  p.Level = d.Level;
  p.Life = p.MaxLife = d.Life;
  p.Stamina = p.MaxStamina = d.Stamina;
  p.Mana = p.MaxMana = d.Mana;
  p.Strength = p.Dexterity = p.Quickness = p.Intelligence = p.Wisdom = 0;
  Equip(p.Weapon, d.Weapon);
  p.Weapon.WeaponWear = 30000;
  if (d.Weapon != 0 && ItemDefs.at(d.Weapon).FastProjectile != 0) p.FastProjectile = -1;
  Equip(p.Shield, d.Shield);
  Equip(p.ChestArmor, d.ChestArmor);
  Equip(p.LegArmor, d.LegArmor);
  Equip(p.HeadArmor, d.HeadArmor);
  p.Vitae = 1.0f;
  for (int k = p.Skill.Lower; k <= p.Skill.Upper; ++k) {
    p.Skill[k].Trained = -1;
    p.Skill[k].MonsterBonus = d.Skills[k];
  }
  p.SoccerMode = d.AttackHeight;
  if (d.StealthVision != 0) p.StealthVision = 32000;
}

std::int16_t modMonster_Add(std::int16_t n, std::int16_t x, std::int16_t y, std::int16_t z) {
  // An unknown number is no definition: nothing to add and nothing to log.
  if (!MonsterDef_Active(n)) return -1;
  int record = 0;
  std::int16_t slot = -1;
  try {
    record = Free_Record();
    Monsters.at(record) = MonsterRecord{};
    PlayerRecord built = BlankPlayer;
    modMonster_Build_Player(built, n);
    built.Xpos = x;
    built.Ypos = y;
    built.Zpos = z;
    slot = modPlayer_World_Add_Player(NoConnection, built);
    if (slot < 1) {
      Add_Log("Error_modMonster_Add; failed to add player");
      return -1;
    }
    modWorld_Add_Player(slot);
    PlayerRecord& p = PlayerAt(slot);
    // A monster that found no cell to stand on would be a figure nobody can
    // see, reach or remove from the map: it is not added.
    if (!Map_Inside_Grids(p.Xpos, p.Ypos, p.Zpos) || Presence_Map.at(p.Xpos, p.Ypos, p.Zpos) != slot + 1) {
      RaiseError(ErrorKind::Other, "no free cell for the monster");
    }
    p.InWorld = -1;
    p.MonsterIndex = CInt16(record);
    p.DeathProtectTime = 0;
    p.MonsterNo = n;
    p.Food = 50;
    // Born today: its age counts from now, not from the world's first day.
    p.BirthYear = WorldState.Year;
    p.BirthMonth = WorldState.Month;
    p.BirthDay = WorldState.Day;
    p.Approved = -1;
    p.ConquestTeam = MonsterDefs.at(n).Team;
    modWorld_Send_Update(p.Xpos, p.Ypos, p.Zpos, 0);

    MonsterRecord& m = Monsters.at(record);
    m.PlayerIndex = slot;
    m.Active = -1;
    m.HomeX = p.Xpos;
    m.HomeY = p.Ypos;
    m.HomeZ = p.Zpos;
    m.Mode = MonsterModeHome;
    m.Leader = 0;
    m.OwnerUUID = 0;
    m.MonsterNo = n;
    modMonster_New_Identity(CInt16(record));
    if (MonsterDefs.at(n).Type == MonsterTypeTrader && n != TraderDefNo && n != MuleDefNo && p.GuildID == 0) {
      modMonster_Load_Trader(CInt16(record));
    }
    const PlayerRecord& placed = PlayerAt(slot);
    if (placed.Xpos == 0 || placed.Ypos == 0) {
      Add_Log("modMonster_Add: Xpos or Ypos = 0");
      Monsters.at(record).HomeX = Random_Home();
      Monsters.at(record).HomeY = Random_Home();
    }
    return slot;
  } catch (...) {
    LogErrorLine("Error_modMonster_Add : " + CurrentErrorDescription());
    // Nothing half made stays behind: no figure without a monster, no record
    // pointing at a slot that is gone.
    if (slot >= 1) modPlayer_Remove_Player(slot);
    if (record >= Monsters.Lower() && record <= Monsters.Upper()) Monsters.at(record) = MonsterRecord{};
    return -1;
  }
}
