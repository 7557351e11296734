/*
 * Runs the player commands to tame and un-tame a monster. It also handles a tame rebelling when
 * its owner strikes it, the periodic spending of tames' experience, and admin repairs of all
 * tames. modTame_Tame checks the tamer and the target, and for anyone but a super administrator
 * also Ordinary_Refusal. It then rolls the tame skill against the monster's level and, on success,
 * hands over to modTame_Add. Taming and un-taming share LastTameTime, so each one delays the
 * other.
 */
#include "npcs/taming.h"

#include <sstream>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "commands/dispatcher/keyword_table.h"
#include "core/connections/client_record.h"
#include "core/log/log.h"
#include "core/settings/settings.h"
#include "core/time/game_time.h"
#include "core/transport/send.h"
#include "guilds/land_plots.h"
#include "moderation/history.h"
#include "monsters/monster_defs.h"
#include "monsters/monster_record.h"
#include "monsters/monster_remove.h"
#include "npcs/tames.h"
#include "platform/console_model.h"
#include "platform/random.h"
#include "players/attributes.h"
#include "players/experience.h"
#include "players/player_record.h"
#include "players/player_status.h"
#include "players/player_view.h"
#include "players/skills/skill_defs.h"
#include "players/skills/skill_training.h"
#include "players/skills/skill_values.h"
#include "protocol/text_colors.h"
#include "world/view/view_window.h"

namespace {

constexpr std::int32_t kRefusal = kTextOrange;
constexpr std::int32_t kResult = kTextPaleGreen;
constexpr int kFirstMonsterSlot = 100;
constexpr std::size_t kTameArgAt = 6;    // after the mark, TAME and one blank
constexpr std::size_t kUnTameArgAt = 8;  // after the mark, UNTAME and one blank
constexpr std::int16_t kTameStamina = 5;
constexpr double kTameWait = 1;
constexpr double kUnTameWait = 10;
constexpr int kRaisesPerHour = 21;
constexpr std::int16_t kLastAttribute = 7;

void Refuse(std::int16_t index, const std::string& text) { Send_V_Text(index, text, kRefusal, 0); }

// Reads the slot number that follows the command word. For example, the mark, "TAME 104" and
// nothing else gives 104.
std::int16_t Slot_Argument(const std::string& text, std::size_t at) { return CInt16(ParseNumber(Text_Rest(text, at))); }

const MonsterDef& Def_Of(const PlayerRecord& t) { return MonsterDefOrBlank(t.MonsterNo); }

// The UUID of the owner record a tame names; 0 for a record beyond the table.
std::int32_t Owner_UUID_Of(const PlayerRecord& t) {
  // Returning 0 for an index out of range keeps the table from being read out of bounds.
  if (t.TameOwnerIndex < 1 || t.TameOwnerIndex > TameOwners.Upper()) return 0;
  return TameOwners.at(t.TameOwnerIndex).OwnerUUID;
}

// The refusals a super administrator is spared; empty when the attempt may go on.
std::string Ordinary_Refusal(const PlayerRecord& p, const PlayerRecord& t) {
  // Example: with TAMELEVELRANGE 5, a level-10 tamer may tame up to level 15, and a level-16
  // monster is refused.
  if (p.Level < t.Level - Settings.TAMELEVELRANGE) {
    return "Your level must be greater than or equal to monster level - " + std::to_string(Settings.TAMELEVELRANGE);
  }
  const MonsterDef& d = Def_Of(t);
  // The checks run in this order, and only the first failing one is reported.
  if (d.NotTamable != 0 || d.Type != MonsterTypeMonster) return "This monster is NOT tamable";
  if (GetTime() < p.LastTameTime) return "You are taming too fast";
  // Stamina must exceed the 5 that the attempt costs.
  if (p.Stamina <= kTameStamina) return "You need stamina to tame";
  // Refuses once the count reaches the limit, so with a limit of 20 the 20th tame is the last one
  // allowed.
  if (modTame_Count(p.UUID) >= Settings.MAXTAMECOUNT) {
    return "You already have the MAX (" + std::to_string(Settings.MAXTAMECOUNT) + ") allowed monsters tamed.";
  }
  return {};
}

bool Show_Timer() {
  const auto& boxes = platform::Console().CheckBoxes;
  const auto it = boxes.find("chkShowTimer");
  // False when the console has no such box.
  return it != boxes.end() && it->second.Value;
}

}  // namespace

