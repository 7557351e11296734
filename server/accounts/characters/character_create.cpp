/*
 * Checks a character creation request against the naming, ownership, attribute, skill and
 * appearance rules, then builds and stores the character. modPlayer_Create_Player runs the checks
 * in a fixed order, so the first rule that fails decides the numbered note line written through
 * Refuse. Chosen, Usable_Skill, Cost and Excluded read the request's skill slots against the
 * global SkillDefs table. Build fills a PlayerRecord from the message, a drawn start place and the
 * world date. The record then gets the next UUID and its starter items, is appended to the player
 * file, and only then gets its directory entry.
 */
#include "accounts/characters/character_create.h"

#include <string>
#include <vector>

#include "accounts/characters/character_names.h"
#include "accounts/characters/start_places.h"
#include "accounts/characters/starter_items.h"
#include "base/error_guard.h"
#include "base/text.h"
#include "core/log/log.h"
#include "core/settings/settings.h"
#include "monsters/monster_defs.h"
#include "players/player_record.h"
#include "players/player_rights.h"
#include "players/skills/skill_defs.h"
#include "players/store/player_dat.h"
#include "players/store/player_directory.h"
#include "protocol/messages/handshake_messages.h"
#include "world/world_state.h"

namespace {

// One requested skill: its SkillDefs number, and whether the request's specialised flag for that
// slot equals 1.
struct Choice {
  int skill;
  bool specialised;
};

// Logs one note line with the refusal number and optional detail; callers use the comma form so
// they can log and return false in one statement.
void Refuse(int number, const std::string& detail = "") {
  Add_Log("Note_modPlayer_Create_Player : failed " + std::to_string(number) + detail);
}

// The chosen skills up to the first empty slot.
std::vector<Choice> Chosen(const pktCreate& m) {
  std::vector<Choice> out;
  for (int i = 0; i <= pktCreate::SkillCount(); ++i) {
    const int s = m.GetSkill(i);
    if (s == 0) break;
    out.push_back({s, m.GetSpecialized(i) == 1});
  }
  return out;
}

// A number that names no skill a character can take is never used as an index.
bool Usable_Skill(int s) {
  // The range test runs first, so SkillDefs is only indexed with 1..50; a blank name or a Usable
  // of 0 refuses the skill.
  return s >= 1 && s <= 50 && !TrimBlanks(SkillDefs[s].Name).empty() && SkillDefs[s].Usable != 0;
}

// A skill costs its SkillPoints unless it is free, and specialising adds its SkillPoints once
// more. For example, 5-point skills 1, 3 (free, specialised) and 4 cost 5 + 5 + 5 = 15.
int Cost(const std::vector<Choice>& chosen) {
  int cost = 0;
  for (const Choice& c : chosen) {
    const SkillDef& d = SkillDefs[c.skill];
    if (d.FreeSkill == 0) cost += d.SkillPoints;
    if (c.specialised) cost += d.SkillPoints;
  }
  return cost;
}

// True when any chosen skill lists another chosen skill in its ExcludeSkill table; entries of 0
// are unused.
bool Excluded(const std::vector<Choice>& chosen) {
  for (const Choice& c : chosen) {
    for (const std::int16_t ex : SkillDefs[c.skill].ExcludeSkill) {
      if (ex == 0) continue;
      for (const Choice& other : chosen) {
        if (other.skill == ex) return true;
      }
    }
  }
  return false;
}

// Only called after every check has passed, so each chosen skill number is already known to lie in
// 1..50.
PlayerRecord Build(const std::string& account, const pktCreate& m, const std::vector<Choice>& chosen) {
  PlayerRecord p;
  p.InUse = -1;
  p.ClientName.Assign(account);
  p.Name.Assign(m.Name());
  p.InWorld = 0;
  const StartPlace start = modPlayer_Draw_Start_Place();
  p.Xpos = start.X;
  p.Ypos = start.Y;
  // Zpos is set to 0 whatever the drawn place holds, so a new character starts on the surface.
  p.Zpos = 0;
  p.ResXpos = p.Xpos;
  p.ResYpos = p.Ypos;
  p.ResZpos = 0;
  // Cost was already checked not to exceed SKILLPOINTS, so the remainder is not negative.
  p.SkillPoints = static_cast<std::int16_t>(Settings.SKILLPOINTS - Cost(chosen));
  p.Level = 1;
  p.NextLevel = 1000;
  p.Vitae = 1.0f;
  p.MaxLife = p.Life = m.Life();
  p.MaxStamina = p.Stamina = static_cast<std::int16_t>(2 * m.Life());
  p.MaxMana = p.Mana = m.Wisdom();
  p.Food = 250;
  p.Water = 250;
  p.Strength = m.Strength();
  p.Dexterity = m.Dexterity();
  p.Quickness = m.Quickness();
  p.Intelligence = m.Intelligence();
  p.Wisdom = m.Wisdom();
  p.BirthYear = WorldState.Year;
  p.BirthMonth = WorldState.Month;
  p.BirthDay = WorldState.Day;
  p.HeadImage = m.Head();
  p.ArmsImage = m.Arms();
  p.ChestImage = m.Chest();
  p.LegsImage = m.Legs();
  // Every usable free skill is trained for every new character, whether it was chosen or not.
  for (int s = 1; s <= 50; ++s) {
    if (SkillDefs[s].Usable != 0 && SkillDefs[s].FreeSkill != 0) {
      p.Skill[s].Trained = -1;
      p.Skill[s].Exp = 100;
    }
  }
  for (const Choice& c : chosen) {
    if (SkillDefs[c.skill].LevelReq > 0) continue;  // its points stay spent
    SkillEntry& e = p.Skill[c.skill];
    e.Trained = -1;
    e.Exp = 100;
    if (c.specialised) e.Spec = -1;
  }
  return p;
}

}  // namespace

