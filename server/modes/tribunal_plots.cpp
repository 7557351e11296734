/*
 * Carries out the tribunal's votes on PLOT land. An owner's request or a member's first claim or
 * un-claim opens a task filed at the parcel centre. Each member's claim adds one approval, and the
 * third runs the command's DoIt before the task is erased. A PLOT claim fixes every item on the
 * parcel, approves its pending spawns, drops its spawn and portal tasks, and shares a prestige
 * pool among the former owner and the rights holders. An un-claim frees the parcel and withdraws
 * those approvals. Members and owners can also remove the parcel's unapproved monsters.
 */
#include "modes/tribunal_plots.h"

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "base/text.h"
#include "commands/dispatcher/keyword_table.h"
#include "core/connections/client_record.h"
#include "core/log/log.h"
#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "guilds/land_parcels.h"
#include "guilds/land_plots.h"
#include "guilds/land_rights.h"
#include "items/defs/item_defs.h"
#include "items/defs/item_lookup.h"
#include "items/item_pool.h"
#include "items/item_spawns.h"
#include "items/map/map_items.h"
#include "modes/tribunal.h"
#include "modes/tribunal_commands.h"
#include "modes/tribunal_tasks.h"
#include "monsters/monster_defs.h"
#include "monsters/monster_record.h"
#include "monsters/monster_spawns.h"
#include "players/player_record.h"
#include "players/store/player_directory.h"
#include "players/store/player_store.h"
#include "protocol/text_colors.h"
#include "world/world_maps.h"