void modTame_Tame(std::int16_t index, const std::string& text) {
  Guard("modTame_Tame", [&] {
    const std::int16_t P = Command_Slot(index);
    PlayerRecord& p = PlayerAt(P);
    // Checked before any other test, so an admin is refused even with super administrator rights.
    if (p.Admin != 0) return Refuse(index, "Admins cannot tame.");
    if (p.TameDisabled != 0) return Refuse(index, "Sorry, this feature is disabled on YOU!");
    const std::int16_t T = Slot_Argument(text, kTameArgAt);
    // An out-of-range slot is ignored silently, before the slot is read.
    if (T < 1 || T > Player.Upper()) return;
    PlayerRecord& t = PlayerAt(T);
    // Only what the tamer sees: otherwise any monster of the map could be
    // tamed by its slot number.
    if (modPlayer_In_View(P, t.Xpos, t.Ypos, t.Zpos) != -1) return;
    // A slot with a connection is a character.
    if (t.ConnectionIndex != NoConnection) return Refuse(index, "You can only tame monsters.");
    if (t.TameOwnerIndex != 0) return Refuse(index, "That monster is already tamed.");
    if (t.GuildID != 0) return Refuse(index, "Guild monsters cannot be tamed.");
    if (t.WarID != 0) return Refuse(index, "Siege monsters cannot be tamed.");
    if (p.SuperAdmin == 0) {
      const std::string refusal = Ordinary_Refusal(p, t);
      if (!refusal.empty()) return Refuse(index, refusal);
    }
    const std::int16_t roll = modPlayer_Skill_Roll(P, SkillTame);
    // Example: a level-3 monster with TAMEFACTOR 8 needs a roll of 24, or 48 while it is chasing.
    std::int16_t needed = Mul16(t.Level, Settings.TAMEFACTOR);
    // A monster busy chasing is twice as hard to tame.
    if (t.ChaseCounter > 0) needed = Mul16(needed, 2);
    if (roll < needed) {
      Refuse(index, "You fail to tame " + t.Name.Trimmed());
      // A failed attempt provokes the monster into chasing the tamer, unless it is already chasing
      // someone.
      if (t.ChaseCounter < 1) {
        t.Target = P;
        t.ChaseCounter = Settings.MONSTERCHASE;
      }
      // A failure still trains the skill, at a quarter of the skill gain a success gives.
      modPlayer_Raise_Skill_Exp(P, SkillTame, Mul16(t.Level, 5), 0);
    } else {
      Send_V_Text(index, "You succeed to tame " + t.Name.Trimmed(), kResult, 0);
      modTame_Add(P, T);
      modPlayer_Raise_Exp(P, Mul16(t.Level, 10));
      modPlayer_Raise_Skill_Exp(P, SkillTame, Mul16(t.Level, 20), 0);
      // Sends an update for the monster's square so nearby viewers see its new state.
      modWorld_Send_Update(t.Xpos, t.Ypos, t.Zpos, 0);
    }
    // The stamina cost and the wait apply after a failure as well as after a success.
    p.StaminaRegen = 0;
    p.Stamina = Sub16(p.Stamina, kTameStamina);
    p.LastTameTime = GetTime() + kTameWait;
    modPlayer_Send_Stats(P);
  });
}

void modTame_UnTame(std::int16_t index, const std::string& text) {
  Guard("modTame_UnTame", [&] {
    const std::int16_t P = Command_Slot(index);
    PlayerRecord& p = PlayerAt(P);
    if (p.TameDisabled != 0) return Refuse(index, "Sorry, this feature is disabled on YOU!");
    const std::int16_t T = Slot_Argument(text, kUnTameArgAt);
    PlayerRecord& t = PlayerAt(T);
    // A wild monster is refused before the owner table is read.
    if (t.TameOwnerIndex == 0) return Refuse(index, "This monster is NOT tame");
    const std::int32_t owner = TameOwners.at(t.TameOwnerIndex).OwnerUUID;
    // An admin may un-tame anyone's tame.
    if (owner != p.UUID && p.Admin == 0) return Refuse(index, "This monster does not belong to you");
    if (modMisc_Is_Land_Plot(t.Xpos, t.Ypos, 0) != 0) return Refuse(index, "You may NOT un-tame monsters on PLOT land.");
    // Shares LastTameTime with taming, and the ten-unit wait set below also delays the next tame.
    if (GetTime() < p.LastTameTime) return Refuse(index, "You are un-taming too fast");
    // Records who owned the monster before it was set free.
    t.FormerOwnerUUID = owner;
    t.TameOwnerIndex = 0;
    // Sends the monster back to its home mode instead of following.
    Monsters.at(t.MonsterIndex).Mode = MonsterModeHome;
    p.LastTameTime = GetTime() + kUnTameWait;
    Send_V_Text(index, "You UN-Tame " + t.Name.Trimmed(), kResult, 0);
    modHistory_Log(p.Name.Trimmed() + " UN-Tamed a " + t.Name.Trimmed(), p.Xpos, p.Ypos, p.Zpos);
  });
}