bool modPlayer_Create_Player(const std::string& account, const pktCreate& m) {
  try {
    const std::string name = m.Name();
    if (!modPlayer_Valid_Name(name)) return Refuse(1), false;
    const std::string accountKey = UCaseAscii(TrimBlanks(account));
    const std::string nameKey = UCaseAscii(TrimBlanks(name));
    int owned = 0;
    // One pass counts the account's live characters and refuses a name already held by a live
    // character of any account. Both comparisons use trimmed, upper-cased text, and deleted
    // entries are skipped, so a deleted character frees its name.
    for (int u = 1; u <= PlayerDirectory.Upper(); ++u) {
      const DirectoryEntry& e = PlayerDirectory.at(u);
      if (e.InUse == 0 || e.Deleted != 0) continue;
      if (UCaseAscii(e.ClientName.Trimmed()) == accountKey) ++owned;
      if (UCaseAscii(e.Name.Trimmed()) == nameKey) return Refuse(2), false;
    }
    // Admin accounts skip the per-account limit and the modMonster_Name_OK test. Both limit lines
    // test the same count: with CLIENTRESTRICTED set the refusal is logged as 3, otherwise as 4.
    const bool admin = modPlayer_Admin_Logon(account) > 0;
    if (!admin && Settings.CLIENTRESTRICTED != 0 && owned >= Settings.MAXPLAYERPERCLIENT) return Refuse(3), false;
    if (!admin && owned >= Settings.MAXPLAYERPERCLIENT) return Refuse(4), false;
    if (!admin && !modMonster_Name_OK(name)) return Refuse(5), false;
    // Each attribute must lie in 10..100, and the sum must not exceed ATTRIBUTEPOINTS; for
    // example, 10, 100, 100, 20, 20, 20 sums to 270.
    const int attributes[] = {m.Life(), m.Strength(), m.Dexterity(), m.Quickness(), m.Intelligence(), m.Wisdom()};
    int sum = 0;
    for (const int a : attributes) {
      if (a < 10 || a > 100) return Refuse(6), false;
      sum += a;
    }
    if (sum > Settings.ATTRIBUTEPOINTS) return Refuse(7), false;
    const std::vector<Choice> chosen = Chosen(m);
    // Every skill number is checked here, before Cost and Excluded index SkillDefs with it.
    for (const Choice& c : chosen) {
      if (!Usable_Skill(c.skill)) {
        return Refuse(8, " : skill " + std::to_string(c.skill) + " is not a skill a new character can take"), false;
      }
    }
    if (Cost(chosen) > Settings.SKILLPOINTS) return Refuse(8), false;
    // Looks out of range are refused without any note line.
    if (m.Head() < 1 || m.Head() > 100 || m.Arms() < 1 || m.Arms() > 100 || m.Chest() < 1 || m.Chest() > 10 ||
        m.Legs() < 1 || m.Legs() > 10) {
      return false;
    }
    // Exclusion is tested after cost, so a request that is both too dear and self-excluding logs
    // 8.
    if (Excluded(chosen)) return Refuse(9), false;

    PlayerRecord p = Build(account, m, chosen);
    // The UUID is taken before the record is written, so the file and the directory both carry it;
    // the record goes after the file's last one.
    p.UUID = ++NextUUID;
    modPlayer_Give_Starter_Items(p);
    PlayerDat file;
    const std::int64_t recordNo = file.Count() + 1;
    file.Write(recordNo, p);
    // The directory is indexed by UUID and grows by 100 entries once the new UUID reaches its
    // upper bound.
    if (PlayerDirectory.Upper() <= p.UUID) PlayerDirectory.Redim(PlayerDirectory.Upper() + 100, true);
    DirectoryEntry& e = PlayerDirectory.at(p.UUID);
    e.InUse = -1;
    e.ClientName = p.ClientName;
    e.Name = p.Name;
    e.RecordNo = static_cast<std::int32_t>(recordNo);
    return true;
  } catch (...) {
    LogErrorLine("Error: modPlayer_Create_Player");
    return false;
  }
}
