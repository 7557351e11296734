// The members' three task commands: the list of open tasks, and the votes
// that carry a task out or drop it at the third approval or decline.
#include <cstdio>
#include <string>

#include "base/error_guard.h"
#include "base/errors.h"
#include "base/numbers.h"
#include "base/text.h"
#include "commands/dispatcher/keyword_table.h"
#include "core/connections/client_record.h"
#include "core/transport/send.h"
#include "guilds/land_parcels.h"
#include "items/defs/item_defs.h"
#include "items/defs/item_lookup.h"
#include "items/item_pool.h"
#include "items/item_spawns.h"
#include "items/map/item_messages.h"
#include "items/map/map_items.h"
#include "modes/tribunal.h"
#include "modes/tribunal_commands.h"
#include "modes/tribunal_plots.h"
#include "modes/tribunal_tasks.h"
#include "monsters/monster_defs.h"
#include "monsters/monster_spawns.h"
#include "players/player_record.h"
#include "players/store/player_directory.h"
#include "protocol/text_colors.h"

namespace {

// The command character, the 15-letter keyword and one blank come before the number.
constexpr std::size_t kVoteNumberAt = 17;
// The command character, the keyword and one blank come before the filter word.
constexpr std::size_t kFilterAt = 15;

void Answer(std::int16_t index, const std::string& text, std::int32_t color) { Send_V_Text(index, text, color, 0); }

// The live task with the typed number: its slot, or 0. A missing number or one
// that is not a number raises.
int Voted_Task(const std::string& text) {
  if (text.size() < kVoteNumberAt) RaiseError(ErrorKind::TypeMismatch);
  const std::int32_t number = CInt32(ParseNumber(text.substr(kVoteNumberAt)));
  for (int i = 1; i <= TribunalTasks.Upper(); ++i) {
    const TribunalTask& t = TribunalTasks.at(i);
    if (t.InUse != 0 && t.TaskID == number) return i;
  }
  return 0;
}

std::string Account(std::int32_t uuid) { return UCaseAscii(PlayerDirectory.at(uuid).ClientName.Trimmed()); }

// The task is the member's own: the parcel under it, or the character it was
// filed for, is his or his account's. A parcel or filer the directory does
// not hold (PLOT land among them) raises, so such a task is never approved here.
bool Own_Task(const TribunalTask& t, std::int32_t me, const std::string& myAccount) {
  const std::int32_t landOwner = Land_Parcel_At(t.X, t.Y).OwnerUUID;
  if (landOwner == me || Account(landOwner) == myAccount) return true;
  return t.OwnerUUID == me || Account(t.OwnerUUID) == myAccount;
}

std::string Place_Text(const TribunalTask& t) { return "(" + std::to_string(t.X) + ", " + std::to_string(t.Y) + ")"; }

std::int16_t Warp_Portal_ID() { return modItemDef_ItemID("warp portal"); }

// The portal item of a kind-70 task while it still is a warp portal at the
// task's place; else none.
ItemRecord* Task_Portal(const TribunalTask& t) {
  if (t.ItemIndex < Items.Lower() || t.ItemIndex > Items.Upper()) return nullptr;
  ItemRecord& item = Items.at(t.ItemIndex);
  const std::int16_t portal = Warp_Portal_ID();
  if (portal < 1 || item.ItemID != portal) return nullptr;
  if (item.Xpos != t.X || item.Ypos != t.Y || item.Zpos != t.Z) return nullptr;
  return &item;
}

std::string Item_Name(std::int16_t id) {
  if (id < ItemDefs.Lower() || id > ItemDefs.Upper()) return "";
  return ItemDefs.at(id).Name.Trimmed();
}

std::string Monster_Name(std::int16_t no) {
  if (no < MonsterDefs.Lower() || no > MonsterDefs.Upper()) return "";
  return MonsterDefs.at(no).Name.Trimmed();
}

// Three approvals of a bought item spawn: while the spawn is still in use at
// the task's place its items become movable and usable, the pending item on
// its cell too.
void Approve_Item_Spawn(const TribunalTask& t) {
  if (t.ObjectID < ItemSpawns.Lower() || t.ObjectID > ItemSpawns.Upper()) return;
  ItemSpawnRecord& spawn = ItemSpawns.at(t.ObjectID);
  if (spawn.ItemID < 1 || spawn.Xpos != t.X || spawn.Ypos != t.Y || spawn.Zpos != t.Z) return;
  spawn.Approved = -1;
  const std::int32_t onCell = MapItems.at(t.X, t.Y, t.Z);
  if (onCell > 0) {
    ItemRecord& item = Items.at(onCell);
    if (item.NotMovable == -1 && item.Unapproved == -1) {
      item.NotMovable = 0;
      item.Unapproved = 0;
    }
  }
  modTribunal_Send_Message("The item spawn " + Item_Name(spawn.ItemID) + " at " + Place_Text(t) + " has been approved!");
}

// Three approvals of a bought portal: it warps whoever steps on it.
void Approve_Portal(const TribunalTask& t) {
  ItemRecord* portal = Task_Portal(t);
  if (portal == nullptr) return;
  portal->Unapproved = 0;
  modTribunal_Send_Message("The portal at " + Place_Text(t) + " has been approved!");
}

// Three declines of a bought portal: it turns back into the ore it was made of.
void Decline_Portal(const TribunalTask& t) {
  ItemRecord* portal = Task_Portal(t);
  if (portal == nullptr) return;
  const std::int16_t ore = modItemDef_ItemID("Zircon ore");
  if (ore < 1) return;
  portal->Data1 = portal->Data2 = portal->Data6 = 0;
  portal->Unapproved = 0;
  portal->ItemID = ore;
  modItem_Announce_Item(t.ItemIndex, portal->Xpos, portal->Ypos, portal->Zpos, -1, 0);
}

// One line of the listing; false (and the task erased) when what it names is gone.
bool Task_Line(int slot, std::string& line) {
  const TribunalTask& t = TribunalTasks.at(slot);
  const std::string place3 =
      "(" + std::to_string(t.X) + ", " + std::to_string(t.Y) + ", " + std::to_string(t.Z) + ") : ";
  line = std::to_string(t.TaskID) + " : ";
  switch (t.Kind) {
    case kTaskPlotClaim:
      line += "PLOT Claim : " + Place_Text(t);
      break;
    case kTaskUnClaim:
      line += "Land UN-Claim : " + Place_Text(t);
      break;
    case kTaskItemSpawn: {
      if (t.ObjectID < ItemSpawns.Lower() || t.ObjectID > ItemSpawns.Upper() || ItemSpawns.at(t.ObjectID).ItemID < 1)
        return false;
      const ItemSpawnRecord& s = ItemSpawns.at(t.ObjectID);
      char timeout[32];
      std::snprintf(timeout, sizeof timeout, "%.7g", static_cast<double>(s.Timeout));
      line += "Item Spawn : " + Item_Name(s.ItemID) + " : " + place3 + "Time=" + timeout + " : QTY=" +
              std::to_string(s.Quantity);
      break;
    }
    case kTaskMonsterSpawn: {
      if (t.ObjectID < MonsterSpawns.Lower() || t.ObjectID > MonsterSpawns.Upper() ||
          MonsterSpawns.at(t.ObjectID).Active == 0)
        return false;
      const MonsterSpawnRecord& s = MonsterSpawns.at(t.ObjectID);
      line += "Monster Spawn : " + Monster_Name(s.MonsterNo) + " : " + place3 + "Time=" + std::to_string(s.SpawnTime);
      break;
    }
    case kTaskPortal: {
      if (t.ItemIndex < Items.Lower() || t.ItemIndex > Items.Upper()) return false;
      const ItemRecord& item = Items.at(t.ItemIndex);
      const std::int16_t portal = Warp_Portal_ID();
      if (portal < 1 || item.ItemID != portal) return false;
      line += "Portal : " + place3 + "Dest (" + std::to_string(item.Data1) + ", " + std::to_string(item.Data2) + ", " +
              std::to_string(item.Data6) + ")";
      break;
    }
    default:
      break;
  }
  const bool known = t.OwnerUUID >= 1 && t.OwnerUUID <= PlayerDirectory.Upper();
  line += known ? " : Owner=" + PlayerDirectory.at(t.OwnerUUID).Name.Trimmed() : " : Owner=<unknown>";
  int approvals = 0, declines = 0;
  for (std::int32_t u : t.ApproverUUIDs)
    if (u > 0) ++approvals;
  for (std::int32_t u : t.DeclinerUUIDs)
    if (u > 0) ++declines;
  line += " : Approvals=" + std::to_string(approvals) + " : Declines=" + std::to_string(declines) + "\r\n";
  return true;
}

struct Filter {
  const char* word;
  std::int16_t kind;
  const char* label;
};
constexpr Filter kFilters[] = {{"PLOT", kTaskPlotClaim, "PLOT"},
                               {"UNCLAIM", kTaskUnClaim, "UN-CLAIM"},
                               {"ITEM", kTaskItemSpawn, "ITEMSPAWNS"},
                               {"MONSTER", kTaskMonsterSpawn, "MONSTERSPAWNS"},
                               {"PORTAL", kTaskPortal, "PORTAL"}};

}  // namespace

