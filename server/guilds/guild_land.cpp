/*
 * Claims and gives up land parcels for the guild owner where his character stands, frees a guild's
 * home parcel, and tests whether a parcel touches land a guild holds. A claim first passes
 * Guild_Of_Owner, which refuses characters outside a guild or not its owner. It then passes
 * Claim_Allowed for the limits and price, and then the parcel's own state. Only after every check
 * passes does it write the parcel, update the guild's count and home through Record_Claim, and
 * take the gold. Settings.GUILDTOWN picks the rules: normal mode allows ExtraLand + 1 parcels
 * anywhere, while town mode allows one per member, each sharing an edge with land the guild
 * already holds. Parcels are found by dividing the character's cell coordinates by
 * kLandParcelSide.
 */
#include "guilds/guild_land.h"

#include <string>

#include "base/error_guard.h"
#include "commands/dispatcher/keyword_table.h"
#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "guilds/guild_command_support.h"
#include "guilds/guild_commands.h"
#include "guilds/guild_records.h"
#include "guilds/land_parcels.h"
#include "items/defs/item_defs.h"
#include "items/gold.h"
#include "players/player_record.h"
#include "protocol/text_colors.h"

namespace {

void Say(std::int16_t index, const std::string& text, std::int32_t colour) { Send_V_Text(index, text, colour, 0); }

// Returns a parcel to the unowned state, with owner, guild and rights cleared; the tests compare
// such a parcel equal to a default LandParcel.
void Free_Parcel(LandParcel& parcel) {
  parcel.OwnerUUID = 0;
  parcel.GuildID = 0;
  Clear_Land_Rights(parcel);
}

// The checks run in a fixed order: the mode's land limit, then the four-member rule, then gold.
// The first failure sends its message and returns false without changing anything. For example, in
// normal mode with ExtraLand 0, a guild with LandCount 1 finds 1 >= 0 + 1, so its second claim is
// refused.
bool Claim_Allowed(std::int16_t index, std::int16_t slot, const PlayerRecord& p, const GuildRecord& g) {
  if (Settings.GUILDTOWN != 0) {
    if (g.TownClaim == 0) {
      Say(index,
          "You do not have @@@ permission to start a town. Please contact a @@@ once you have 4 or more members and "
          "have found a suitable location for a town.",
          kTextOrange);
      return false;
    }
    // Town mode allows one parcel per member: with 5 members, a sixth claim finds LandCount 5 >= 5
    // and is refused.
    if (g.LandCount >= g.MemberCount) {
      Say(index,
          "You already have the MAX land claimed for your town, " + std::to_string(g.MemberCount) +
              ". Get more members to claim more land.",
          kTextOrange);
      return false;
    }
  } else if (g.LandCount >= g.ExtraLand + 1) {
    Say(index, "You already have the MAX land claimed for your guild", kTextOrange);
    return false;
  }
  // Any nonzero UltraAdmin skips the member minimum, but not the mode limits or the price.
  if (p.UltraAdmin == 0 && g.MemberCount < 4) {
    Say(index, "You need 4 or more members to claim land for your guild.", kTextOrange);
    return false;
  }
  // Only whether the character can pay is checked here; modGuild_Land_Claim takes the gold after
  // the parcel is written.
  if (modPlayer_Total_Gold(slot) < Settings.GUILDLANDCLAIMCOST) {
    Say(index,
        "It costs " + std::to_string(Settings.GUILDLANDCLAIMCOST) + " " + ItemDefs.at(GoldItemID).Name.Trimmed() +
            " in order to claim land for your guild",
        kTextOrange);
    return false;
  }
  return true;
}

// Town mode lists the parcel in the first free entry; the normal mode keeps
// only the latest claim as the home.
void Record_Claim(GuildRecord& g, std::int16_t column, std::int16_t row) {
  if (Settings.GUILDTOWN == 0) {
    g.HomeParcelX = column;
    g.HomeParcelY = row;
    return;
  }
  // A HomeParcelX of 0 is read as no home yet, so the first town claim becomes the home and later
  // claims leave it alone.
  if (g.HomeParcelX == 0) {
    g.HomeParcelX = column;
    g.HomeParcelY = row;
  }
  // Entries 1 to 100 are used. When all are filled, the claim is still counted in LandCount but
  // not listed, so Give_Up_Town_Parcel can never pick that parcel.
  for (int k = 1; k <= 100; ++k) {
    if (g.ParcelX[k] != 0) continue;
    g.ParcelX[k] = column;
    g.ParcelY[k] = row;
    return;
  }
}

}  // namespace