namespace {

// Added to the pool for each warp portal lying on the parcel.
constexpr std::int64_t kPortalPrestige = 1000;
constexpr std::int32_t kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kInt32Min = std::numeric_limits<std::int32_t>::min();

// Adds to the pool without overflow: a pool past the 32-bit limit is held there
// when it is shared out, so only its size beyond that matters, not its digits.
void Add_To_Pool(std::int64_t& pool, __int128 amount) {
  // The amount can exceed 64 bits: 5 × 2147483647 × 2147483647 is about 2.3e19, beyond the int64
  // maximum of about 9.2e18. The sum is therefore formed in 128 bits and clamped.
  const __int128 sum = static_cast<__int128>(pool) + amount;
  constexpr std::int64_t hi = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t lo = std::numeric_limits<std::int64_t>::min();
  pool = sum > hi ? hi : sum < lo ? lo : static_cast<std::int64_t>(sum);
}

// Clamps to the int32 range, so 2147483637 + 536870912 gives 2147483647.
std::int32_t Held32(std::int64_t v) {
  return v > kInt32Max ? kInt32Max : v < kInt32Min ? kInt32Min : static_cast<std::int32_t>(v);
}

void Answer(std::int16_t index, const std::string& text, std::int32_t color) { Send_V_Text(index, text, color, 0); }

// The 20 x 20 cells of one parcel, named by any cell on it.
struct Parcel {
  int x0, y0;  // the corner
  // Integer division snaps any cell to its parcel's corner. With side 20, cell (59, 45) has corner
  // (40, 40) and centre (50, 50), which is where tasks are filed.
  explicit Parcel(int x, int y) : x0(kLandParcelSide * (x / kLandParcelSide)), y0(kLandParcelSide * (y / kLandParcelSide)) {}
  // Bounds are half-open, so x0 + side belongs to the next parcel.
  bool Holds(int x, int y) const { return x >= x0 && x < x0 + kLandParcelSide && y >= y0 && y < y0 + kLandParcelSide; }
  std::int16_t CentreX() const { return static_cast<std::int16_t>(x0 + kLandParcelSide / 2); }
  std::int16_t CentreY() const { return static_cast<std::int16_t>(y0 + kLandParcelSide / 2); }
  // Visits every cell on both levels that lies on the map: x outer, then y, then the level.
  template <class Visit>
  void Each_Cell(Visit&& visit) const {
    for (int dx = 0; dx < kLandParcelSide; ++dx) {
      for (int dy = 0; dy < kLandParcelSide; ++dy) {
        const int x = x0 + dx, y = y0 + dy;
        // Cells off the map are skipped, so a parcel at the edge visits fewer cells.
        if (!On_Map(x, y)) continue;
        for (int z = 0; z <= 1; ++z) visit(x, y, z);
      }
    }
  }
  static bool On_Map(int x, int y) {
    // MapItems dimensions 1 and 2 give the x and y ranges.
    const IndexRange rx = MapItems.Range(1), ry = MapItems.Range(2);
    return x >= rx.First && x <= rx.Last && y >= ry.First && y <= ry.Last;
  }
};

// The item lying on the cell, or none.
ItemRecord* Item_On(int x, int y, int z) {
  if (!Parcel::On_Map(x, y) || z < 0 || z > 1) return nullptr;
  const std::int32_t index = MapItems.at(x, y, z);
  // Empty cells and indexes outside the item pool both yield null.
  if (index < 1 || index > Items.Upper()) return nullptr;
  return &Items.at(index);
}

// The monster of a spawn, while its slot exists.
PlayerRecord* Spawn_Monster(const MonsterSpawnRecord& s) {
  if (s.PlayerIndex < 1 || s.PlayerIndex > Player.Upper()) return nullptr;
  return &Player.at(s.PlayerIndex);
}

// Tasks hold the parcel centre, so this shows the centre rather than where the member stood.
std::string Place_Text(const TribunalTask& t) { return "(" + std::to_string(t.X) + ", " + std::to_string(t.Y) + ")"; }

// Runs one record's part of an execution; an error is logged and the pass goes on.
template <class F>
void Each(const char* name, F&& body) {
  Guard(name, body);
}

// Used both as the guard's name and in the logged error lines, which read "Error_" followed by it.
constexpr const char* kPlotDoIt = "modTribunal_Plot_Claim_DoIt";
constexpr const char* kUnClaimDoIt = "modTribunal_Un_Claim_DoIt";

// What tells the two claim commands apart.
struct ClaimCommand {
  const char* name;
  std::int16_t kind;
  // The owner value that makes the command refuse: kLandPlotOwner for a claim, 0 for an un-claim.
  std::int32_t refusedOwner;
  const char* refusal;
  std::int32_t refusalColor;
  // Only the claim forbids approving one's own land; an owner may approve an un-claim.
  bool ownClaimTest;
  const char* alreadyApproved;
  const char* setUp;
  const char* moreApprovals;
  // Runs on the third approval, before the caller erases the task.
  void (*execute)(std::int32_t task);
};

const ClaimCommand kPlotClaim{"modTribunal_Plot_Claim",
                              kTaskPlotClaim,
                              kLandPlotOwner,
                              "This land already is PLOT!",
                              kTextLightRed,
                              true,
                              "You already approved this PLOT claim!",
                              "Tribunal task setup. 2 more approvals needed to claim as PLOT.",
                              " more approvals needed to claim as PLOT.",
                              modTribunal_Plot_Claim_DoIt};

const ClaimCommand kUnClaim{"modTribunal_Un_Claim",
                            kTaskUnClaim,
                            0,
                            "This land is already unclaimed!",
                            kTextOrange,
                            false,
                            "You already approved this UN-claim!",
                            "Tribunal task setup. 2 more approvals needed to UN-claim.",
                            " more approvals needed to UN-claim.",
                            modTribunal_Un_Claim_DoIt};

// The owner is the member or plays on the member's account.
bool Own_Claim(std::int32_t owner, std::int32_t me, std::int16_t index) {
  if (owner == me) return true;
  // Negative owners, PLOT land among them, and UUIDs past the directory have no account to
  // compare.
  if (owner < 0 || owner > PlayerDirectory.Upper()) return false;
  const std::string account = UCaseAscii(PlayerDirectory.at(owner).ClientName.Trimmed());
  // The owner's account is matched against the account of the member's connection, and a blank
  // account never matches.
  return !account.empty() && account == UCaseAscii(ClientAt(index).ClientName.Trimmed());
}

void Claim(std::int16_t index, const ClaimCommand& cmd) {
  Guard(cmd.name, [&] {
    // Non-members get no reply at all.
    if (!modTribunal_Is_Member(index)) return;
    const PlayerRecord& me = PlayerAt(Command_Slot(index));
    const Parcel parcel(me.Xpos, me.Ypos);
    const std::int32_t owner = Land_Parcel_At(me.Xpos, me.Ypos).OwnerUUID;
    // The owner is read at each call, so a change of hands between votes is seen.
    if (owner == cmd.refusedOwner) {
      Answer(index, cmd.refusal, cmd.refusalColor);
      return;
    }
    std::int32_t slot = 0;
    // The vote goes to the first open task of this kind filed at this parcel's centre.
    for (int i = 1; i <= TribunalTasks.Upper() && slot == 0; ++i) {
      const TribunalTask& t = TribunalTasks.at(i);
      if (t.InUse != 0 && t.Kind == cmd.kind && t.X == parcel.CentreX() && t.Y == parcel.CentreY()) slot = i;
    }
    const bool isNew = slot == 0;
    if (isNew) {
      // A task opened here stays open even if the own-claim test below refuses its creator's
      // approval.
      slot = modTribunal_Add_Task();
      TribunalTask& t = TribunalTasks.at(slot);
      t.Kind = cmd.kind;
      t.X = parcel.CentreX();
      t.Y = parcel.CentreY();
      t.OwnerUUID = owner;
    }
    // Super administrators are exempt. The test runs on every call, so an owner refused once is
    // refused again.
    if (cmd.ownClaimTest && Own_Claim(owner, me.UUID, index) && me.SuperAdmin == 0) {
      Answer(index, isNew ? "Task setup but you cannot approve your own claim." : "You cannot approve your own claim.",
             kTextOrange);
      return;
    }
    TribunalTask& t = TribunalTasks.at(slot);
    if (Has_Approved(t, me.UUID)) {
      Answer(index, cmd.alreadyApproved, kTextLightRed);
      return;
    }
    Record_Approval(t, me.UUID);
    const int count = Approval_Count(t);
    // The creator's approval counts, but he is told only that the task is set up.
    if (isNew) {
      Answer(index, cmd.setUp, kTextLightRed);
      return;
    }
    // Count 1 gives "2 more", count 2 gives "1 more", and count 3 carries the task out.
    if (count > 2) {
      cmd.execute(slot);
      Tribunal_Task_Erase(slot);
      return;
    }
    Answer(index, std::to_string(3 - count) + cmd.moreApprovals, kTextLightRed);
  });
}

// Pays each listed character the share (a UUID listed twice is paid twice)
// and tells each of them in the world once.
void Pay_Prestige(const std::vector<std::int32_t>& recipients, std::int32_t share) {
  for (std::int32_t uuid : recipients) {
    // A zero owner from unclaimed land is skipped here, though it was counted when the share was
    // worked out.
    if (uuid <= 0) continue;
    Each(kPlotDoIt, [&] {
      // A UUID past the directory is logged rather than read.
      if (uuid > PlayerDirectory.Upper()) {
        LogErrorLine(std::string("Error_") + kPlotDoIt + " : no character " + std::to_string(uuid) + " to pay");
        return;
      }
      PlayerRecord record;
      // A character with no stored record is skipped without a log line.
      if (!modPlayer_Get_Record(uuid, record)) return;
      // Held at the int32 limit instead of wrapping.
      record.Prestige = Held32(static_cast<std::int64_t>(record.Prestige) + share);
      modPlayer_Put_Record(uuid, record);
    });
  }
  for (int s = Player.Lower(); s <= Player.Upper(); ++s) {
    const PlayerRecord& p = Player.at(s);
    // Only characters in the world are told, and each is told once however many times he is
    // listed.
    if (p.InUse == 0 || p.ConnectionIndex == NoConnection || p.UUID <= 0) continue;
    for (std::int32_t uuid : recipients) {
      if (uuid != p.UUID) continue;
      Answer(p.ConnectionIndex, "You received " + std::to_string(share) + " prestige points!", kTextLightRed);
      break;
    }
  }
}

bool Item_Defined(std::int16_t id) {
  return id >= ItemDefs.Lower() && id <= ItemDefs.Upper() && ItemDefs.at(id).Defined != 0;
}

}  // namespace

