/*
 * Works out the rights and rule flags of a being entering the world as separate steps, which
 * slot_binding.cpp calls in a fixed order on the freshly copied slot. Perks start from the
 * character's kept copy or a world switch. The account then adds its perks and moderator flag, and
 * forced PK follows the skills and switches. Every administrator right is then wiped before rights
 * are granted again from the lists, so no stored right carries over. The helpers do the
 * administrator boost, the demotion of a high-level character and the one-time skill-cap notice.
 */
#include "accounts/entering/entry_rights.h"

#include <string>

#include "core/connections/client_record.h"
#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "modes/conquest.h"
#include "modes/tribunal.h"
#include "players/player_record.h"
#include "players/player_rights.h"
#include "players/skills/skill_defs.h"
#include "players/skills/skill_values.h"
#include "players/store/player_directory.h"

namespace {

void Set_Attributes(PlayerRecord& p, std::int16_t v) {
  p.Strength = p.Dexterity = p.Quickness = p.Intelligence = p.Wisdom = v;
}

void Set_Skill(PlayerRecord& p, std::int16_t skill, std::int16_t trained, std::int16_t raised) {
  SkillEntry& e = p.Skill.at(skill);
  e.Trained = trained;
  e.Raised = raised;
}

void Admin_Boost(PlayerRecord& p) {
  p.Perks = -1;
  p.Active = -1;
  p.Stealth = 1;
  // The marks are shown before the name, never written into it, so a
  // 20-letter name keeps every letter (see PlayerRecord.AdminMarks).
  if (p.AdminMarks == 0 && p.Name.Raw().find('@') == std::string::npos) {
    // Marks grow with the right: 3 for ultra, 2 for super, 1 for a plain administrator, who alone
    // also has tells turned back on. A record that already has marks, or whose name holds '@',
    // keeps what it has.
    if (p.UltraAdmin != 0) {
      p.AdminMarks = 3;
    } else if (p.SuperAdmin != 0) {
      p.AdminMarks = 2;
    } else {
      p.AdminMarks = 1;
      p.IgnoreTell = 0;
    }
  }
  p.Admin = -1;
  p.Level = 1000;
  Set_Skill(p, SkillRun, -1, 9999);
  Set_Skill(p, SkillStealth, -1, 9999);
  Set_Attributes(p, 1000);
  p.SkillBonus = 0;
  p.SkillPenalty = 0;
  p.Ice = 0;
  p.Blind = 0;
  p.Life = p.MaxLife;
  p.Stamina = p.MaxStamina;
  p.Mana = p.MaxMana;
  p.Vitae = 1.0f;
  p.DrunkPenalty = 0;
  p.PassedOut = 0;
}

// Runs whenever modPlayer_Admin gives 0, but acts only from level 255 up, so 254 is left as it is.
// It resets the level, perks, the run, stealth and scan skills and the attributes. Coming after
// the list rights, it also takes back the perks that an ultra or super right just set.
void Demote(PlayerRecord& p) {
  if (p.Level < 255) return;
  p.Level = 1;
  p.Perks = 0;
  Set_Skill(p, SkillRun, 0, 0);
  Set_Skill(p, SkillStealth, 0, 0);
  Set_Skill(p, SkillScan, 0, 0);
  Set_Attributes(p, 10);
}

// Sends at most one notice, and only to a character without perks. The first trained or
// specialised skill among 1..50 whose value reaches SKILLCAP triggers it and ends the scan.
void Skill_Cap_Notice(std::int16_t slot) {
  PlayerRecord& p = PlayerAt(slot);
  if (p.Perks != 0) return;
  for (std::int16_t n = 1; n <= 50; ++n) {
    const SkillEntry& e = p.Skill[n];
    if (e.Spec == 0 && e.Trained == 0) continue;
    if (modPlayer_Skill_Value(slot, n) < Settings.SKILLCAP) continue;
    Send_V_Text(p.ConnectionIndex,
                "One or more of your skills is currently LIMITED to " + std::to_string(Settings.SKILLCAP) +
                    " because you do NOT have perks on this player.",
                12, 0);
    return;
  }
}

}  // namespace

