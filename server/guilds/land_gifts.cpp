/*
 * Three commands work on parcels and characters: giving the parcel underfoot to another online
 * character, listing or toggling who holds rights on it, and cycling a character's extra-land
 * grant. Each runs inside a guard that logs errors. Names are matched upper-case, against online
 * characters for gifts and extra land and against the player directory for rights. Rights live in
 * the fixed slots of parcel.Rights.items, where 0 marks an empty slot and kLandEveryone stands for
 * everyone.
 */
#include "guilds/land_gifts.h"

#include <string>

#include "base/error_guard.h"
#include "base/text.h"
#include "commands/dispatcher/keyword_table.h"
#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "guilds/land_lists.h"
#include "guilds/land_parcels.h"
#include "players/player_record.h"
#include "players/player_rights.h"
#include "players/store/player_directory.h"
#include "protocol/text_colors.h"

namespace {

// Land replies are sent in orange.
void Say(std::int16_t index, const std::string& text) { Send_V_Text(index, text, kTextOrange, 0); }

constexpr const char* kNoSpace = "Failed: You have no space left (10 MAX) or player not found";

// A character in the world (any slot, by its connection) whose name is the
// one typed; 0 for none. An empty name is nobody's.
std::int16_t Online_Slot_Named(const std::string& name) {
  if (name.empty()) return 0;
  for (int slot = 1; slot <= Player.Upper(); ++slot) {
    const PlayerRecord& p = Player.at(slot);
    if (p.InUse == 0 || p.ConnectionIndex == NoConnection) continue;
    // The trimmed name is upper-cased before the comparison, so the typed name must already be
    // upper-case to match.
    if (UCaseAscii(p.Name.Trimmed()) == name) return static_cast<std::int16_t>(slot);
  }
  return 0;
}

}  // namespace

void modMisc_Land_Give(std::int16_t index, const std::string& text) {
  Guard("modMisc_Land_Give", [&] {
    const std::int16_t slot = Command_Slot(index);
    PlayerRecord& giver = PlayerAt(slot);
    LandParcel& parcel = Land_Parcel_At(giver.Xpos, giver.Ypos);
    const std::string area = Land_Area_Text_Of_Cell(giver.Xpos, giver.Ypos);
    if (parcel.OwnerUUID != giver.UUID) {
      Say(index, "This land parsel (" + area + ") is not owned by you");
      return;
    }
    // 10 is the length of "/LANDGIVE ", after which the receiver's name starts.
    const std::int16_t to = Online_Slot_Named(Land_Command_Name(text, 10));
    if (to == 0) {
      Say(index, "You fail to give land parsel (" + area + ")");
      return;
    }
    PlayerRecord& receiver = PlayerAt(to);
    const std::string receiverName = receiver.Name.Trimmed();
    // A receiver below PKPROTECTIONLEVEL may not own land.
    if (receiver.Level < Settings.PKPROTECTIONLEVEL) {
      Say(index, receiverName + " cannot own any land until level " + std::to_string(Settings.PKPROTECTIONLEVEL));
      return;
    }
    // The receiver's count is recomputed from the map before it is checked against his allowance.
    receiver.LandClaims = modMisc_Land_Total(to, receiver.UUID);
    if (receiver.LandClaims >= Land_Allowance(receiver)) {
      Say(index, receiverName + " cannot own anymore land");
      Say(receiver.ConnectionIndex, "You cannot own anymore land");
      return;
    }
    // The giver's count is only decremented, not recounted.
    giver.LandClaims = static_cast<std::int16_t>(giver.LandClaims - 1);
    receiver.LandClaims = static_cast<std::int16_t>(receiver.LandClaims + 1);
    parcel.OwnerUUID = receiver.UUID;
    parcel.GuildID = 0;
    // A gift always arrives as a private parcel with no rights holders.
    Clear_Land_Rights(parcel);
    Say(index, "You give land parsel (" + area + ") to " + receiverName);
    Say(receiver.ConnectionIndex, giver.Name.Trimmed() + " gives you land parsel (" + area + ")");
  });
}