void modTribunal_Request_PLOT(std::int16_t index) {
  Guard("modTribunal_Request_PLOT", [&] {
    const PlayerRecord& p = PlayerAt(Command_Slot(index));
    const Parcel parcel(p.Xpos, p.Ypos);
    const std::int32_t owner = Land_Parcel_At(p.Xpos, p.Ypos).OwnerUUID;
    // The parcel's owner must be the requester; the tests show unclaimed and PLOT land refused as
    // well.
    if (owner != p.UUID) {
      Answer(index, "Sorry, but only the land owner may request PLOT.", kTextOrange);
      return;
    }
    // Allows one open approval per parcel. The tests show it also finds a claim opened by a
    // member, and finds the task when the requester stands elsewhere on the parcel.
    if (modTribunal_Is_PLOT_Approval_Started(p.Xpos, p.Ypos)) {
      Answer(index, "Approval has already been started!", kTextOrange);
      return;
    }
    // The request files the task with no approval, so the first member's claim counts one and gets
    // "2 more approvals needed".
    TribunalTask& t = TribunalTasks.at(modTribunal_Add_Task());
    t.Kind = kTaskPlotClaim;
    t.X = parcel.CentreX();
    t.Y = parcel.CentreY();
    t.OwnerUUID = owner;
    Answer(index, "You have request this land become PLOT!", kTextLightRed);
    modTribunal_Send_Message("The land at " + Place_Text(t) + " owned by " + DisplayName(p) +
                             " has been requested for PLOT.");
  });
}

