/*
 * Soft-deletes a character and releases what refers to it. modPlayer_Delete_Player finds the
 * directory entry either by UUID or by account and name through Find. It then reads the record and
 * marks both record and entry deleted, and only after that clears the character from land rights,
 * its tame group, its guild and its faction. The guild, tame group and faction numbers are read
 * before the record is stored with its faction cleared, so the cleanup steps still see them.
 */
#include "accounts/characters/character_delete.h"

#include <string>

#include "base/error_guard.h"
#include "base/text.h"
#include "guilds/guild_records.h"
#include "guilds/land_lists.h"
#include "guilds/land_parcels.h"
#include "modes/factions.h"
#include "npcs/tames.h"
#include "players/player_record.h"
#include "players/store/player_dat.h"
#include "players/store/player_store.h"
#include "players/store/player_directory.h"

namespace {

// Returns the UUID of the live entry whose trimmed, upper-cased account and name match, or 0 if
// none does. Deleted entries are skipped, so deleting the same character a second time finds
// nothing.
std::int32_t Find(const std::string& account, const std::string& name) {
  const std::string a = UCaseAscii(TrimBlanks(account));
  const std::string n = UCaseAscii(TrimBlanks(name));
  for (int u = 1; u <= PlayerDirectory.Upper(); ++u) {
    const DirectoryEntry& e = PlayerDirectory.at(u);
    if (e.InUse == 0 || e.Deleted != 0) continue;
    if (UCaseAscii(e.ClientName.Trimmed()) == a && UCaseAscii(e.Name.Trimmed()) == n) return u;
  }
  return 0;
}

void Drop_Land_Rights(std::int32_t UUID) {
  for (LandParcel& parcel : Land_Owner_Map.Cells()) {
    // Parcels without an owner are skipped; in the others, every rights slot holding the UUID is
    // cleared.
    if (parcel.OwnerUUID <= 0) continue;
    for (std::int32_t& r : parcel.Rights) {
      if (r == UUID) r = 0;
    }
  }
}

void Leave_Guild(std::int32_t guildID, std::int32_t UUID) {
  // A number outside the guild table names no guild.
  GuildRecord* found = Guild_Slot(guildID);
  if (found == nullptr) return;
  GuildRecord& g = *found;
  // Only the first slot holding the UUID is cleared and taken off the member count.
  for (std::int32_t& member : g.Members) {
    if (member != UUID) continue;
    member = 0;
    --g.MemberCount;
    break;
  }
  // A guild whose owner is deleted is destroyed.
  if (g.OwnerUUID == UUID) modGuild_Destroy_DoIt(guildID);
}

void Leave_Faction(std::int32_t factionID, std::int32_t UUID) {
  FactionRecord& f = Factions.at(factionID);
  --f.MemberCount;
  if (f.LeaderUUID == UUID) modFaction_Destroy(factionID, true);
}

}  // namespace

bool modPlayer_Delete_Player(const std::string& account, const std::string& name, std::int32_t UUID) {
  try {
    const bool byUUID = UUID > 0;
    const std::int32_t target = byUUID ? UUID : Find(account, name);
    if (target == 0) return false;
    DirectoryEntry& entry = PlayerDirectory.at(target);
    PlayerDat file;
    PlayerRecord p;
    file.Read(entry.RecordNo, p);
    // The UUID path leaves admin and super-admin records untouched; the account-and-name path does
    // not check this.
    if (byUUID && (p.Admin != 0 || p.SuperAdmin != 0)) return false;
    p.InUse = 0;
    p.Deleted = -1;
    const std::int32_t guildID = p.GuildID;
    const std::int32_t tameGroup = p.TameGroup;
    const std::int32_t factionID = p.FactionID;
    p.FactionID = 0;
    modPlayer_Store_Record(entry.RecordNo, p);
    entry.Deleted = -1;
    entry.FactionID = 0;
    modMisc_Land_List(30000, true);
    Drop_Land_Rights(target);
    if (tameGroup > 0) {
      modTame_Delete(target);
      modTame_Clean_All(tameGroup);
    }
    if (guildID != 0) Leave_Guild(guildID, target);
    if (factionID > 0) Leave_Faction(factionID, target);
    return true;
  } catch (...) {
    LogErrorLine("Error: modPlayer_Delete_Player : " + CurrentErrorDescription() + ": name=" + name);
    return false;
  }
}
