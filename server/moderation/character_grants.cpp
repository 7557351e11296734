// Each grant changes one character in place and answers on channel 0; a
// failure ends in the procedure's own error line, leaving what was already
// changed.
#include "moderation/character_grants.h"

#include "base/checked_numbers.h"
#include "base/error_guard.h"
#include "base/errors.h"
#include "base/number_text.h"
#include "base/numbers.h"
#include "base/text.h"
#include "commands/dispatcher/keyword_table.h"
#include "core/connections/client_record.h"
#include "core/log/log.h"
#include "core/settings/settings.h"
#include "moderation/admin_conventions.h"
#include "moderation/name_lookups.h"
#include "moderation/online_characters.h"
#include "npcs/tames.h"
#include "players/attributes.h"
#include "players/effective_values.h"
#include "players/player_record.h"
#include "players/player_status.h"
#include "players/skills/skill_defs.h"
#include "players/skills/skill_values.h"
#include "players/skills/skills_send.h"
#include "players/store/player_directory.h"
#include "players/store/player_store.h"
#include "players/vitae.h"
#include "protocol/text_colors.h"
#include "world/view/view_window.h"

namespace {

std::string Shown_Name(const PlayerRecord& p) { return TrimBlanks(DisplayName(p)); }

// A text to the target; a monster's slot has nobody to read it.
void Tell(const PlayerRecord& p, const std::string& text, std::int32_t color = kTextOrange) {
  // Only an online character's connection is written to; for any other slot the text is dropped.
  if (Is_Online_Character(p)) Reply(p.ConnectionIndex, text, color);
}

// ADDXP and ADDVITAE read the name untrimmed: a blank typed around it makes
// a name no character bears.
std::int16_t Find_Untrimmed(const std::string& name) {
  // Example: "/ADDXP  bob" yields " BOB", which differs from its trimmed form, so the answer is
  // "Player not found:  BOB" with the blank kept.
  if (TrimBlanks(name) != name) return 0;
  return Find_Character_First_Hundred(name);
}

// The first-hundred target of ADDXP and ADDVITAE above the protection level,
// or 0 after the refusal was said.
std::int16_t Grant_Target(std::int16_t index, const std::string& name) {
  const std::int16_t slot = Find_Untrimmed(name);
  if (slot == 0) {
    Reply(index, "Player not found: " + name);
    return 0;
  }
  // The level must be strictly above the setting: with PKPROTECTIONLEVEL 6, level 6 is refused and
  // level 7 passes.
  if (PlayerAt(slot).Level <= Settings.PKPROTECTIONLEVEL) {
    Reply(index, "Player must be above level " + std::to_string(Settings.PKPROTECTIONLEVEL));
    return 0;
  }
  return slot;
}

// "name, rest" from a fixed place: the name before the first comma, trimmed
// and upper-cased, and every later character that is not a comma.
void Split_Name_Value(const std::string& text, std::size_t from, std::string& name, std::string& value) {
  const std::string rest = Text_Rest(text, from);
  const std::size_t comma = rest.find(',');
  // With no comma, substr(0, npos) takes the whole rest as the name and the value stays empty.
  name = UCaseAscii(TrimBlanks(rest.substr(0, comma)));
  value.clear();
  if (comma == std::string::npos) return;
  for (std::size_t i = comma + 1; i < rest.size(); ++i) {
    // Commas after the first are dropped rather than ending the value, so "bob ,,95" reads as name
    // "BOB" and value "95".
    if (rest[i] != ',') value += rest[i];
  }
}

// The skill commands' common reading: the target's slot and the skill
// number, or false (nothing said) when the text has no comma, the skill is
// unknown or nobody bears the name.
bool Skill_Target(const std::string& text, std::size_t from, std::int16_t& slot, std::int16_t& skill,
                  std::string& skillText) {
  // The name is what lies between the fixed offset and the first comma; everything after that
  // comma is the skill text.
  const std::size_t comma = text.find(',', from);
  if (comma == std::string::npos) return false;
  const std::string name = UCaseAscii(TrimBlanks(text.substr(from, comma - from)));
  skillText = UCaseAscii(TrimBlanks(text.substr(comma + 1)));
  skill = modPlayer_SkillID(skillText);
  // A skill number of 0 or below is taken as no such skill, and the caller hears nothing.
  if (skill <= 0) return false;
  slot = Find_Character_First_Hundred(name);
  if (slot == 0) return false;
  // The bound is checked only after both lookups succeed, so a skill above 50 with a known target
  // ends in the guard's error line instead of a silent return.
  if (skill > 50) RaiseError(ErrorKind::SubscriptOutOfRange);
  return true;
}

void Skill_Sent(std::int16_t slot) {
  // The adjustment runs before the send, so the client receives the skills as adjusted.
  modPlayer_Adjust_Skill(slot);
  modPlayer_Send_Skills(slot);
}

}  // namespace