void modTribunal_Plot_Claim(std::int16_t index) { Claim(index, kPlotClaim); }

void modTribunal_Un_Claim(std::int16_t index) { Claim(index, kUnClaim); }

void modTribunal_Plot_Claim_DoIt(std::int32_t task) {
  Guard(kPlotDoIt, [&] {
    // Taken as a copy, so the closing message still has the coordinates after task slots are
    // erased below.
    const TribunalTask t = TribunalTasks.at(task);
    const Parcel parcel(t.X, t.Y);
    LandParcel& land = Land_Parcel_At(t.X, t.Y);
    // The former owner is listed first even when 0, in which case that share is paid to nobody.
    std::vector<std::int32_t> recipients{land.OwnerUUID};
    land.OwnerUUID = kLandPlotOwner;
    land.GuildID = 0;
    // Every rights entry is cleared, but only positive holders are paid, so an entry of -1 is
    // cleared unpaid.
    for (std::int32_t& holder : land.Rights) {
      if (holder > 0) recipients.push_back(holder);
      holder = 0;
    }
    land.ReservedBy = 0;
    // Read before the other fields are reset; a claim leaves NoPrestige as it was.
    const bool noPrestige = land.NoPrestige != 0;
    // For example, LANDCLAIMCOST 1000 with one portal and a pending level-7 monster spawn gives
    // 1000 + 1000 + 70.
    std::int64_t pool = Settings.LANDCLAIMCOST;

    // The portal's ID is looked up by name once. A result below 1 means no portal definition, and
    // then no item counts as a portal.
    const std::int16_t portal = modItemDef_ItemID("warp portal");
    parcel.Each_Cell([&](int x, int y, int z) {
      ItemRecord* item = Item_On(x, y, z);
      if (item == nullptr) return;
      // Every item on the parcel becomes permanent and ownerless, with its reset ID set to its own
      // ID.
      item->DegradeCount = 0;
      item->OwnerDegradeCount = 0;
      item->NoDegrade = -1;
      item->NotMovable = -1;
      item->OwnerUUID = 0;
      item->ResetID = item->ItemID;
      item->Lifetime = 0;
      if (portal >= 1 && item->ItemID == portal) {
        item->Unapproved = 0;
        Add_To_Pool(pool, kPortalPrestige);
      }
    });

    for (int i = MonsterSpawns.Lower(); i <= MonsterSpawns.Upper(); ++i) {
      MonsterSpawnRecord& s = MonsterSpawns.at(i);
      // Only active spawns still pending (TribunalTask 0) are approved and counted; already
      // approved ones add nothing.
      if (s.Active == 0 || s.TribunalTask != 0 || !parcel.Holds(s.Xpos, s.Ypos)) continue;
      s.TribunalTask = -1;
      if (PlayerRecord* monster = Spawn_Monster(s)) monster->Approved = -1;
      // The spawn stays approved even when its monster number is unknown; only the prestige is
      // withheld.
      if (s.MonsterNo < MonsterDefs.Lower() || s.MonsterNo > MonsterDefs.Upper()) {
        LogErrorLine(std::string("Error_") + kPlotDoIt + " : monster spawn " + std::to_string(i) +
                     " names no monster " + std::to_string(s.MonsterNo));
        continue;
      }
      // Adds ten points per level of the spawn's monster, so level 7 adds 70.
      Add_To_Pool(pool, 10 * static_cast<std::int32_t>(MonsterDefs.at(s.MonsterNo).Level));
    }

    for (int i = ItemSpawns.Lower(); i <= ItemSpawns.Upper(); ++i) {
      ItemSpawnRecord& s = ItemSpawns.at(i);
      // Only pending item spawns (Approved 0) that have an item ID are approved and counted.
      if (s.ItemID <= 0 || s.Approved != 0 || !parcel.Holds(s.Xpos, s.Ypos)) continue;
      s.Approved = -1;
      ItemRecord* item = Item_On(s.Xpos, s.Ypos, s.Zpos);
      if (item == nullptr) continue;
      item->Unapproved = 0;
      // Runs after the cell pass above set NotMovable on every item, so a spawn's item ends up
      // movable.
      item->NotMovable = 0;
      if (!Item_Defined(item->ItemID)) {
        LogErrorLine(std::string("Error_") + kPlotDoIt + " : the item on item spawn " + std::to_string(i) +
                     " names no item " + std::to_string(item->ItemID));
        continue;
      }
      // Adds value times quantity times five, computed in 128 bits: value 3 and quantity 4 give
      // 60.
      Add_To_Pool(pool, 5 * static_cast<__int128>(ItemDefs.at(item->ItemID).Value) * item->Quantity);
    }

    for (int i = 1; i <= TribunalTasks.Upper(); ++i) {
      const TribunalTask& other = TribunalTasks.at(i);
      // Only tasks on this parcel are erased. The running claim and any un-claim are kept, and the
      // caller erases the running one.
      if (other.InUse == 0 || !parcel.Holds(other.X, other.Y)) continue;
      if (other.Kind == kTaskItemSpawn || other.Kind == kTaskMonsterSpawn || other.Kind == kTaskPortal)
        Tribunal_Task_Erase(i);
    }

    if (!noPrestige) {
      // The clamped pool is split over all listed places and rounded half to even. 1000 over three
      // gives 333, 1001 over two gives 500, and 1003 over two gives 502.
      const std::int32_t share = CInt32(static_cast<double>(Held32(pool)) / static_cast<double>(recipients.size()));
      Pay_Prestige(recipients, share);
    }
    modTribunal_Send_Message("The land " + Place_Text(t) +
                             (noPrestige ? " has been claimed for PLOT! NO Prestige was awarded!"
                                         : " has been claimed for PLOT!"));
  });
}

