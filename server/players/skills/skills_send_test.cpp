/*
 * Checks the bytes of the skill messages for Dagger (3) and Spear (7), both trained at Base 20 and
 * Raised 280, with Spear specialized. It also checks what is sent or logged when nothing can go
 * out.
 */
#include "players/skills/skills_send.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "players/progress_test_fixture.h"

namespace {

class SkillsSendTest : public ProgressTest {
 protected:
  void SetUp() override {
    ProgressTest::SetUp();
    Define_Skill(3, "Dagger");
    Define_Skill(7, "Spear");
    SkillDefs.at(7).Strength = 1;
    SkillDefs.at(7).Divisor = 3;
    for (int n : {3, 7}) {
      SkillEntry& e = P().Skill.at(n);
      e.Trained = -1;
      e.Base = 20;
      e.Raised = 280;
    }
    P().Skill.at(7).Spec = -1;
  }
  std::vector<std::vector<std::uint8_t>> Messages() const {
    std::vector<std::vector<std::uint8_t>> out;
    for (const auto& [to, bytes] : sent) {
      EXPECT_EQ(to, kConnection);
      out.push_back(bytes);
    }
    return out;
  }
};

// Builds the 34 bytes a message is expected to hold: leading byte 36, the name padded with spaces
// to 20 bytes, id and ClearList, the value low byte first, then the attribute flags, divisor,
// status and spec. DEX and QUICK are 1 for both skills as Define_Skill sets them; Intel and Wisdom
// stay 0.
std::vector<std::uint8_t> Expected(const std::string& name, std::uint8_t id, std::uint8_t clear, std::int16_t value,
                                   std::uint8_t str, std::uint8_t divisor, std::uint8_t status, std::uint8_t spec) {
  std::vector<std::uint8_t> m(34, 0);
  m[0] = 36;
  for (std::size_t i = 0; i < 20; ++i) m[1 + i] = static_cast<std::uint8_t>(i < name.size() ? name[i] : ' ');
  m[21] = id;
  m[22] = clear;
  m[23] = static_cast<std::uint8_t>(value & 0xFF);
  m[24] = static_cast<std::uint8_t>(value >> 8);
  m[25] = 0;  // skill points are not told here
  m[26] = str;
  m[27] = 1;  // DEX
  m[28] = 1;  // QUICK
  m[31] = divisor;
  m[32] = status;
  m[33] = spec;
  return m;
}

// SkillBonus 5 gives 20 + 280 + 5 = 305 with Status 1; ClearList -1 appears as 255, on the first
// message only.
TEST_F(SkillsSendTest, TheListInAscendingOrderClearedByTheFirst) {
  P().SkillBonus = 5;
  modPlayer_Send_Skills(kSlot);
  const auto m = Messages();
  ASSERT_EQ(m.size(), 2u);
  EXPECT_EQ(m[0], Expected("Dagger", 3, 255, 305, 0, 2, 1, 0));
  EXPECT_EQ(m[1], Expected("Spear", 7, 0, 305, 1, 3, 1, 1));
}

// Untrained Spear still goes out, valued 10 with Status 0; Dagger without a bonus is 20 + 280 =
// 300.
TEST_F(SkillsSendTest, OneEntryTrainedOrNot) {
  P().Skill.at(7).Trained = 0;
  modPlayer_Send_Skill(kSlot, 7);
  modPlayer_Send_Skill(kSlot, 3);
  const auto m = Messages();
  ASSERT_EQ(m.size(), 2u);
  EXPECT_EQ(m[0], Expected("Spear", 7, 0, 10, 1, 3, 0, 1)) << "untrained: the value 10";
  EXPECT_EQ(m[1], Expected("Dagger", 3, 0, 300, 0, 2, 0, 0));
}

TEST_F(SkillsSendTest, NothingToSend) {
  P().ConnectionIndex = NoConnection;
  modPlayer_Send_Skills(kSlot);
  modPlayer_Send_Skill(kSlot, 3);
  EXPECT_TRUE(sent.empty()) << "a monster's slot";
  P().ConnectionIndex = kConnection;
  P().Skill.at(3).Trained = P().Skill.at(7).Trained = 0;
  modPlayer_Send_Skills(kSlot);
  EXPECT_TRUE(sent.empty()) << "no trained skill";
  EXPECT_TRUE(LogLines().empty());
}

// A Divisor of 300 does not fit a byte, so that skill's message fails. Skills go out in the order
// 3, 5, 7, and one failure ends the list.
TEST_F(SkillsSendTest, AFieldBeyondAByteEndsTheList) {
  SkillDefs.at(7).Divisor = 300;
  SkillDefs.at(3).Divisor = 300;
  P().Skill.at(5).Trained = -1;
  Define_Skill(5, "Mace");
  modPlayer_Send_Skills(kSlot);
  ASSERT_EQ(Messages().size(), 0u) << "skill 3 fails first; 5 and 7 are not sent";
  SkillDefs.at(3).Divisor = 2;
  modPlayer_Send_Skills(kSlot);
  EXPECT_EQ(Messages().size(), 2u) << "3 and 5 went out before 7 failed";
  sent.clear();
  modPlayer_Send_Skill(kSlot, 7);
  modPlayer_Send_Skill(kSlot, 51);
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(LogLines(), (std::vector<std::string>{"Error_modPlayer_Send_Skills", "Error_modPlayer_Send_Skills",
                                                  "Error_modPlayer_Send_Skill", "Error_modPlayer_Send_Skill"}));
}

}  // namespace