void modMisc_AddXp(std::int16_t index, const std::string& text) {
  Guard("modMisc_AddXp", [&] {
    // The name is upper-cased but not trimmed; Grant_Target then refuses any padded name.
    const std::string name = UCaseAscii(Text_Rest(text, 7));
    const std::int16_t slot = Grant_Target(index, name);
    if (slot == 0) return;
    PlayerRecord& p = PlayerAt(slot);
    // Add32 is checked: an overflow raises before the store, so EarnedExp keeps its old value and
    // nothing is sent or said.
    p.EarnedExp = Add32(p.EarnedExp, 1000);
    modPlayer_Send_Stats(slot);
    Reply(index, "You give " + Shown_Name(p) + " 1000 Earned XP");
    Tell(p, "You are given 1000 earned XP");
    Add_Log("ADMIN: " + Caller_Name(index) + " ADDXP " + Shown_Name(p));
  });
}

void modMisc_AddVitae(std::int16_t index, const std::string& text) {
  Guard("modMisc_AddVitae", [&] {
    const std::string name = UCaseAscii(Text_Rest(text, 10));
    const std::int16_t slot = Grant_Target(index, name);
    if (slot == 0) return;
    PlayerRecord& p = PlayerAt(slot);
    // Nothing bounds this below: 0.015 becomes 0.005, then -0.005 on the next penalty.
    p.Vitae -= 0.01f;
    modPlayer_Calc_Vitae(slot);
    modPlayer_Send_Skills(slot);
    modPlayer_Send_Stats(slot);
    Reply(index, "You give " + Shown_Name(p) + " 1% VITAE penalty");
    Tell(p, "You are given a 1% VITAE penalty");
    Add_Log("ADMIN: " + Caller_Name(index) + " ADDVITAE " + Shown_Name(p));
  });
}

void modMisc_Vitae_Change(std::int16_t index, const std::string& text) {
  Guard("modMisc_Vitae_Change", [&] {
    std::string name, value;
    Split_Name_Value(text, 12, name, value);
    // The value is checked before the name is looked up, so a missing or non-numeric value gets
    // the usage text even for an unknown name.
    if (!IsNumeric(value)) {
      Reply(index, "Usage: /PLAYERVITAE <name>, <percent from 10 to 100>");
      return;
    }
    const std::int16_t slot = Find_Online_Character(name);
    if (slot == 0) {
      Reply(index, "Player not found: " + name);
      return;
    }
    // The range is told with the number as typed: any number is answered,
    // however far out.
    const std::optional<double> typed = NumberWithin(value, 10, 100);
    // A numeric value outside 10..100 lands here, for example 9, 101 or 9223372036854775808.
    if (!typed) {
      Reply(index, "Vitae must be in range 10 to 100 : " + TrimBlanks(value));
      return;
    }
    // The percent becomes a fraction: 95 is stored as 0.95.
    const float asked = CSingle(*typed) / 100.0f;
    PlayerRecord& p = PlayerAt(slot);
    // Lowering vitae by hand was used to punish; a ban is the tool for that.
    if (asked < p.Vitae) {
      Reply(index,
            "Cuz of ADMIN abuse, you can no longer lower a players vitae. You may only raise it. If you are mad at "
            "them, /ban them you fool.");
      return;
    }
    p.Vitae = asked;
    modPlayer_Calc_Vitae(slot);
    modPlayer_Send_Stats(slot);
    // The reported percent is read back after modPlayer_Calc_Vitae, so it shows the stored value.
    const std::string percent = Number_Text(p.Vitae * 100.0f);
    Reply(index, "Vitae set to " + percent + "%");
    Tell(p, "You Vitae has been set to " + percent + "%");
  });
}

void modMisc_Clear_Stats(std::int16_t index) {
  GuardWith(FixedLine("Error_modMisc_Clear_Stats"), [&] {
    const std::int16_t slot = Command_Slot(index);
    PlayerRecord& p = PlayerAt(slot);
    p.Level = 1;
    // Current and maximum values are set alike, so life, stamina and mana start full at the new
    // maximum of 10.
    for (std::int16_t* v : {&p.Life, &p.MaxLife, &p.Stamina, &p.MaxStamina, &p.Mana, &p.MaxMana, &p.Strength,
                            &p.Dexterity, &p.Quickness, &p.Intelligence, &p.Wisdom}) {
      *v = 10;
    }
    // Trained and specialised skills stay so: only what was earned in them goes.
    for (int n = 1; n <= 50; ++n) {
      // Skill 0 and the Trained and Spec flags are left as they were; fields not named below keep
      // their values.
      SkillEntry& s = p.Skill.at(n);
      s.Base = 0;
      s.Raised = 0;
      s.Exp = 100;
      s.SkillData = 0;
    }
    p.SkillPoints = 0;
    p.EarnedExp = 0;
    p.NextLevel = 1000;
    p.Poison = 0;
    p.TotalExp = 0;
    p.Vitae = 1.0f;
    p.VitaeExp = 0;
    // Three sends follow so the client gets both stats blocks and the skills after the reset.
    modPlayer_Send_Stats(slot);
    modPlayer_Send_Stats2(slot);
    modPlayer_Send_Skills(slot);
    Reply(index, "Stats Cleared!");
  });
}