void modTribunal_Send_Tasks(std::int16_t index, const std::string& text) {
  Guard("modTribunal_Send_Tasks", [&] {
    if (!modTribunal_Is_Member(index)) return;
    const Filter* filter = nullptr;
    if (text.size() >= kFilterAt) {
      const std::string word = UCaseAscii(TrimBlanks(std::string_view(text).substr(kFilterAt)));
      for (const Filter& f : kFilters)
        if (word == f.word) filter = &f;
      if (filter == nullptr) {
        Answer(index, "Unknown filter. Try PLOT, UNCLAIM, ITEM, MONSTER, or PORTAL.", kTextOrange);
        return;
      }
    }
    Answer(index, filter ? std::string("Tribunal Task List (") + filter->label + ") :\r\n" : "Tribunal Task List:\r\n",
           kTextBlack);
    int total = 0;
    for (int i = 1; i <= TribunalTasks.Upper(); ++i) {
      const TribunalTask& t = TribunalTasks.at(i);
      if (t.InUse == 0 || (filter && t.Kind != filter->kind)) continue;
      std::string line;
      if (!Task_Line(i, line)) {
        Tribunal_Task_Erase(i);
        continue;
      }
      Answer(index, line, kTextBlack);
      ++total;
    }
    Answer(index, "\r\nTotal Tasks:" + std::to_string(total), kTextBlack);
  });
}

