// Monster and item spawn points bought with gold on a player's own land: the
// purchase works at once and files a task for the tribunal, whose vote keeps
// or removes the point; the holder of the land may sell a point back.
#include "modes/tribunal_spawns.h"

#include <cstdint>
#include <string>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "base/text.h"
#include "commands/dispatcher/keyword_table.h"
#include "core/misc/misc_parse.h"
#include "core/transport/send.h"
#include "guilds/land_plots.h"
#include "guilds/land_rights.h"
#include "items/carried/economy.h"
#include "items/gold.h"
#include "modes/tribunal.h"
#include "modes/tribunal_commands.h"
#include "modes/tribunal_tasks.h"
#include "monsters/monster_defs.h"
#include "monsters/monster_record.h"
#include "monsters/monster_spawn_pass.h"
#include "monsters/monster_spawns.h"
#include "players/player_record.h"
#include "protocol/text_colors.h"

namespace {

// Length of the bare command word: text of exactly this length carries no arguments, and the
// arguments are taken after it.
constexpr std::size_t kBuyMonsterSpawnLength = 16;  // "/BUYMONSTERSPAWN"
// The smallest timeout a point keeps. A missing, non-numeric or smaller timeout is raised to it,
// so "goblin king , 2" stores 5.
constexpr std::int16_t kLeastTimeout = 5;

// Every reply of the buy and sell commands goes to the commanding connection in orange.
void Answer(std::int16_t index, const std::string& text) { Send_V_Text(index, text, kTextOrange, 0); }

// The first live task of the kind for the object at (x, y, z); 0 for none.
std::int32_t Find_Task(std::int16_t kind, std::int16_t x, std::int16_t y, std::int16_t z, std::int32_t object) {
  // Scans every slot, free ones included. A portal task names its object by ItemIndex and every
  // other kind by ObjectID, so the same number at the same place under another kind or level is a
  // different task.
  for (int i = 1; i <= TribunalTasks.Upper(); ++i) {
    const TribunalTask& t = TribunalTasks.at(i);
    if (t.InUse == 0 || t.Kind != kind || t.X != x || t.Y != y || t.Z != z) continue;
    const std::int32_t held = kind == kTaskPortal ? t.ItemIndex : t.ObjectID;
    if (held == object) return i;
  }
  return 0;
}

void Add_Spawn_Task(std::int16_t kind, std::int16_t spawn, std::int16_t x, std::int16_t y, std::int16_t z,
                    std::int32_t owner) {
  // A point that already holds a live task gets no second one, so offering the same point again
  // files nothing new.
  if (Find_Task(kind, x, y, z, spawn) != 0) return;
  const std::int32_t slot = modTribunal_Add_Task();
  // modTribunal_Add_Task answers 0 when it fails, and the point then stays without a task.
  if (slot < 1) return;
  // The new slot is blank apart from InUse and TaskID, so only the fields that Find_Task and the
  // vote read are filled in.
  TribunalTask& t = TribunalTasks.at(slot);
  t.Kind = kind;
  t.ObjectID = spawn;
  t.X = x;
  t.Y = y;
  t.Z = z;
  t.OwnerUUID = owner;
}

// The living monster a spawn point keeps, while its slot is in use.
PlayerRecord* Living_Monster(const MonsterSpawnRecord& s) {
  // PlayerIndex is the player slot of the kept monster. An index outside the table, a free slot or
  // a slot with no life left all count as no monster.
  if (s.PlayerIndex < 1 || s.PlayerIndex > Player.Upper()) return nullptr;
  PlayerRecord& p = Player.at(s.PlayerIndex);
  if (p.InUse == 0 || p.Life <= 0) return nullptr;
  return &p;
}

void Remove_Monster_Of(const MonsterSpawnRecord& s) {
  const PlayerRecord* p = Living_Monster(s);
  // Only flags the monster record for removal; the player slot stays in use until the monster pass
  // removes it.
  if (p == nullptr || p->MonsterIndex < Monsters.Lower() || p->MonsterIndex > Monsters.Upper()) return;
  Monsters.at(p->MonsterIndex).RemoveFlag = -1;
}

// The spawn point a monster-spawn task names, while it is still the one
// bought: a freed record may since have been reused elsewhere.
MonsterSpawnRecord* Task_Spawn(std::int32_t task) {
  if (task < 1 || task > TribunalTasks.Upper()) return nullptr;
  const TribunalTask& t = TribunalTasks.at(task);
  if (t.ObjectID < MonsterSpawns.Lower() || t.ObjectID > MonsterSpawns.Upper()) return nullptr;
  MonsterSpawnRecord& s = MonsterSpawns.at(t.ObjectID);
  // The record must still be active and at the task's x, y and z. A record that was freed or moved
  // elsewhere makes both vote outcomes leave it untouched.
  if (s.Active == 0 || s.Xpos != t.X || s.Ypos != t.Y || s.Zpos != t.Z) return nullptr;
  return &s;
}

// Names are stored padded with blanks, so "  Goblin King " shows as "Goblin King".
std::string Monster_Name(std::int16_t monsterNo) { return MonsterDefOrBlank(monsterNo).Name.Trimmed(); }

// Takes the place from the task, not from the record. For a Rat at (50, 50) it reads "The monster
// spawn Rat at (50, 50) has been approved!".
std::string Vote_Notice(const MonsterSpawnRecord& s, const TribunalTask& t, const char* outcome) {
  return "The monster spawn " + Monster_Name(s.MonsterNo) + " at (" + std::to_string(t.X) + ", " +
         std::to_string(t.Y) + ") has been " + outcome + "!";
}

}  // namespace