void modMisc_Train(std::int16_t index, const std::string& text) {
  Guard("modMisc_Train", [&] {
    std::int16_t slot = 0, skill = 0;
    std::string skillText;
    if (!Skill_Target(text, 6, slot, skill, skillText)) return;
    PlayerRecord& p = PlayerAt(slot);
    SkillEntry& s = p.Skill.at(skill);
    // Training resets Exp to 100 even for a skill already trained, while Raised keeps its value.
    s.Trained = -1;
    s.Exp = 100;
    Skill_Sent(slot);
    Reply(index, "Skill trained");
    Tell(p, "Skill trained: " + skillText);
  });
}

void modMisc_Skill(std::int16_t index, const std::string& text) {
  Guard("modMisc_Skill", [&] {
    std::int16_t slot = 0, skill = 0;
    std::string skillText;
    if (!Skill_Target(text, 6, slot, skill, skillText)) return;
    PlayerRecord& p = PlayerAt(slot);
    SkillEntry& s = p.Skill.at(skill);
    // Both sums are checked before either is stored, so an overflow leaves
    // the entry whole.
    const std::int16_t raised = Add16(s.Raised, 25);
    const std::int16_t data = Add16(s.SkillData, 25);
    s.Raised = raised;
    s.SkillData = data;
    // Exp is recomputed from the new SkillData; this command passes 0 as the second argument,
    // where specialising passes -1.
    s.Exp = modPlayer_Calc_Needed_XP(data, 0);
    Skill_Sent(slot);
    // The value is read after Skill_Sent, so the answer reports the adjusted skill value.
    Reply(index, "Skill increased 25 to " + std::to_string(modPlayer_Skill_Value(slot, skill)));
    Tell(p, "Skill increased 25 : " + skillText);
  });
}

void modMisc_Spec_Skill(std::int16_t index, const std::string& text) {
  Guard("modMisc_Spec_Skill", [&] {
    std::int16_t slot = 0, skill = 0;
    std::string skillText;
    if (!Skill_Target(text, 5, slot, skill, skillText)) return;
    PlayerRecord& p = PlayerAt(slot);
    SkillEntry& s = p.Skill.at(skill);
    s.Trained = -1;
    s.Spec = -1;
    // Raised and SkillData stay as they were; only Exp is recomputed, from the current SkillData.
    s.Exp = modPlayer_Calc_Needed_XP(s.SkillData, -1);
    Skill_Sent(slot);
    Reply(index, "Skill Spec'd");
    Tell(p, "Skill Spec'd : " + skillText);
  });
}

void modMisc_ImageType_Change(std::int16_t index, const std::string& text) {
  GuardWith(
      [index](const std::string& description) {
        Reply(index, "Usage: /imagetype <name>, <type>");
        return "Error_modMisc_ImageType_Change : " + description;
      },
      [&] {
        std::string name, value;
        Split_Name_Value(text, 10, name, value);
        const std::int16_t type = CInt16(ParseNumber(value));
        const std::int16_t slot = Find_Online_Character(name);
        // An unknown name or a type outside 0..10 returns with no answer and no log line.
        if (slot == 0 || type < 0 || type > 10) return;
        PlayerRecord& p = PlayerAt(slot);
        p.ImageType = static_cast<std::uint8_t>(type);
        modWorld_Send_Update(p.Xpos, p.Ypos, p.Zpos, 0);
      });
}

void modMisc_Attune(std::int16_t index, const std::string& text) {
  GuardWith(FixedLine("Error_modMisc_Attune"), [&] {
    std::int16_t slot = 0;
    // Texts shorter than 9 characters, "/ATTUNE" alone or with one blank, attune the caller's own
    // character.
    if (text.size() < 9) {
      slot = Command_Slot(index);
    } else {
      // The name must match how the slot is named, including an administrator's marks.
      slot = Find_Slot_By_Name(Command_Argument(text, 8));
      if (slot == 0) {
        Reply(index, "Player name not found.");
        return;
      }
    }
    PlayerRecord& p = PlayerAt(slot);
    // All three coordinates are copied, so the return point is the current cell including its
    // level.
    p.ResXpos = p.Xpos;
    p.ResYpos = p.Ypos;
    p.ResZpos = p.Zpos;
    Reply(index, "You have attuned " + Shown_Name(p));
    // When the caller attunes himself, both lines reach his own connection.
    Tell(p, "You have been attuned by " + Caller_Name(index));
  });
}

