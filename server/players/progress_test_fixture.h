// Test fixture of a character's progress (skills, experience, vitae,
// attributes): the entering fixture's fresh settings, slots and directory,
// one character in slot 5 on connection 9, and readers for what it was sent.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "accounts/entering/entering_test_fixture.h"
#include "players/skills/skill_defs.h"
#include "protocol/messages/skill_messages.h"

class ProgressTest : public EnteringTest {
 protected:
  static constexpr std::int16_t kSlot = 5;
  static constexpr std::int16_t kConnection = 9;

  void SetUp() override {
    EnteringTest::SetUp();
    Fresh_Character();
  }
  // Vera, level 10 with every attribute 20, in the slot again as she began.
  static void Fresh_Character() {
    PlayerAt(kSlot) = Character("Vera");
    P().ConnectionIndex = kConnection;
  }

  static PlayerRecord& P() { return PlayerAt(kSlot); }

  // A skill of that name and cost, DEX and QUICK counting, divisor 2.
  static void Define_Skill(std::int16_t n, const std::string& name, std::int16_t cost = 2) {
    SkillDef& d = SkillDefs.at(n);
    d.Name = name;
    d.Name.resize(20, ' ');
    d.Usable = -1;
    d.SkillPoints = cost;
    d.Dexterity = 1;
    d.Quickness = 1;
    d.Divisor = 2;
  }

  // The IDs of the messages sent to the character's connection in order, a
  // text counted once as 41.
  std::vector<std::uint8_t> Ids() const {
    std::vector<std::uint8_t> ids;
    for (std::size_t i = 0; i < sent.size(); ++i) {
      const auto& [to, bytes] = sent[i];
      if (to != kConnection || bytes.empty()) continue;
      ids.push_back(bytes[0]);
      if (bytes[0] == 41 && bytes.size() == 6 && bytes[4] != 0) ++i;  // its body follows
    }
    return ids;
  }
  // The skill messages sent to the character, in order.
  std::vector<clsPktSkill> Skill_Messages() const {
    std::vector<clsPktSkill> out;
    for (const auto& [to, bytes] : sent) {
      if (to != kConnection || bytes.size() != 34 || bytes[0] != 36) continue;
      out.emplace_back();
      out.back().SetData(bytes);
    }
    return out;
  }
  // True when every text sent to the character was in the progress colour (orange: 230, 145, 0).
  bool All_Texts_Orange() const {
    for (const auto& [to, bytes] : sent) {
      if (to == kConnection && bytes.size() == 6 && bytes[0] == 41 &&
          (bytes[1] != 230 || bytes[2] != 145 || bytes[3] != 0 || bytes[5] != 0)) {
        return false;
      }
    }
    return true;
  }
};