void modTame_Rebel(std::int16_t attacker, std::int16_t target) {
  Guard("modTame_Rebel", [&] {
    PlayerRecord& t = PlayerAt(target);
    if (t.TameOwnerIndex == 0) return;
    // The draw is made for every tame that is hit, before the other conditions are checked.
    const double r = platform::Rnd();
    const PlayerRecord& a = PlayerAt(attacker);
    // A rebellion needs a draw above 0.75, an attacker who owns the tame, and a monster of the
    // MONSTER type.
    if (!(r > 0.75) || Owner_UUID_Of(t) != a.UUID || Def_Of(t).Type != MonsterTypeMonster) return;
    t.TameOwnerIndex = 0;
    Monsters.at(t.MonsterIndex).Mode = MonsterModeHome;
    // Clears the slot's own OwnerUUID as well as its owner index.
    t.OwnerUUID = 0;
    t.FormerOwnerUUID = a.UUID;
    Send_V_Text(a.ConnectionIndex, "Your tamed monster has rebelled!", kResult, 0);
  });
}

void modTame_Spend_Exp() {
  const bool show = Show_Timer();
  const double start = GetTime();
  if (show) Add_Log("ENTERNote_modTame_Spend_Exp");
  Guard("modTame_Spend_Exp", [] {
    for (int s = Player.Lower(); s <= Player.Upper(); ++s) {
      // Slots below 1 are skipped even if the table starts lower.
      if (s < 1) continue;
      PlayerRecord& p = Player.at(s);
      if (p.InUse == 0 || p.TameOwnerIndex <= 0) continue;
      for (int n = 0; n < kRaisesPerHour; ++n) {
        // Stops early once modPlayer_Raise_Attrib returns 0.
        if (modPlayer_Raise_Attrib(static_cast<std::int16_t>(s), Player.at(s).TameExpSpent) == 0) break;
        PlayerRecord& q = Player.at(s);
        // Moves to the next attribute in a cycle from 0 to 7. Example: after raising 6 it becomes
        // 7, and after raising 7 it wraps to 0.
        q.TameExpSpent = q.TameExpSpent >= kLastAttribute ? std::int16_t{0} : static_cast<std::int16_t>(q.TameExpSpent + 1);
      }
    }
  });
  if (show) {
    std::ostringstream seconds;
    seconds << static_cast<float>(GetTime() - start);
    Add_Log("Note_modTame_Spend_Exp : " + seconds.str());
  }
}

void modTame_Fix_All(std::int16_t index) {
  Guard("modTame_Fix_All", [&] {
    std::int32_t fixed = 0;
    std::int32_t removed = 0;
    for (int s = kFirstMonsterSlot; s <= Player.Upper(); ++s) {
      PlayerRecord& p = Player.at(s);
      if (p.InUse == 0 || p.TameOwnerIndex == 0) continue;
      const std::int32_t g = p.TameOwnerIndex;
      // An index beyond the table names no owner: as a free record.
      if (g >= 1 && g <= TameOwners.Upper() && TameOwners.at(g).Active != 0) {
        p.TameGroup = g;
        ++fixed;
      } else {
        modMonster_Remove(p.MonsterIndex, 0, -1);
        ++removed;
      }
    }
    Send_V_Text(index, "Fixed : " + std::to_string(fixed) + "   Removed : " + std::to_string(removed), kResult, 0);
  });
}

void modTame_Clean_Extra(std::int16_t index) {
  Guard("modTame_Clean_Extra", [&] {
    std::int32_t removed = 0;
    for (int s = kFirstMonsterSlot; s <= Player.Upper(); ++s) {
      const PlayerRecord& first = Player.at(s);
      if (first.InUse == 0 || first.TameOwnerIndex == 0) continue;
      const std::int32_t g = first.TameOwnerIndex;
      int count = 0;
      // Counts the group's tames from this slot onward, this slot included. Example: with a limit
      // of 20 and 23 tames, the three highest slots are removed on the first pass.
      for (int k = s; k <= Player.Upper(); ++k) {
        const PlayerRecord& p = Player.at(k);
        if (p.InUse == 0 || p.TameOwnerIndex != g) continue;
        // Each removal is tallied in the count reported to the admin.
        if (++count > Settings.MAXTAMECOUNT) {
          modMonster_Remove(p.MonsterIndex, 0, -1);
          ++removed;
        }
      }
    }
    Send_V_Text(index, "Removed : " + std::to_string(removed), kResult, 0);
  });
}