void modMisc_Stop_Tame(std::int16_t index, const std::string& text) {
  Guard("modMisc_Stop_Tame", [&] {
    const std::optional<std::string> typed = Argument_Or_Usage(index, text, 10, "Usage: /STOPTAME <name>");
    if (!typed) return;
    const std::string& name = *typed;
    const std::int16_t slot = Find_Character_First_Hundred(name);
    if (slot == 0) {
      Reply(index, "Player not found: " + name);
      return;
    }
    PlayerRecord& p = PlayerAt(slot);
    // Toggle flips the flag and returns its new value; 0 means taming is allowed again and no
    // tames are touched.
    if (Toggle(p.TameDisabled) == 0) {
      Reply(index, "Tame enabled for " + name);
      Tell(p, "Tame has been enabled on you");
      return;
    }
    // Only creatures of this player's TameGroup are removed; those of other groups stay.
    modTame_Clean_All(p.TameGroup);
    Reply(index, "Tame disabled for " + name + " and ALL their tames destroyed");
    Tell(p, "Tame has been disabled on you");
  });
}

void modMisc_Perks(std::int16_t index, const std::string& text) {
  Guard("modMisc_Perks", [&] {
    const std::string name = Command_Argument(text, 7);
    std::int32_t uuid = 0;
    PlayerRecord record;
    // The character is read from the store by name, so an offline one is reached; on failure the
    // helper has already answered.
    if (!Read_Named_Character(index, name, uuid, record)) return;
    const std::int16_t now = Toggle(record.Perks);
    // The record's two perk fields and the directory entry are set to the same value before the
    // record is written back.
    record.PerksCopy = now;
    PlayerDirectory.at(uuid).Perks = now;
    modPlayer_Put_Record(uuid, record);
    Reply(index, "Perks for " + name + " => " + Flag_Word(now));
    Add_Log("@@@ PERKS NOTE: " + Caller_Name(index) + " on " + Shown_Name(record) + " = " + Flag_Word(now));
    // Removing perks is logged but not told to the target.
    if (now == 0) return;
    const std::int16_t slot = Find_Slot_By_Name(name);
    if (slot != 0) {
      Tell(PlayerAt(slot), "You have been granted Perks! Please exit and re-enter to activate them.",
           kTextBrightYellow);
    }
  });
}

void modMisc_Apartment_Change(std::int16_t index, const std::string& text) {
  GuardWith(
      [index](const std::string& description) {
        Reply(index, "Usage: /apartment <name>, <xpos>, <ypos>, <zpos>");
        return "Error_modMisc_Apartment_Change : " + description;
      },
      [&] {
        // A text that is exactly the keyword and one blank raises, so the handler answers with the
        // usage text.
        if (text.size() == 11) RaiseError(ErrorKind::Other);
        // The end mark closes the last field like a comma.
        const std::string rest = Text_Rest(text + "]", 11);
        std::string fields[4];
        int field = 0;
        std::string current;
        for (const char c : rest) {
          if (c != ',' && c != ']') {
            current += c;
            continue;
          }
          // Fields past the fourth are counted but dropped, so "bob, 5, 6, 1, 9" sets (5, 6, 1).
          if (field < 4) fields[field] = current;
          ++field;
          current.clear();
        }
        const std::string name = UCaseAscii(TrimBlanks(fields[0]));
        std::int16_t point[3] = {0, 0, 0};
        for (int i = 0; i < 3; ++i) {
          // Coordinates that were not typed stay 0: "bob, 7" sets (7, 0, 0). An empty or
          // non-numeric field raises here, leaving the old point.
          if (i + 1 < field) point[i] = CInt16(ParseNumber(fields[i + 1]));
        }
        // The lookup comes after parsing, so a bad number gets the usage text even for an unknown
        // name.
        const std::int16_t slot = Find_Online_Character(name);
        if (slot == 0) {
          Reply(index, "Player not found: " + name);
          return;
        }
        PlayerRecord& p = PlayerAt(slot);
        p.AptXpos = point[0];
        p.AptYpos = point[1];
        p.AptZpos = point[2];
        Reply(index, "Player apartment set.");
        Tell(p, "Your apartment has been set.");
        Add_Log("APARTMENT NOTE: " + Caller_Name(index) + " set " + Shown_Name(p) + " to (" + std::to_string(point[0]) +
                ", " + std::to_string(point[1]) + ", " + std::to_string(point[2]) + ")");
      });
}
