/*
 * Handles the land commands a character uses on the parcel under him: claiming (or reserving when
 * LANDRESERVE is on), unclaiming, and listing the claimable areas. modMisc_Land_Claim runs a fixed
 * series of refusals before handing off to Reserve or Claim. With FACTIONRULES on, claiming goes
 * to the faction code and unclaiming does nothing. Ownership is kept on the parcel by UUID, while
 * the player record keeps the claim, reserve and unclaim counters.
 */
#include "guilds/land_claims.h"

#include <string>

#include "base/error_guard.h"
#include "commands/dispatcher/keyword_table.h"
#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "guilds/land_lists.h"
#include "guilds/land_parcels.h"
#include "items/defs/item_defs.h"
#include "items/defs/item_lookup.h"
#include "items/gold.h"
#include "items/item_pool.h"
#include "items/map/map_items.h"
#include "modes/factions.h"
#include "players/player_record.h"
#include "players/store/player_directory.h"
#include "protocol/text_colors.h"

namespace {

void Say(std::int16_t index, const std::string& text) { Send_V_Text(index, text, kTextOrange, 0); }

std::string Directory_Name(std::int32_t uuid) { return PlayerDirectory.at(uuid).Name.Trimmed(); }

// LANDRESERVE: the parcel is held for the character until he claims it.
void Reserve(std::int16_t index, PlayerRecord& p, LandParcel& parcel, const std::string& area) {
  // Calling again on his own reservation releases it, so the command toggles.
  if (parcel.ReservedBy == p.UUID) {
    parcel.ReservedBy = 0;
    p.LandReserve = static_cast<std::int16_t>(p.LandReserve - 1);
    Say(index, "You un-reserve the land parsel (" + area + ")");
  } else if (p.LandReserve >= 1) {
    Say(index, "You may only reserve one land parcel at a time");
  } else {
    // With OPENRESERVEDLAND this takes over another's reservation; his count stays.
    parcel.ReservedBy = p.UUID;
    p.LandReserve = static_cast<std::int16_t>(p.LandReserve + 1);
    Say(index, "You reserve the land parsel (" + area + ")");
  }
}

void Claim(std::int16_t index, std::int16_t slot, PlayerRecord& p, LandParcel& parcel, const std::string& area) {
  const std::int32_t cost = Settings.LANDCLAIMCOST;
  // Gold, then level, then allowance: only the first failing check replies.
  if (modPlayer_Total_Gold(slot) < cost) {
    Say(index,
        "It costs " + std::to_string(cost) + " " + ItemDefs.at(GoldItemID).Name.Trimmed() + " in order to claim land");
    return;
  }
  if (p.Level < Settings.PKPROTECTIONLEVEL) {
    Say(index, "You must be >= level " + std::to_string(Settings.PKPROTECTIONLEVEL));
    return;
  }
  // LandClaims is overwritten with modMisc_Land_Total's result before it is compared with the
  // allowance.
  p.LandClaims = modMisc_Land_Total(slot, p.UUID);
  const int allowance = Land_Allowance(p);
  // Only players with pType 0 and no UltraAdmin are capped; with an allowance of 3, holding 3
  // claims refuses the next.
  if (p.pType == 0 && p.UltraAdmin == 0 && p.LandClaims >= allowance) {
    Say(index, "You already have the MAX " + std::to_string(allowance) + " land you may claim");
    return;
  }
  // This is only a warning, and the claim still goes ahead.
  if (parcel.NoPrestige != 0 && Settings.TRIBUNALRULES != 0) {
    Say(index,
        "WARNING: This land has been marked for NO prestige. That means when(if) it becomes approved by the "
        "Tribunal then you will NOT get any prestige points for it.");
  }
  p.LandClaims = static_cast<std::int16_t>(p.LandClaims + 1);
  parcel.OwnerUUID = p.UUID;
  // The parcel becomes personal, so any guild id and granted rights are cleared.
  parcel.GuildID = 0;
  Clear_Land_Rights(parcel);
  parcel.ReservedBy = 0;
  // Gold is taken only after every check has passed.
  modPlayer_Reduce_Gold(slot, cost);
  // A claim ends every reservation the character still holds.
  for (LandParcel& other : Land_Owner_Map.Cells()) {
    if (other.ReservedBy == p.UUID) other.ReservedBy = 0;
  }
  p.LandReserve = 0;
  Say(index, "You have claimed the area " + area + " at a cost of " + std::to_string(cost));
}

// Scans every cell of the parcel at column and row on levels 0 and 1 for a map item defined as the
// warp portal; with no such definition, nothing can match.
bool Warp_Portal_On(int column, int row) {
  const std::int16_t portal = modItemDef_ItemID("warp portal");
  if (portal == 0) return false;
  for (int z = 0; z <= 1; ++z) {
    // With parcel side S, column 2 covers x from 2S to 3S - 1.
    for (int x = kLandParcelSide * column; x < kLandParcelSide * (column + 1); ++x) {
      for (int y = kLandParcelSide * row; y < kLandParcelSide * (row + 1); ++y) {
        const std::int32_t item = MapItems.at(x, y, z);
        if (item != 0 && Items.at(item).ItemID == portal) return true;
      }
    }
  }
  return false;
}

}  // namespace

