/*
 * Decides whether one Player slot may attack another through a fixed chain of checks, where the
 * first check that decides ends the call. Tribunal approval, life, presence, self-attack and
 * stealth are checked silently before any random draw. Freezing and blindness then take one
 * CombatDraw each, and conquest settles everything after them. Later checks cover monster flags,
 * guild monsters, chains, administrators, modPlayer_PK_Protection, cheating, death protection and
 * sieges, and most of them tell the attacker why.
 */
#include "combat/attack_permission.h"

#include <string>

#include "base/error_guard.h"
#include "combat/combat_draws.h"
#include "core/settings/settings.h"
#include "core/time/game_time.h"
#include "core/transport/send.h"
#include "guilds/land_parcels.h"
#include "monsters/monster_defs.h"
#include "monsters/monster_record.h"
#include "players/player_record.h"

namespace {

// Side of one land parcel in map positions: a target at (55, 50) lies on parcel (2, 2).
constexpr int kParcelSide = 20;

bool Is_Monster(const PlayerRecord& p) { return p.ConnectionIndex == NoConnection; }

// A player's own pack mule or trader: under TRADERDEATH only outsiders may
// attack it, by faction when factions rule, else only off guild land.
bool Owned_Mule_Or_Trader_Attackable(const PlayerRecord& a, const PlayerRecord& t) {
  if (Settings.FACTIONRULES != 0) return a.FactionID != t.FactionID;
  // Otherwise a parcel whose GuildID is below 1 counts as unowned and allows the attack.
  return Land_Owner_Map.at(t.Xpos / kParcelSide, t.Ypos / kParcelSide).GuildID < 1;
}

}  // namespace

bool modPlayer_Attack_OK(std::int16_t attacker, std::int16_t target) {
  return Guard("modPlayer_Attack_OK", false, [&] {
    const PlayerRecord& a = PlayerAt(attacker);
    const PlayerRecord& t = PlayerAt(target);
    auto tell = [](const PlayerRecord& p, const std::string& text, std::int32_t colour) {
      Send_Text(p.ConnectionIndex, text, colour);
    };

    if (Settings.TRIBUNALRULES != 0 && t.Approved == 0) {
      if (!Is_Monster(a)) {
        tell(a, "This monster is not attackable because it has not been approved by the Tribunal!", 4);
      }
      return false;
    }
    if (a.Life <= 0 || a.InWorld == 0 || t.Life <= 0 || t.InWorld == 0) return false;
    // Two monsters may always fight; this comes before the self, stealth and draw checks.
    if (Is_Monster(a) && Is_Monster(t)) return true;
    if (attacker == target) return false;
    if (t.Stealth == 1 && a.StealthVision <= 0) return false;

    // Both draws are made whatever the attacker's state.
    const float frozen = CombatDraw();
    // Frozen: a draw below 0.5 refuses, so 0.49 refuses and 0.5 passes; a refusal here means the
    // blind draw is never taken.
    if (a.Ice > 0 && frozen < 0.5f) {
      tell(a, "You are frozen and cannot attack.", 6);
      return false;
    }
    const float blind = CombatDraw();
    // Blind: a draw above 0.25 refuses, so 0.25 itself passes.
    if (a.Blind > 0 && blind > 0.25f) {
      tell(a, "You are blind and cannot attack.", 6);
      return false;
    }

    // Under conquest only the teams matter: administrators, chains, cheating and PK protection are
    // never reached.
    if (Settings.CONQUEST != 0) return a.ConquestTeam != t.ConquestTeam;

    if (a.pType == 0 && Is_Monster(t)) {
      // For a pType 0 attacker, TRADERDEATH allows any monster target and skips the NotAttackable,
      // guild and administrator checks, unless the target is a tamed mule or trader.
      if (Settings.TRADERDEATH != 0) {
        if (t.TameGroup != 0 && (t.MonsterNo == MuleDefNo || t.MonsterNo == TraderDefNo)) {
          return Owned_Mule_Or_Trader_Attackable(a, t);
        }
        return true;
      }
      const MonsterRecord& m = Monsters.at(t.MonsterIndex);
      if (MonsterDefs.at(m.MonsterNo).NotAttackable != 0 || m.NotAttackable != 0) {
        tell(a, "This target is NOT attackable!", 6);
        return false;
      }
    }
    if (a.GuildID != 0 && Is_Monster(t) && Monsters.at(t.MonsterIndex).GuildID == a.GuildID) {
      tell(a, "Guild monsters are not attackable!", 6);
      return false;
    }
    if (a.Chained != 0 && !Is_Monster(t)) {
      tell(a, "YOU ARE CHAINED AND CANNOT ATTCK PLAYERS!", 3);
      return false;
    }
    if (a.Admin != 0 || t.Admin != 0) return false;
    if (modPlayer_PK_Protection(attacker, target, true)) return false;
    // Refused only against honest characters; monsters and fellow cheaters remain targets.
    if (a.Cheater != 0 && t.Cheater == 0 && !Is_Monster(t)) {
      tell(a, "Cheaters never prosper!", 6);
      return false;
    }
    if (GetTime() < t.DeathProtectTime && !Is_Monster(t)) {
      tell(a, t.Name.Trimmed() + " has death protection!", 6);
      tell(t, std::string("You have death protection from ").append(a.Name.Trimmed()), 6);
      return false;
    }
    if (!Is_Monster(a) && !Is_Monster(t) && t.WarID != 0 && t.Equalized == 0) {
      tell(a, "Cannot attack players in a siege.", 6);
      return false;
    }
    if (!Is_Monster(a) && a.WarID == 0 && Is_Monster(t) && t.WarID != 0) {
      tell(a, "Cannot attack siege monsters unless you are in a siege.", 6);
      return false;
    }
    return true;
  });
}