void modMisc_Land_Rights(std::int16_t index, const std::string& text) {
  GuardWith(FixedLine("Error_modMisc_Land_Rights"), [&] {
    const PlayerRecord& p = PlayerAt(Command_Slot(index));
    // An UltraAdmin skips the owner and guild checks and may name "*" for everyone.
    const bool top = p.UltraAdmin != 0;
    LandParcel& parcel = Land_Parcel_At(p.Xpos, p.Ypos);
    const std::string area = Land_Area_Text_Of_Cell(p.Xpos, p.Ypos);
    if (!top && parcel.OwnerUUID != p.UUID) {
      Say(index, "This land parsel (" + area + ") is not owned by you");
      return;
    }
    if (!top && parcel.GuildID != 0) {
      Say(index, "This land parsel (" + area + ") is owned by a guild and cannot be rights given out");
      return;
    }
    // Rights of characters deleted since they were given go first.
    for (std::int32_t& holder : parcel.Rights.items) {
      // Holders whose directory entry has Deleted set to -1 are cleared before any listing or
      // change.
      if (holder >= 1 && holder <= PlayerDirectory.Upper() && PlayerDirectory.at(holder).Deleted == -1) holder = 0;
    }
    // 12 is the length of "/LANDRIGHTS ", so a text under 13 characters holds no name, and the
    // current holders are listed instead.
    if (text.size() < 13) {
      std::string list = "The following have rights to " + area + " : ";
      for (const std::int32_t holder : parcel.Rights.items) {
        if (holder == 0) continue;
        list += holder == kLandEveryone ? std::string("*  ") : PlayerDirectory.at(holder).Name.Trimmed() + "  ";
        // The list is sent in pieces whenever it grows past 180 characters, and any remainder is
        // sent at the end.
        if (list.size() > 180) {
          Say(index, list);
          list.clear();
        }
      }
      if (!list.empty()) Say(index, list);
      return;
    }
    const std::string name = Land_Command_Name(text, 12);
    const std::int32_t target = name == "*" && top ? kLandEveryone : Land_Directory_UUID(name, true);
    // A name the directory does not know gets the same reply as a full table.
    if (target == 0) {
      Say(index, kNoSpace);
      return;
    }
    // Naming someone who already holds rights removes them, so the command toggles.
    for (std::int32_t& holder : parcel.Rights.items) {
      if (holder != target) continue;
      holder = 0;
      Say(index, "You revoke rights from " + name);
      return;
    }
    if (target > 0) {
      const std::int16_t staff = modPlayer_Admin_Logon(PlayerDirectory.at(target).ClientName.Trimmed());
      // A character whose account modPlayer_Admin_Logon rates 1 or 2 is not given rights, and
      // nothing is said.
      if (staff == 1 || staff == 2) return;
    }
    for (std::int32_t& holder : parcel.Rights.items) {
      if (holder != 0) continue;
      holder = target;
      Say(index, "You give land parsel (" + area + ") rights to " + name);
      return;
    }
    // Every slot is taken.
    Say(index, kNoSpace);
  });
}

void modMisc_Extra_Land(std::int16_t index, const std::string& text) {
  Guard("modMisc_Extra_Land", [&] {
    // 11 is the length of "/EXTRALAND ".
    const std::string name = Land_Command_Name(text, 11);
    const std::int16_t slot = Online_Slot_Named(name);
    if (slot == 0) {
      Send_V_Text(index, "Not found : " + name, kTextCream, 0);
      return;
    }
    PlayerRecord& p = PlayerAt(slot);
    // The grant cycles 0, 1, 2 and then back to 0.
    p.ExtraLand = static_cast<std::int16_t>(p.ExtraLand + 1 > 2 ? 0 : p.ExtraLand + 1);
    Send_V_Text(index, name + " extra land = " + std::to_string(p.ExtraLand), kTextCream, 0);
    Send_V_Text(p.ConnectionIndex, "Extra land = " + std::to_string(p.ExtraLand), kTextCream, 0);
  });
}
