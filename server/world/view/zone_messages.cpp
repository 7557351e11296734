/*
 * Sends a character zone texts after a step, by comparing the land parcel under his current
 * position with the parcel under his old one. modWorld_PK_Change_Message reports a change of PK
 * mode, and on entering an Equalized zone it sets the Equalized flag, equalizes and resends
 * skills. modWorld_Faction_Change_Message tells a non-monster whose land he entered or left. Both
 * run under Guard, so a failed lookup logs and sends nothing.
 */
#include "world/view/zone_messages.h"

#include <string>

#include "base/error_guard.h"
#include "combat/equalize.h"
#include "core/transport/send.h"
#include "guilds/land_parcels.h"
#include "modes/factions.h"
#include "players/player_record.h"
#include "players/skills/skills_send.h"
#include "world/world_maps.h"

namespace {

// Cells (19, 5) and (20, 5) fall in parcels (0, 0) and (1, 0).
constexpr int kParcelSide = 20;

// PK modes of a parcel.
constexpr std::int16_t kSafe = -1, kNormal = 0, kForced = 1, kEqualized = 2;

// A position beyond the parcel map fails this lookup, and the error ends in the calling function's
// Guard line.
const LandParcel& ParcelAt(int x, int y) { return Land_Owner_Map.at(x / kParcelSide, y / kParcelSide); }

void Tell(const PlayerRecord& p, const std::string& text, std::int32_t colour) {
  Send_V_Text(p.ConnectionIndex, text, colour, 0);
}

std::string FactionName(std::int32_t faction) { return Factions.at(faction).Name.Trimmed(); }

}  // namespace

void modWorld_PK_Change_Message(std::int16_t slot) {
  Guard("modWorld_PK_Change_Message", [&] {
    PlayerRecord& p = PlayerAt(slot);
    const std::int16_t now = ParcelAt(p.Xpos, p.Ypos).PkMode;
    const std::int16_t before = ParcelAt(p.OldXpos, p.OldYpos).PkMode;
    if (now == before) return;
    if (now == kSafe) Tell(p, "You have entered a Safe PK zone.", 14);
    if (now == kForced) Tell(p, "You have entered a Forced PK zone.", 4);
    // A mode outside the four known ones, such as 5, sends no text but still clears Equalized.
    if (now == kEqualized) {
      Tell(p, "You have entered an Equalized PK zone.", 4);
      p.Equalized = -1;
      modPlayer_Equalize(slot);
      modPlayer_Send_Skills(slot);
    } else if (p.Equalized != 0) {
      // Leaving gives no weapon back: the player arms it again himself.
      p.Equalized = 0;
      modPlayer_Send_Skills(slot);
    }
    // This is sent after the Equalized flag is cleared and the skills are resent.
    if (now == kNormal) Tell(p, "You have entered a Normal PK zone.", 17);
  });
}

void modWorld_Faction_Change_Message(std::int16_t slot) {
  Guard("modWorld_Faction_Change_Message", [&] {
    const PlayerRecord& p = PlayerAt(slot);
    // Monsters get no faction texts, and the return comes before any faction lookup.
    if (p.MonsterNo > 0) return;
    const std::int32_t now = ParcelAt(p.Xpos, p.Ypos).FactionID;
    const std::int32_t before = ParcelAt(p.OldXpos, p.OldYpos).FactionID;
    if (now == before) return;
    const std::int32_t own = p.FactionID;
    // The checks are independent, so a member coming home from another faction's land is told both
    // that he left it and that he entered his own.
    if (now > 0 && now != own) Tell(p, "You have entered Faction " + FactionName(now) + "'s land!", 4);
    if (before > 0 && before != own) Tell(p, "You have left Faction " + FactionName(before) + "'s land!", 17);
    if (own > 0 && own == now) Tell(p, "You have entered your Faction's land.", 14);
    if (own > 0 && own == before) Tell(p, "You have left your Faction's land.", 17);
  });
}
