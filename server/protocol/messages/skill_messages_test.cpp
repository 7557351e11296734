/*
 * Checks the skill messages' bytes. Names and descriptions are zero-filled but read back at full
 * width, and a reused definition object carries over the fields a message leaves unset. The
 * attribute and request messages load and encode their one-byte and 16-bit fields.
 */
#include "protocol/messages/skill_messages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "protocol/raised_error.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(ClsPktSkill, NamesAreZeroFilledAndReadBackWhole) {
  clsPktSkill skill;
  skill.Name("Magic");
  skill.SkillID(7);
  // ClearList is a flag byte, so -1 goes out as 255.
  skill.ClearList(-1);
  skill.Value(300);
  skill.Intel(1);
  skill.Divisor(4);
  skill.Spec(1);
  Bytes expected{36, 'M', 'a', 'g', 'i', 'c'};
  // Name occupies bytes 1..20, and the part after "Magic" is zeros.
  expected.resize(21, 0);
  for (const std::uint8_t b : {7, 255, 44, 1, 0, 0, 0, 0, 1, 0, 4, 0, 1}) expected.push_back(b);
  EXPECT_EQ(skill.GetData(), expected);
  // The read returns all 20 bytes, trailing zeros included.
  EXPECT_EQ(skill.Name(), "Magic" + std::string(15, '\0'));
}

TEST(ClsPktSkillDef, AReusedObjectKeepsWhatAMessageDoesNotSet) {
  clsPktSkillDef def;
  def.ClearList(-1);
  def.Name("Swords");
  def.SkillID(12);
  def.SkillPoints(105);
  def.Strength(1);
  def.Desc(std::string(100, 'd'));
  Bytes first = def.GetData();
  EXPECT_EQ(first[22], 255);
  EXPECT_EQ(first[25], 105);
  // A full 100-character description leaves no room for a terminator.
  EXPECT_EQ(Bytes(first.begin() + 34, first.end()), Bytes(100, 'd')) << "no closing zero byte";
  EXPECT_EQ(def.Desc(), std::string(100, 'd'));

  // The closing message of a list sets only these.
  def.Name("CURRENT");
  def.SkillID(0);
  def.SkillPoints(17);
  def.ClearList(0);
  const Bytes closing = def.GetData();
  EXPECT_EQ(closing[21], 0);
  EXPECT_EQ(closing[25], 17);
  // Strength 1 from the previous skill is still in the buffer because this message never set it.
  EXPECT_EQ(closing[26], 1) << "kept from the previous skill";
  EXPECT_EQ(Bytes(closing.begin() + 34, closing.end()), Bytes(100, 'd'));
}

TEST(SkillMessages, AttributesAndRequests) {
  clsPktAttrib attrib;
  attrib.Strength(40);
  attrib.Wisdom(-1);
  EXPECT_EQ(attrib.GetData(), (Bytes{37, 40, 0, 0, 0, 0, 0, 0, 0, 255, 255}));

  clsPktTrainSkill train;
  train.SetData(Bytes{39, 7});
  EXPECT_EQ(train.SkillID(), 7);

  clsPktRaiseAttribute raise;
  raise.SetData(Bytes{31, 7});
  EXPECT_EQ(raise.attrib(), 7);
  // attrib is one byte, so 256 raises Overflow.
  EXPECT_EQ(RaisedBy([&] { raise.attrib(256); }), ErrorKind::Overflow);

  clsPktRaiseSkill skill;
  skill.skill(50);
  EXPECT_EQ(skill.GetData(), (Bytes{32, 50}));
}

}  // namespace
