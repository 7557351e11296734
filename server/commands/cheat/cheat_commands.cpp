// The ultra administrators' self-boost commands: each raises the caller's own
// character and takes no argument. An addition past 16 bits raises before
// anything is stored, so the field keeps its value and the interpreter logs
// its error line.
#include "base/numbers.h"
#include "commands/dispatcher/interpreters.h"
#include "commands/dispatcher/keyword_table.h"
#include "core/transport/send.h"
#include "players/effective_values.h"
#include "players/player_record.h"
#include "players/player_status.h"
#include "players/skills/skill_defs.h"
#include "players/skills/skill_values.h"
#include "players/skills/skills_send.h"
#include "protocol/text_colors.h"

namespace {

constexpr std::string_view kNote = "@@ NOTE: ";
constexpr std::int16_t kStep = 25;
constexpr std::int16_t kHighestMaximum = 1000;
// Only a super administrator raises an attribute beyond this.
constexpr std::int16_t kHighestAttribute = 200;

std::int16_t Me(std::int16_t index) { return Command_Slot(index); }

void Stats(std::int16_t slot) { modPlayer_Send_Stats(slot); }

void Attributes(std::int16_t slot) {
  modPlayer_Send_Attrib(slot);
  modPlayer_Adjust_Skill(slot);
  modPlayer_Send_Skills(slot);
}

void AddPlayerLevel(std::int16_t i, const std::string&) {
  PlayerRecord& p = PlayerAt(Me(i));
  p.Level = Add16(p.Level, 1);
  Stats(Me(i));
}

void SkillPoint(std::int16_t i, const std::string&) {
  PlayerRecord& p = PlayerAt(Me(i));
  p.SkillPoints = Add16(p.SkillPoints, 2);
  Send_V_Text(i, "You now have " + std::to_string(p.SkillPoints) + " skill points.", kTextOrange, 0);
}

void Vitae(std::int16_t i, const std::string&) {
  PlayerAt(Me(i)).Vitae = 1.0f;
  Stats(Me(i));
}

// Refills the bar, or first raises its maximum by a step up to the highest.
template <std::int16_t PlayerRecord::*Value, std::int16_t PlayerRecord::*Maximum, bool Raise>
void Bar(std::int16_t i, const std::string&) {
  PlayerRecord& p = PlayerAt(Me(i));
  if (Raise) {
    const std::int16_t raised = Add16(p.*Maximum, kStep);
    p.*Maximum = raised > kHighestMaximum ? kHighestMaximum : raised;
  }
  p.*Value = p.*Maximum;
  Stats(Me(i));
}

template <std::int16_t PlayerRecord::*Attribute>
void AddAttribute(std::int16_t i, const std::string&) {
  PlayerRecord& p = PlayerAt(Me(i));
  const std::int16_t raised = Add16(p.*Attribute, kStep);
  p.*Attribute = p.SuperAdmin == 0 && raised > kHighestAttribute ? kHighestAttribute : raised;
  Attributes(Me(i));
}

// The skill numbers come from the skill definitions; a skill they lack is
// number 0, and its keyword raises entry 0.
template <std::int16_t* Skill>
void AddSkill(std::int16_t i, const std::string&) {
  PlayerRecord& p = PlayerAt(Me(i));
  SkillEntry& e = p.Skill.at(*Skill);
  e.Raised = Add16(e.Raised, kStep);
  modPlayer_Send_Skill(Me(i), *Skill);
}

using P = PlayerRecord;
constexpr NoteForm kPlaced = NoteForm::Placed;

constexpr KeywordRow kRows[] = {
    {"ADDPLAYERLEVEL", AddPlayerLevel, kPlaced, kNote},
    {"SKILLPOINT", SkillPoint, kPlaced, kNote},
    {"VITAE", Vitae, kPlaced, kNote},
    {"LIFE", Bar<&P::Life, &P::MaxLife, false>, kPlaced, kNote},
    {"ADDLIFE", Bar<&P::Life, &P::MaxLife, true>, kPlaced, kNote},
    {"STAMINA", Bar<&P::Stamina, &P::MaxStamina, false>, kPlaced, kNote},
    {"ADDSTAMINA", Bar<&P::Stamina, &P::MaxStamina, true>, kPlaced, kNote},
    {"MANA", Bar<&P::Mana, &P::MaxMana, false>, kPlaced, kNote},
    {"ADDMANA", Bar<&P::Mana, &P::MaxMana, true>, kPlaced, kNote},
    {"ADDSTR", AddAttribute<&P::Strength>, kPlaced, kNote},
    {"ADDDEX", AddAttribute<&P::Dexterity>, kPlaced, kNote},
    {"ADDQUICK", AddAttribute<&P::Quickness>},
    {"ADDINT", AddAttribute<&P::Intelligence>, kPlaced, kNote},
    {"ADDWIS", AddAttribute<&P::Wisdom>, kPlaced, kNote},
    {"ADDMD", AddSkill<&SkillMeleeDefense>},
    {"ADDUA", AddSkill<&SkillUnarmedAttack>},
    {"ADDSWORD", AddSkill<&SkillSword>},
    {"ADDMAGDEF", AddSkill<&SkillMagicDefense>},
    {"ADDMILDEF", AddSkill<&SkillMissleDefense>},
    {"ADDSTEALTH", AddSkill<&SkillStealth>},
    {"ADDSCAN", AddSkill<&SkillScan>},
    {"ADDAXE", AddSkill<&SkillAxe>},
    {"ADDBOW", AddSkill<&SkillBow>},
    {"ADDRUN", AddSkill<&SkillRun>},
    {"ADDSWIM", AddSkill<&SkillSwim>},
};

bool Ultra(std::int16_t slot) { return PlayerAt(slot).UltraAdmin != 0; }

}  // namespace

bool modMisc_Cheat_Text_Commands(std::int16_t index, const std::string& text) {
  return Run_Interpreter("modMisc_Cheat_Text_Commands", index, text, Ultra, kRows);
}
