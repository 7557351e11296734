/*
 * Decides whether PK protection bars one character from attacking another: true means the attack
 * is refused, false that it may go on. The checks run in a fixed order and the first that decides
 * wins: land PK modes, faction rules, the protection level, guild wars, each side's PK flag, then
 * a shared remote IP. Land and faction refusals always tell the attacker; the level, PK-flag and
 * IP refusals speak only when notify is set. stage records how far the checks got so that the
 * error line can name it.
 */
#include <string>

#include "base/error_guard.h"
#include "combat/attack_permission.h"
#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "core/transport/socket_port.h"
#include "guilds/guild_records.h"
#include "guilds/guild_wars.h"
#include "guilds/land_parcels.h"
#include "players/player_record.h"

namespace {

constexpr std::int16_t kNoPk = -1, kPk = 1, kEqualize = 2;
// Parcels are 20 cells square, so a character at x 51, y 50 stands on parcel (2, 2).
constexpr int kParcelSide = 20;

const LandParcel& ParcelUnder(const PlayerRecord& p) {
  return Land_Owner_Map.at(p.Xpos / kParcelSide, p.Ypos / kParcelSide);
}

// A guild number outside the matrix counts as no war.
bool At_War(std::int32_t a, std::int32_t b) { return Guild_At_War(a, b); }

void Tell(const PlayerRecord& p, const std::string& text) { Send_Text(p.ConnectionIndex, text, 6); }

}  // namespace

bool modPlayer_PK_Protection(std::int16_t attacker, std::int16_t target, bool notify) {
  int stage = 0;
  std::int32_t guild1 = 0, guild2 = 0;
  try {
    const PlayerRecord& a = PlayerAt(attacker);
    const PlayerRecord& t = PlayerAt(target);
    guild1 = a.GuildID;
    guild2 = t.GuildID;
    // Pairs that are not both connected characters of pType 0, or whose target is an outlaw, get
    // false here.
    if (a.ConnectionIndex == NoConnection || t.ConnectionIndex == NoConnection || t.Outlaw > 0 || a.pType != 0 ||
        t.pType != 0) {
      return false;
    }
    const LandParcel& landA = ParcelUnder(a);
    const LandParcel& landT = ParcelUnder(t);
    if (landA.PkMode == kNoPk || landT.PkMode == kNoPk) {
      Tell(a, "PK is not allowed on this land.");
      return true;
    }
    // When both stand in PK land, or both in equalized land, the fight is open.
    if (landA.PkMode == kPk && landT.PkMode == kPk) return false;
    if (landA.PkMode == kEqualize && landT.PkMode == kEqualize) return false;

    if (Settings.FACTIONRULES != 0) {
      // With faction rules on, only members of the same faction are kept apart.
      if (a.FactionID != t.FactionID) return false;
      Tell(a, "You cannot attack your own faction members!(yet)");
      return true;
    }

    stage = 2;
    const std::int16_t level = Settings.PKPROTECTIONLEVEL;
    if (a.Level < level || t.Level < level) {
      if (notify) {
        Tell(a, std::string("PK protection on ")
                    .append(t.Name.Trimmed())
                    .append(" til level ")
                    .append(std::to_string(level)));
        Tell(t, std::string("PK protection from ")
                    .append(a.Name.Trimmed())
                    .append(" til level ")
                    .append(std::to_string(level)));
      }
      return true;
    }

    stage = 4;
    // A pair that both have guilds fights freely under GUILDWAR, or when their guilds are at war.
    if (a.GuildID != 0 && t.GuildID != 0) {
      if (Settings.GUILDWAR != 0) return false;
      stage = 43;
      if (At_War(a.GuildID, t.GuildID)) return false;
      stage = 46;
    }

    stage = 5;
    const std::string nonPk = std::string("NON-PK protection on ").append(t.Name.Trimmed());
    if (a.PK == 0 || t.PK == 0) {
      if (notify) Tell(a, nonPk);
      return true;
    }

    stage = 6;
    // With duplicate clients disallowed, two connections from the same remote host cannot fight
    // each other.
    if (Settings.ALLOWDUPIPCLIENTS == 0 &&
        Winsock1().RemoteHostIP(a.ConnectionIndex) == Winsock1().RemoteHostIP(t.ConnectionIndex)) {
      if (notify) Tell(a, nonPk);
      return true;
    }
    stage = 7;
  } catch (...) {
    // The error is logged and control falls through to false.
    LogErrorLine(std::string("Error_modPlayer_PK_Protection : ")
                     .append(CurrentErrorDescription())
                     .append(" : stage=")
                     .append(std::to_string(stage))
                     .append(" : Guild1 = ")
                     .append(std::to_string(guild1))
                     .append(" : guild 2 = ")
                     .append(std::to_string(guild2))
                     .append(" : ubound(guild)=")
                     .append(std::to_string(guild.Upper())));
  }
  return false;
}
