/*
 * Administrator commands that make the parcel under the caller, or his whole block, PLOT land,
 * free it again, or lay the block out as a PLOT cross between quarters of his own. Each reads the
 * caller's position from the slot Command_Slot gives for the connection, rewrites parcels in place
 * through Make_Plot or Free_Plot, and reports in orange. Failures are caught by GuardWith and
 * logged under the command's name.
 */
#include "guilds/land_plot_claims.h"

#include "base/error_guard.h"
#include "commands/dispatcher/keyword_table.h"
#include "core/transport/send.h"
#include "guilds/land_parcels.h"
#include "players/player_record.h"
#include "protocol/text_colors.h"

namespace {

void Say(std::int16_t index, const std::string& text) { Send_V_Text(index, text, kTextOrange, 0); }

// The claims of characters are left as counted: a character whose parcel an
// administrator takes is recounted at his next claim.
void Make_Plot(LandParcel& parcel) {
  // Unlike Free_Plot, this also zeroes ReservedBy.
  parcel.OwnerUUID = kLandPlotOwner;
  parcel.GuildID = 0;
  Clear_Land_Rights(parcel);
  parcel.ReservedBy = 0;
}

void Free_Plot(LandParcel& parcel) {
  parcel.OwnerUUID = 0;
  parcel.GuildID = 0;
  Clear_Land_Rights(parcel);
}

}  // namespace

bool Land_Command_All(const std::string& text) {
  // Case matters and only the tail is checked: "LANDPLOTCLAIM ALL" matches, "LANDPLOTCLAIM all"
  // does not, and a text shorter than three characters never does.
  return text.size() >= 3 && text.compare(text.size() - 3, 3, "ALL") == 0;
}

void modMisc_Land_Plot_Claim(std::int16_t index, const std::string& text) {
  GuardWith(FixedLine("Error_modMisc_Land_Plot_Claim"), [&] {
    const PlayerRecord& p = PlayerAt(Command_Slot(index));
    if (Land_Command_All(text)) {
      Visit_Land_Block(p.Xpos, p.Ypos, [](LandParcel& parcel, int, int) { Make_Plot(parcel); });
      Say(index, "You have claimed the area ALL for PLOT");
      return;
    }
    Make_Plot(Land_Parcel_At(p.Xpos, p.Ypos));
    Say(index, "You have claimed the area " + Land_Area_Text_Of_Cell(p.Xpos, p.Ypos) + " for PLOT");
  });
}

void modMisc_Land_Plot_UnClaim(std::int16_t index, const std::string& text) {
  GuardWith(FixedLine("Error_modMisc_Land_Plot_UnClaim"), [&] {
    const PlayerRecord& p = PlayerAt(Command_Slot(index));
    if (Land_Command_All(text)) {
      Visit_Land_Block(p.Xpos, p.Ypos, [](LandParcel& parcel, int, int) {
        // Parcels held by players are skipped, so only the block's PLOT parcels are freed.
        if (parcel.OwnerUUID == kLandPlotOwner) Free_Plot(parcel);
      });
      Say(index, "You have un-claimed ALL PLOT land but NOT players land");
      return;
    }
    LandParcel& parcel = Land_Parcel_At(p.Xpos, p.Ypos);
    const std::string area = Land_Area_Text_Of_Cell(p.Xpos, p.Ypos);
    // A single unclaim refuses any parcel not owned by PLOT, player land included, and changes
    // nothing.
    if (parcel.OwnerUUID != kLandPlotOwner) {
      Say(index, "This land parsel (" + area + ") is not owned by PLOT");
      return;
    }
    Free_Plot(parcel);
    Say(index, "You have un-claimed the area " + area + " from PLOT");
  });
}

void modMisc_Land_Plus_Claim(std::int16_t index, const std::string&) {
  GuardWith(FixedLine("Error_modMisc_Land_Plus_Claim"), [&] {
    const PlayerRecord& p = PlayerAt(Command_Slot(index));
    const std::int32_t owner = p.UUID;
    Visit_Land_Block(p.Xpos, p.Ypos, [owner](LandParcel& parcel, int i, int j) {
      // Rows and columns 4 and 5 of the 10 by 10 block form a cross two parcels wide: (4, 0)
      // becomes PLOT, while (0, 0) and (9, 9) fall in 4 by 4 quarters.
      if (i == 4 || i == 5 || j == 4 || j == 5) {
        Make_Plot(parcel);
        return;
      }
      parcel.OwnerUUID = owner;
      parcel.GuildID = 0;
      Clear_Land_Rights(parcel);
      parcel.Rights(0) = kLandEveryone;
      parcel.ReservedBy = 0;
    });
    Say(index, "You have claimed the sector for PLUS");
  });
}