void modTribunal_Add_MonsterSpawn(std::int16_t index, std::int16_t x, std::int16_t y, std::int16_t z,
                                  std::int32_t owner) {
  Guard("modTribunal_Add_MonsterSpawn", [&] { Add_Spawn_Task(kTaskMonsterSpawn, index, x, y, z, owner); });
}

void modTribunal_Add_ItemSpawn(std::int16_t index, std::int16_t x, std::int16_t y, std::int16_t z,
                               std::int32_t owner) {
  Guard("modTribunal_Add_ItemSpawn", [&] { Add_Spawn_Task(kTaskItemSpawn, index, x, y, z, owner); });
}

void modTribunal_MonsterSpawn_DoIt(std::int32_t task) {
  Guard("modTribunal_MonsterSpawn_DoIt", [&] {
    MonsterSpawnRecord* s = Task_Spawn(task);
    if (s == nullptr) return;
    // TribunalTask -1 marks the point as approved; a bought point starts at 0 while its vote is
    // open.
    s->TribunalTask = -1;
    PlayerRecord* monster = Living_Monster(*s);
    // Only on land that modMisc_Is_Land_Plot reports as PLOT is the living monster itself marked
    // approved. On a player's parcel it keeps its own flag.
    if (monster != nullptr && modMisc_Is_Land_Plot(s->Xpos, s->Ypos, 0) != 0) monster->Approved = -1;
    modTribunal_Send_Message(Vote_Notice(*s, TribunalTasks.at(task), "approved"));
  });
}

void modTribunal_MonsterSpawn_Decline(std::int32_t task) {
  Guard("modTribunal_MonsterSpawn_Decline", [&] {
    MonsterSpawnRecord* s = Task_Spawn(task);
    if (s == nullptr) return;
    // Flags the kept monster first, while the record still names it.
    Remove_Monster_Of(*s);
    // The notice is built before the record is blanked, because it reads the monster number from
    // the record. No gold goes back on a decline.
    modTribunal_Send_Message(Vote_Notice(*s, TribunalTasks.at(task), "declined"));
    *s = MonsterSpawnRecord{};
  });
}