void modTribunal_Approve(std::int16_t index, const std::string& text) {
  Guard("modTribunal_Approve", [&] {
    if (!modTribunal_Is_Member(index)) return;
    const int slot = Voted_Task(text);
    if (slot == 0) return;
    const PlayerRecord& me = PlayerAt(Command_Slot(index));
    TribunalTask& t = TribunalTasks.at(slot);
    if (Own_Task(t, me.UUID, UCaseAscii(ClientAt(index).ClientName.Trimmed())) && me.SuperAdmin == 0) {
      Answer(index, "You cannot approve your own tasks.", kTextOrange);
      return;
    }
    if (Has_Approved(t, me.UUID)) {
      Answer(index, "You already approved this task!", kTextLightRed);
      return;
    }
    Record_Approval(t, me.UUID);
    const int count = Approval_Count(t);
    if (count < 3) {
      Answer(index, std::to_string(3 - count) + " more approvals needed for this task.", kTextLightRed);
      return;
    }
    switch (t.Kind) {
      case kTaskPlotClaim: modTribunal_Plot_Claim_DoIt(slot); break;
      case kTaskUnClaim: modTribunal_Un_Claim_DoIt(slot); break;
      case kTaskItemSpawn: Approve_Item_Spawn(TribunalTasks.at(slot)); break;
      case kTaskMonsterSpawn: modTribunal_MonsterSpawn_DoIt(slot); break;
      case kTaskPortal: Approve_Portal(TribunalTasks.at(slot)); break;
      default: break;
    }
    Tribunal_Task_Erase(slot);
  });
}

void modTribunal_Decline(std::int16_t index, const std::string& text) {
  Guard("modTribunal_Decline", [&] {
    if (!modTribunal_Is_Member(index)) return;
    const int slot = Voted_Task(text);
    if (slot == 0) return;
    const std::int32_t me = PlayerAt(Command_Slot(index)).UUID;
    TribunalTask& t = TribunalTasks.at(slot);
    if (Has_Declined(t, me)) {
      Answer(index, "You already declined this task!", kTextLightRed);
      return;
    }
    Record_Decline(t, me);
    const int count = Decline_Count(t);
    if (count < 3) {
      Answer(index, std::to_string(3 - count) + " more declines needed for this task.", kTextLightRed);
      return;
    }
    switch (t.Kind) {
      case kTaskPlotClaim: modTribunal_Send_Message("The PLOT claim at " + Place_Text(t) + " has been declined!"); break;
      case kTaskUnClaim: modTribunal_Send_Message("The PLOT UN-claim at " + Place_Text(t) + " has been declined!"); break;
      case kTaskItemSpawn: modTribunal_ItemSpawn_Decline(slot); break;
      case kTaskMonsterSpawn: modTribunal_MonsterSpawn_Decline(slot); break;
      case kTaskPortal: Decline_Portal(TribunalTasks.at(slot)); break;
      default: break;
    }
    Tribunal_Task_Erase(slot);
  });
}
