// A character in the demo world trains a skill through the client's request
// on the real server: the skill list follows with the new skill in it and
// the text names it, and the list of skills still to train no longer offers
// it and shows the skill points it cost.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/text.h"
#include "protocol/messages/skill_messages.h"
#include "testkit/character_steps.h"
#include "testkit/protocol_client.h"

namespace {

constexpr std::uint8_t kSword = 4;  // SKILL=4 of content/skill.ini: STR and DEX over 2, two points

class SkillTrainingE2E : public CharacterServerTest {
 protected:
  // The skills a character in the world may still train, and the closing
  // "CURRENT" record with his unspent points.
  struct Trainable {
    std::vector<std::uint8_t> skills;
    std::optional<clsPktSkillDef> current;
  };
  static Trainable Ask_Skill_List(ProtocolClient& c) {
    clsPktReqSkillList ask;
    c.Send(ask);
    Trainable t;
    while (auto in = c.Receive()) {
      if (in->id != 67) continue;
      const auto def = in->As<clsPktSkillDef>();
      if (TrimBlanks(def.Name()).rfind("CURRENT", 0) == 0) {
        t.current = def;
        break;
      }
      t.skills.push_back(def.SkillID());
    }
    return t;
  }
  static bool Offers(const Trainable& t, std::uint8_t skill) {
    for (std::uint8_t s : t.skills) {
      if (s == skill) return true;
    }
    return false;
  }
};

TEST_F(SkillTrainingE2E, TrainingASkillThroughTheClient) {
  StartServer();
  auto alice = LoggedOn("127.0.0.1", "Alice", true);
  pktCreate hero = NewCharacter("Hero");
  ASSERT_EQ(Send_For_Reply(*alice, hero), 255) << Output();
  ASSERT_EQ(Enter(*alice, "Hero"), Entered());
  ASSERT_FALSE(Enter_Final(*alice).empty()) << Output();

  const Trainable before = Ask_Skill_List(*alice);
  ASSERT_TRUE(before.current) << Output();
  ASSERT_TRUE(Offers(before, kSword));
  const int points = before.current->SkillPoints();
  ASSERT_GE(points, 2);

  clsPktTrainSkill train;
  train.SkillID(kSword);
  alice->Send(train);
  std::vector<clsPktSkill> list;
  std::optional<std::string> text;
  while (!text) {
    const auto in = alice->Receive();
    ASSERT_TRUE(in) << "the skill list and the text\n" << Output();
    if (in->id == 36) list.push_back(in->As<clsPktSkill>());
    if (in->id == 41) text = in->text;
  }
  EXPECT_EQ(*text, "You have trained SWORD");
  ASSERT_EQ(list.size(), static_cast<std::size_t>(kTrainedSkills + 1)) << "the whole list, the new skill in it";
  EXPECT_EQ(list.front().ClearList(), -1) << "the first message clears the client's list";
  bool found = false;
  for (const clsPktSkill& s : list) {
    if (s.SkillID() != kSword) continue;
    found = true;
    EXPECT_EQ(RTrimBlanks(s.Name()).substr(0, 5), "Sword");
    EXPECT_EQ(s.Value(), 50) << "STR 50 + DEX 50, over 2";
  }
  EXPECT_TRUE(found);

  const Trainable after = Ask_Skill_List(*alice);
  ASSERT_TRUE(after.current) << Output();
  EXPECT_FALSE(Offers(after, kSword)) << "a trained skill is not offered again";
  EXPECT_EQ(after.current->SkillPoints(), points - 2);
  EXPECT_EQ(after.current->SkillID(), 0);

  // A skill number beyond the table is refused with a log line; the connection stays.
  train.SkillID(200);
  alice->Send(train);
  EXPECT_TRUE(WaitForOutput("Error_modPlayer_Train_Skill : Subscript out of range"));
  EXPECT_TRUE(Ask_Skill_List(*alice).current) << "the connection still answers";
}

}  // namespace