void modTribunal_Un_Claim_DoIt(std::int32_t task) {
  Guard(kUnClaimDoIt, [&] {
    const TribunalTask t = TribunalTasks.at(task);
    const Parcel parcel(t.X, t.Y);
    LandParcel& land = Land_Parcel_At(t.X, t.Y);
    land.OwnerUUID = 0;
    land.GuildID = 0;
    Clear_Land_Rights(land);
    land.ReservedBy = 0;
    // Setting NoPrestige here means a later PLOT claim of this parcel pays no prestige.
    land.NoPrestige = -1;

    // Items lose their permanence but keep their Unapproved flag.
    parcel.Each_Cell([](int x, int y, int z) {
      ItemRecord* item = Item_On(x, y, z);
      if (item == nullptr) return;
      item->DegradeCount = 0;
      item->OwnerDegradeCount = 0;
      item->NoDegrade = 0;
      item->NotMovable = 0;
      item->OwnerUUID = 0;
      item->ResetID = 0;
      item->Lifetime = 0;
    });

    for (MonsterSpawnRecord& s : MonsterSpawns) {
      // Every active spawn on the parcel goes back to pending, whether it was approved or not.
      if (s.Active == 0 || !parcel.Holds(s.Xpos, s.Ypos)) continue;
      s.TribunalTask = 0;
      if (PlayerRecord* monster = Spawn_Monster(s)) monster->Approved = 0;
    }
    for (ItemSpawnRecord& s : ItemSpawns) {
      if (s.ItemID <= 0 || !parcel.Holds(s.Xpos, s.Ypos)) continue;
      // Runs after the cell pass, so a spawn's item ends up unapproved and not movable.
      s.Approved = 0;
      if (ItemRecord* item = Item_On(s.Xpos, s.Ypos, s.Zpos)) {
        item->Unapproved = -1;
        item->NotMovable = -1;
      }
    }
    modTribunal_Send_Message("The land " + Place_Text(t) + " has been UN-claimed!");
  });
}