void modGuild_Land_Claim(std::int16_t index) {
  Guard("modGuild_Land_Claim", [&] {
    const std::int16_t slot = Command_Slot(index);
    PlayerRecord& p = PlayerAt(slot);
    GuildRecord* g = Guild_Of_Owner(index, p, "You must be the creator to claim land.");
    if (g == nullptr || !Claim_Allowed(index, slot, p, *g)) return;
    // Integer division maps the cell to its parcel. With the 20-cell side the tests use, cell (45,
    // 130) gives column 2, row 6.
    const auto column = static_cast<std::int16_t>(p.Xpos / kLandParcelSide);
    const auto row = static_cast<std::int16_t>(p.Ypos / kLandParcelSide);
    LandParcel& parcel = Land_Parcel_At(p.Xpos, p.Ypos);
    const std::string area = Land_Area_Text_Of_Cell(p.Xpos, p.Ypos);
    // The PLOT marker is tested before the general owner check, so it is reported by that word
    // instead of being looked up as a character name.
    if (parcel.OwnerUUID == kLandPlotOwner) {
      Say(index, "This land parsel (" + area + ") is already owned by PLOT", kTextOrange);
      return;
    }
    if (parcel.OwnerUUID != 0) {
      Say(index, "This land parsel (" + area + ") is already owned by " + Guild_Character_Name(parcel.OwnerUUID),
          kTextOrange);
      return;
    }
    // Adjacency is only demanded once the town holds land, so its first parcel may lie anywhere.
    if (Settings.GUILDTOWN != 0 && g->LandCount > 0 && !modGuild_Is_Land_Close(column, row, p.GuildID)) {
      Say(index, "You may only claim land next to an existing claim that your guild owns. (Diagonals don't count!)",
          kTextOrange);
      return;
    }
    parcel.OwnerUUID = p.UUID;
    // Rights granted under any former owner are dropped before the guild takes the parcel.
    Clear_Land_Rights(parcel);
    parcel.GuildID = p.GuildID;
    g->LandCount = static_cast<std::int16_t>(g->LandCount + 1);
    Record_Claim(*g, column, row);
    // Gold is taken last, after all checks, so a refused claim never costs anything.
    modPlayer_Reduce_Gold(slot, Settings.GUILDLANDCLAIMCOST);
    Say(index, "You have claimed the area " + area + " at a cost of " + std::to_string(Settings.GUILDLANDCLAIMCOST),
        kTextOrange);
  });
}

void modGuild_Un_Land_Claim(std::int16_t index) {
  Guard("modGuild_Un_Land_Claim", [&] {
    const PlayerRecord& p = PlayerAt(Command_Slot(index));
    GuildRecord* g = Guild_Of_Owner(index, p, "You must be the creator to unclaim.");
    if (g == nullptr) return;
    if (g->LandCount <= 0) {
      Say(index, "You have nothing to unclaimed for your guild", kTextOrange);
      return;
    }
    // The column and row are used only to compare with the home record, which decides whether a
    // refused unclaim resets the guild.
    const int column = p.Xpos / kLandParcelSide, row = p.Ypos / kLandParcelSide;
    LandParcel& parcel = Land_Parcel_At(p.Xpos, p.Ypos);
    const std::string area = Land_Area_Text_Of_Cell(p.Xpos, p.Ypos);
    if (parcel.GuildID != p.GuildID) {
      Say(index, "This land parsel (" + area + ") is not owned by your guild", kTextOrange);
      // A home record that names a parcel the guild no longer holds is wrong:
      // standing on it sets the guild's land back to none.
      if (column == g->HomeParcelX && row == g->HomeParcelY) {
        g->HomeParcelX = 0;
        g->HomeParcelY = 0;
        g->LandCount = 0;
        Say(index, "Guild Land reset", kTextPink);
      }
      return;
    }
    // Any successful unclaim clears the home record, even when another parcel is the home. The
    // town list in ParcelX and ParcelY is not touched, and no gold is returned.
    Free_Parcel(parcel);
    g->LandCount = static_cast<std::int16_t>(g->LandCount - 1);
    g->HomeParcelX = 0;
    g->HomeParcelY = 0;
    Say(index, "You have unclaimed the area " + area + " for your guild", kTextPink);
  });
}

void modGuild_Free_Land(std::int32_t guildID) {
  Guard("modGuild_Free_Land", [&] {
    const GuildRecord& g = guild.at(guildID);
    // A guild with LandCount 0 frees nothing, even if its home record still names a parcel it
    // holds.
    if (g.LandCount == 0) return;
    LandParcel& parcel = Land_Owner_Map.at(g.HomeParcelX, g.HomeParcelY);
    // The GuildID test keeps a parcel that another guild has taken since then.
    if (parcel.GuildID == guildID) Free_Parcel(parcel);
  });
}

bool modGuild_Is_Land_Close(std::int16_t column, std::int16_t row, std::int32_t guildID) {
  return Guard<bool>("modGuild_Is_Land_Close", false, [&] {
    // Both axes are bounded by the last index of dimension 1, so the map is read as square; in the
    // tests that index is 9.
    const int last = Land_Owner_Map.Range(1).Last;
    const int beside[4][2] = {{column - 1, row}, {column + 1, row}, {column, row - 1}, {column, row + 1}};
    for (const auto& n : beside) {
      // Neighbours outside 0..last are skipped: for (0, 0) only (1, 0) and (0, 1) are read. The
      // parcel at (column, row) itself is never read.
      if (n[0] < 0 || n[0] > last || n[1] < 0 || n[1] > last) continue;
      if (Land_Owner_Map.at(n[0], n[1]).GuildID == guildID) return true;
    }
    return false;
  });
}