void modTribunal_Buy_MonsterSpawn(std::int16_t index, const std::string& text) {
  // A raised error, such as a timeout or a price beyond 16 bits, ends the command through Guard
  // with an "Error_modTribunal_Buy_MonsterSpawn" log line and no reply. At those points nothing
  // has been spent.
  Guard("modTribunal_Buy_MonsterSpawn", [&] {
    if (text.size() == kBuyMonsterSpawnLength) {
      Answer(index, "Usage: /buymonsterspawn <name>, <timeout>");
      return;
    }
    const std::int16_t slot = Command_Slot(index);
    const PlayerRecord& me = PlayerAt(slot);
    // Refused while a PLOT claim of this parcel is open, before any argument is read.
    if (modTribunal_Is_PLOT_Approval_Started(me.Xpos, me.Ypos)) {
      Answer(index, "Cannot add any more spawns to this parcel. It is in the process of being approved by the Tribunal.");
      return;
    }
    const std::string args = Text_After(text, kBuyMonsterSpawnLength + 1);
    const std::string name = UCaseAscii(TrimBlanks(modMisc_Parse(args, 1, ',', 0)));
    const std::string field2 = modMisc_Parse(args, 2, ',', 0);
    // A non-numeric second field counts as 0. A number beyond 16 bits, such as 40000, raises in
    // CInt16.
    std::int16_t timeout = IsNumeric(field2) ? CInt16(ParseNumber(field2)) : 0;

    int monsterNo = -1;
    // Stops at the lowest definition whose trimmed, upper-cased name equals the request, so "rAt"
    // and "goblin king " both match.
    for (int n = MonsterDefs.Lower(); n <= MonsterDefs.Upper() && monsterNo < 0; ++n)
      if (UCaseAscii(MonsterDefs.at(n).Name.Trimmed()) == name) monsterNo = n;
    if (monsterNo <= 0) {
      Answer(index, "Monster name not found: " + name);
      return;
    }
    if (timeout < kLeastTimeout) timeout = kLeastTimeout;
    // The price is ten gold per level: a level-3 Rat costs 30 and a level-50 Goblin King costs
    // 500. Mul16 raises when the product passes 16 bits, as level 4000 would.
    const std::int16_t price = Mul16(10, MonsterDefs.at(monsterNo).Level);
    // Gold is checked before the land, so a poor buyer on another's land hears about the gold.
    if (modPlayer_Total_Gold(slot) < price) {
      Answer(index, "You lack the " + std::to_string(price) + " gold needed to add!");
      return;
    }
    if (modMisc_Is_My_Land(slot, me.Xpos, me.Ypos, me.Zpos, -1) == 0) {
      Answer(index, "You can only add spawns to land you own or have rights to!");
      return;
    }
    // The point is made before any gold moves, so a refusal here, such as a second unique monster,
    // costs nothing.
    if (!modMonster_Add_Spawn(static_cast<std::int16_t>(monsterNo), me.Xpos, me.Ypos, me.Zpos, timeout, me.UUID, 0, 0, 0,
                              0, 0, 0, 0, 0, 0)) {
      Answer(index, "Failed: Monster might be unique and can only be placed once.");
      return;
    }
    // The task names the record that was just added, through LastSpawnIndex, so this call must
    // follow modMonster_Add_Spawn directly.
    modTribunal_Add_MonsterSpawn(LastSpawnIndex, me.Xpos, me.Ypos, me.Zpos, me.UUID);
    // Gold is taken only once the point and its task both exist.
    modPlayer_Reduce_Gold(slot, price);
    Answer(index, "Monster Spawn Added : " + name + " : costing " + std::to_string(price) +
                      " gold. It just needs Tribunal approval to become active.");
  });
}

void modTribunal_Sell_MonsterSpawn(std::int16_t index) {
  Guard("modTribunal_Sell_MonsterSpawn", [&] {
    const std::int16_t slot = Command_Slot(index);
    const PlayerRecord& me = PlayerAt(slot);
    if (modTribunal_Is_PLOT_Approval_Started(me.Xpos, me.Ypos)) {
      Answer(index, "Cannot modify spawns on this parcel. It is in the process of being approved by the Tribunal.");
      return;
    }
    int found = -1;
    // Takes the lowest-numbered active point at the caller's exact x, y and z. When several points
    // share a spot, repeated sales remove them one by one in that order.
    for (int i = MonsterSpawns.Lower(); i <= MonsterSpawns.Upper() && found < 0; ++i) {
      const MonsterSpawnRecord& s = MonsterSpawns.at(i);
      if (s.Active != 0 && s.Xpos == me.Xpos && s.Ypos == me.Ypos && s.Zpos == me.Zpos) found = i;
    }
    if (found < 0) {
      Answer(index, "Sorry, but no spawns are setup at this spot.");
      return;
    }
    MonsterSpawnRecord& s = MonsterSpawns.at(found);
    // The refund repeats the purchase price from the monster's current level: ten gold per level.
    const std::int16_t refund = Mul16(10, MonsterDefOrBlank(s.MonsterNo).Level);
    // Land is checked only after a point is found, so an empty spot answers "no spawns" even on
    // another's land.
    if (modMisc_Is_My_Land(slot, me.Xpos, me.Ypos, me.Zpos, -1) == 0) {
      Answer(index, "You can only sell spawns on land that you own or have rights to!");
      return;
    }
    Remove_Monster_Of(s);
    Answer(index, "Monster Spawn Sold : " + Monster_Name(s.MonsterNo) + " : returning " + std::to_string(refund) +
                      " gold.");
    // The pending task, if any, is erased so that no later vote reaches the freed record.
    const std::int32_t task = Find_Task(kTaskMonsterSpawn, me.Xpos, me.Ypos, me.Zpos, found);
    if (task != 0) Tribunal_Task_Erase(task);
    // The record is blanked before paying, using the refund already computed from it.
    s = MonsterSpawnRecord{};
    // The warning text is handed on to modItem_Pay_Gold.
    Tribunal_Refund(slot, refund, "Error_modTribunal_Sell_MonsterSpawn : no room for the refund");
  });
}

void Tribunal_Refund(std::int16_t slot, std::int32_t amount, const std::string& warning) {
  // An amount of zero or less pays nothing.
  if (amount > 0) modItem_Pay_Gold(slot, amount, warning);
}