void modTribunal_Hide_Monsters(std::int16_t index) {
  Guard("modTribunal_Hide_Monsters", [&] {
    const std::int16_t slot = Command_Slot(index);
    const PlayerRecord& p = PlayerAt(slot);
    // The tests show a holder named in the rights passing the land test, while rights for everyone
    // (-1) do not count.
    if (modMisc_Is_My_Land(slot, p.Xpos, p.Ypos, p.Zpos, -1) == 0 && !modTribunal_Is_Member(index)) {
      Answer(index, "Sorry, but only Tribunal members and land owners can hide the monsters.", kTextOrange);
      return;
    }
    // PLOT land is refused even for members.
    if (modMisc_Is_Land_Plot(p.Xpos, p.Ypos, 0) != 0) {
      Answer(index, "You cannot hide monsters on PLOT land.", kTextOrange);
      return;
    }
    Parcel(p.Xpos, p.Ypos).Each_Cell([](int x, int y, int z) {
      // The presence map holds a slot plus one, with 0 meaning nobody, so values below 2 give no
      // slot.
      const int standing = Presence_Map.at(x, y, z) - 1;
      if (standing < 1 || standing > Player.Upper()) return;
      const PlayerRecord& m = Player.at(standing);
      // Only monsters not yet approved are hidden; characters and approved monsters are left
      // alone.
      if (m.MonsterIndex <= 0 || m.Approved != 0 || m.MonsterIndex > Monsters.Upper()) return;
      MonsterRecord& monster = Monsters.at(m.MonsterIndex);
      monster.RemoveFlag = -1;
      // The spawn index is range-checked before its NextSpawn is set.
      if (monster.SpawnIndex > 0 && monster.SpawnIndex <= MonsterSpawns.Upper())
        MonsterSpawns.at(monster.SpawnIndex).NextSpawn = 1;
    });
    Answer(index, "Monsters hidden on this parcel.", kTextLightRed);
  });
}