void Entry_Perks_Base(std::int16_t slot) {
  PlayerRecord& p = PlayerAt(slot);
  // Perks come from PerksCopy unless PERKS or FACTIONRULES gives everyone perks (-1).
  p.Perks = (Settings.PERKS == 0 && Settings.FACTIONRULES == 0) ? p.PerksCopy : std::int16_t{-1};
}

void Entry_Account_Flags(std::int16_t slot, std::int16_t connection) {
  PlayerRecord& p = PlayerAt(slot);
  ClientRecord& c = ClientAt(connection);
  DirectoryEntry& entry = PlayerDirectory.at(p.UUID);
  // Account perks are written into the character, its PerksCopy and its directory entry, so they
  // stay with the character even when it later enters from an account without perks.
  if (c.Perks != 0) {
    p.Perks = -1;
    p.PerksCopy = -1;
    entry.Perks = -1;
  }
  c.Perks = p.Perks;
  const std::int16_t mod = c.Mod != 0 ? -1 : 0;
  p.Mod = mod;
  entry.Mod = mod;
  if (p.EnteredBefore == 0) {
    p.GlobalMuzzle = 0;
    p.EnteredBefore = -1;
  }
  p.Tribunal = 0;
  p.Approved = -1;
  if (Settings.TRIBUNALRULES == 0) return;
  for (int i = 1; i <= 5; ++i) {
    if (TribunalMembers.at(i) == p.UUID) {
      p.Tribunal = -1;
      return;
    }
  }
}

void Entry_Force_PK(std::int16_t slot) {
  PlayerRecord& p = PlayerAt(slot);
  if (Settings.USEFORCEDPKSKILLS != 0) {
    p.PK = 0;
    for (int n = 0; n <= 50; ++n) {
      if (p.Skill[n].Trained != 0 && SkillDefs[n].ForcePK != 0) {
        p.PK = -1;
        break;
      }
    }
  }
  // Only a non-killer is forced. PKOnEnter records that PK was 0, while a stored killer keeps its
  // stored PKOnEnter untouched.
  if ((Settings.FORCEPK != 0 || Settings.FACTIONRULES != 0) && p.PK == 0) {
    p.PKOnEnter = p.PK;
    p.PK = -1;
  }
  if (Settings.CONQUEST != 0) modConquest_Setup_Player(slot);
}

void Entry_Rights_Reset(std::int16_t slot) {
  PlayerRecord& p = PlayerAt(slot);
  p.Admin = 0;
  p.SuperAdmin = 0;
  p.UltraAdmin = 0;
  p.GodMode = 0;
  p.BuilderAdmin = 0;
  p.AdminMarks = 0;
}

void Entry_Admin_Rights(std::int16_t slot) {
  PlayerRecord& p = PlayerAt(slot);
  if (modPlayer_BuilderAdmin(slot) != 0) p.BuilderAdmin = -1;
  if (modPlayer_UltraAdmin(slot) != 0) {
    p.UltraAdmin = -1;
    p.SuperAdmin = -1;
    p.Perks = -1;
  }
  if (modPlayer_SuperAdmin(slot) != 0) {
    p.SuperAdmin = -1;
    p.Perks = -1;
  }
  if (modPlayer_Admin(slot) != 0) {
    Admin_Boost(p);
  } else {
    Demote(p);
  }
  // Comes last so that perks granted by the rights above suppress the notice.
  Skill_Cap_Notice(slot);
}

void Entry_Deity(std::int16_t slot) {
  PlayerRecord& p = PlayerAt(slot);
  if (p.Deity == 0) return;
  p.GodMode = -1;
  p.Level = 100;
  p.Perks = -1;
  p.pType = -1;
  p.MaxLife = 500;
  p.MaxStamina = 1000;
  p.MaxMana = 500;
  p.Life = 500;
  p.Stamina = 1000;
  p.Mana = 500;
  p.Food = 250;
  Set_Attributes(p, 1000);
  for (int n = 1; n <= 50; ++n) {
    const bool usable = SkillDefs[n].Usable != 0;
    p.Skill[n].Trained = usable ? -1 : 0;
    p.Skill[n].Raised = usable ? 1500 : 0;
  }
  for (std::uint8_t& r : p.RuneBag) r = 200;
  for (std::uint8_t& s : p.KnownSpells) s = 1;
}