void modMisc_Land_Claim(std::int16_t index) {
  Guard("modMisc_Land_Claim", [&] {
    if (Settings.FACTIONRULES != 0) {
      modFaction_Land_Claim(index);
      return;
    }
    const std::int16_t slot = Command_Slot(index);
    PlayerRecord& p = PlayerAt(slot);
    if (Settings.DISABLELANDCLAIM != 0) {
      Say(index, "Players may not claim land.");
      return;
    }
    // SuperAdmin lifts the ban that applies to admins.
    if (p.Admin != 0 && p.SuperAdmin == 0) {
      Say(index, "Admins may not claim land.");
      return;
    }
    LandParcel& parcel = Land_Parcel_At(p.Xpos, p.Ypos);
    const std::string area = Land_Area_Text_Of_Cell(p.Xpos, p.Ypos);
    // The plot owner is tested before the general owner test, so it gets its own reply without a
    // directory lookup.
    if (parcel.OwnerUUID == kLandPlotOwner) {
      Say(index, "This land parsel (" + area + ") is already owned by PLOT");
      return;
    }
    if (parcel.OwnerUUID != 0) {
      Say(index, "This land parsel (" + area + ") is already owned by " + Directory_Name(parcel.OwnerUUID));
      return;
    }
    // Range is tested after ownership, so an owned parcel outside the open areas still reports its
    // owner.
    if (!modMisc_Check_Land_Claim_Range(slot)) {
      Say(index, "You may only claim land in certain areas. Type /landarea to see what areas are open.");
      return;
    }
    // His own reservation never blocks him.
    if (Settings.OPENRESERVEDLAND == 0 && parcel.ReservedBy != 0 && parcel.ReservedBy != p.UUID) {
      Say(index, "This land parsel (" + area + ") is already reserved by " + Directory_Name(parcel.ReservedBy));
      return;
    }
    if (Settings.LANDRESERVE != 0) {
      Reserve(index, p, parcel, area);
    } else {
      Claim(index, slot, p, parcel, area);
    }
  });
}

bool modMisc_Check_Land_Claim_Range(std::int16_t slot) {
  return Guard("modMisc_Check_Land_Claim_Range", false, [&] {
    const PlayerRecord& p = Player.at(slot);
    if (p.UltraAdmin != 0) return true;
    bool limited = false;
    // Any range in use limits claiming; when no range is in use, every spot is open.
    for (const LandClaimRange& r : Settings.LandClaimRanges) {
      if (r.InUse == 0) continue;
      limited = true;
      // Bounds are inclusive: a range from (10, 10) to (20, 20) accepts x = 20.
      if (r.X1 <= p.Xpos && p.Xpos <= r.X2 && r.Y1 <= p.Ypos && p.Ypos <= r.Y2) return true;
    }
    return !limited;
  });
}

void modMisc_Land_Area(std::int16_t index) {
  Guard("modMisc_Land_Area", [&] {
    Send_V_Text(index, "Areas of Claimable Land:", kTextBlack, 0);
    bool limited = false;
    // Lists only the ranges in use, and the closing note tells whether there were any.
    for (const LandClaimRange& r : Settings.LandClaimRanges) {
      if (r.InUse == 0) continue;
      limited = true;
      Send_V_Text(index,
                  "   (" + std::to_string(r.X1) + ", " + std::to_string(r.Y1) + ") - (" + std::to_string(r.X2) + ", " +
                      std::to_string(r.Y2) + ")",
                  kTextBlack, 0);
    }
    Send_V_Text(index,
                limited ? "NOTE: These are just ranges. They are NOT what may be available to claim. It does not show "
                          "what is free but just an area where it is possible."
                        : "There are no limits",
                kTextBlack, 0);
  });
}

void modMisc_Land_UnClaim(std::int16_t index) {
  Guard("modMisc_Land_UnClaim", [&] {
    // Under faction rules, unclaiming returns without a reply.
    if (Settings.FACTIONRULES != 0) return;
    PlayerRecord& p = PlayerAt(Command_Slot(index));
    LandParcel& parcel = Land_Parcel_At(p.Xpos, p.Ypos);
    const std::string area = Land_Area_Text_Of_Cell(p.Xpos, p.Ypos);
    if (parcel.OwnerUUID != p.UUID) {
      Say(index, "This land parsel (" + area + ") is not owned by you");
      return;
    }
    // A guild parcel needs the guild command even when he is the recorded owner.
    if (parcel.GuildID != 0) {
      Say(index,
          "This land parsel (" + area + ") is owned by a guild and must be unclaimed with /GUILDUNLANDCLAIM command");
      return;
    }
    // Unclaims only ever count up here; with MAXUNCLAIMCOUNT 3, the fourth is refused.
    if (p.LandUnclaims >= Settings.MAXUNCLAIMCOUNT) {
      Say(index, "Sorry, you have already unclaimed the MAX allowed: " + std::to_string(Settings.MAXUNCLAIMCOUNT));
      return;
    }
    // The portal scan runs only under TRIBUNALRULES, on the parcel whose column and row come from
    // the position divided by the side.
    if (Settings.TRIBUNALRULES != 0 && Warp_Portal_On(p.Xpos / kLandParcelSide, p.Ypos / kLandParcelSide)) {
      Say(index, "You must first sell all warp portals before you can unclaim!");
      return;
    }
    p.LandClaims = static_cast<std::int16_t>(p.LandClaims - 1);
    parcel.OwnerUUID = 0;
    parcel.GuildID = 0;
    Clear_Land_Rights(parcel);
    p.LandUnclaims = static_cast<std::int16_t>(p.LandUnclaims + 1);
    // The number left is MAXUNCLAIMCOUNT minus the new count, for example 3 - 1 = 2.
    Say(index, "You have un-claimed the area " + area + ". You have " +
                   std::to_string(Settings.MAXUNCLAIMCOUNT - p.LandUnclaims) + " unclaims left.");
  });
}
