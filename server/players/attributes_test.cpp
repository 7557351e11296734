/*
 * Checks the price curve of modPlayer_Calc_Needed_XP, the attribute names, and what
 * modPlayer_Raise_Attrib changes, refuses and rejects on overflow. The table-driven tests call
 * Fresh again for each case so one case's raise cannot feed the next. Results are read back from
 * the player record, the texts sent on kConnection and the error log.
 */
#include "players/attributes.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "players/progress_test_fixture.h"

namespace {

// SetUp runs the base fixture first so Fresh_Character has a slot to fill. Fresh then gives
// STRENGTH a raise count of 3, so its next price is the count-3 entry, 161.
class AttributesTest : public ProgressTest {
 protected:
  void SetUp() override {
    ProgressTest::SetUp();
    Fresh();
  }
  // STRENGTH 12 raised three times, 500 experience to spend, nothing sent or logged.
  void Fresh() {
    Fresh_Character();
    P().Strength = 12;
    P().StrengthRaises = 3;
    P().EarnedExp = 500;
    sent.clear();
    ClearLog();
  }
};

TEST_F(AttributesTest, PricesByRaiseCount) {
  // Each row pairs a raise count with its full price and its specialized half. 161 halves to 80
  // and 203 to 102, so a half point goes to the even neighbour.
  const struct {
    std::int16_t count;
    std::int32_t price, half;
  } table[] = {{0, 100, 50},     {1, 110, 55},       {2, 130, 65},     {3, 161, 80},
               {4, 203, 102},    {5, 256, 128},      {10, 694, 347},   {20, 2536, 1268},
               {25, 4000, 2000}, {50, 17950, 8975},  {100, 91000, 45500}, {3730, 2145944404, 1072972202}};
  for (const auto& row : table) {
    EXPECT_EQ(modPlayer_Calc_Needed_XP(row.count, 0), row.price) << row.count;
    EXPECT_EQ(modPlayer_Calc_Needed_XP(row.count, -1), row.half) << row.count;
  }
  // None of the table rows may log. Count 3730 is the last whose price fits below 2,147,483,647;
  // 3731 must fall back to 2,000,000,000 and write exactly one log line.
  EXPECT_TRUE(LogLines().empty());
  EXPECT_EQ(modPlayer_Calc_Needed_XP(3731, 0), 2000000000);
  EXPECT_EQ(LogLines(), std::vector<std::string>{"Error: modPlayer_Calc_Needed_XP"});
}

TEST_F(AttributesTest, Names) {
  const char* names[] = {"LIFE",      "STAMINA",      "MANA",   "STRENGTH", "DEXTERITY",
                         "QUICKNESS", "INTELLIGENCE", "WISDOM", "ATTRIBUTE"};
  for (int n = 0; n <= 8; ++n) EXPECT_EQ(modPlayer_Attribute_Name(n), names[n]);
  EXPECT_EQ(modPlayer_Attribute_Name(-1), "ATTRIBUTE");
}

TEST_F(AttributesTest, RaisingStrength) {
  Define_Skill(4, "Sword");
  // A trained skill whose definition sets Strength lets the test see the raise recompute that
  // skill's Base.
  SkillDefs.at(4).Strength = 1;
  P().Skill.at(4).Trained = -1;
  EXPECT_EQ(modPlayer_Raise_Attrib(kSlot, AttributeStrength), -1);
  EXPECT_EQ(P().Strength, 13);
  EXPECT_EQ(P().StrengthRaises, 4);
  // 500 minus the count-3 price 161 leaves 339. The text then quotes 203, the price at the new
  // count 4.
  EXPECT_EQ(P().EarnedExp, 339);
  EXPECT_EQ(P().MaxBurden, 13 * 40);
  EXPECT_EQ(P().Skill.at(4).Base, 26) << "STR 13 + DEX 20 + QUICK 20 = 53, halved to even";
  EXPECT_EQ(Texts(kConnection), std::vector<std::string>{"Your STRENGTH is now 13. 203 XP till next raise."});
  EXPECT_TRUE(All_Texts_Orange());
  // The status, burden and food, the abilities, the skill list, then the text.
  EXPECT_EQ(Ids(), (std::vector<std::uint8_t>{27, 43, 37, 36, 41}));
}

TEST_F(AttributesTest, WhatEachRaiseChanges) {
  struct Case {
    std::int32_t attribute;
    std::function<std::vector<std::int32_t>(const PlayerRecord&)> fields;
    std::vector<std::int32_t> before, after;
    const char* text;
  } cases[] = {
      {AttributeLife, [](const PlayerRecord& p) { return std::vector<std::int32_t>{p.MaxLife, p.MaxStamina, p.LifeRaises}; },
       {40, 30, 0}, {41, 31, 1}, "Your LIFE is now 41. 110 XP till next raise."},
      {AttributeStamina, [](const PlayerRecord& p) { return std::vector<std::int32_t>{p.MaxStamina, p.StaminaRaises}; },
       {30, 0}, {31, 1}, "Your STAMINA is now 31. 110 XP till next raise."},
      {AttributeMana, [](const PlayerRecord& p) { return std::vector<std::int32_t>{p.MaxMana, p.Wisdom, p.ManaRaises}; },
       {20, 20, 0}, {21, 20, 1}, "Your MANA is now 21. 110 XP till next raise."},
      {AttributeWisdom, [](const PlayerRecord& p) { return std::vector<std::int32_t>{p.Wisdom, p.MaxMana, p.WisdomRaises}; },
       {20, 20, 0}, {21, 21, 1}, "Your WISDOM is now 21. 110 XP till next raise."},
      {AttributeQuickness, [](const PlayerRecord& p) { return std::vector<std::int32_t>{p.Quickness, p.QuicknessRaises, p.MaxBurden}; },
       {20, 0, 0}, {21, 1, 0}, "Your QUICKNESS is now 21. 110 XP till next raise."},
  };
  // LIFE also raises MaxStamina and WISDOM also raises MaxMana, but MANA leaves Wisdom alone and
  // QUICKNESS leaves MaxBurden alone. The quoted next price, 110, is the count-1 entry.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Fresh();
    // MaxLife and MaxStamina are set so the LIFE case can show both move by one. 100 experience is
    // exactly the count-0 price, so each raise must end at 0.
    P().MaxLife = 40;
    P().MaxStamina = 30;
    P().EarnedExp = 100;
    ASSERT_EQ(c.fields(P()), c.before);
    EXPECT_EQ(modPlayer_Raise_Attrib(kSlot, c.attribute), -1);
    EXPECT_EQ(c.fields(P()), c.after);
    EXPECT_EQ(P().EarnedExp, 0) << "the first raise costs 100";
    EXPECT_EQ(Texts(kConnection), std::vector<std::string>{c.text});
  }
}

TEST_F(AttributesTest, TheBurdenLimitFollowsTheEffectiveStrength) {
  P().StrengthBonus = 5;
  P().StrengthMagicPenalty = 2;
  // Strength 12 becomes 13, so the limit is (13 + 5 - 2) x 40 = 640. The burden limit therefore
  // uses the effective value, not the base.
  modPlayer_Raise_Attrib(kSlot, AttributeStrength);
  EXPECT_EQ(P().MaxBurden, (13 + 5 - 2) * 40);
}

TEST_F(AttributesTest, RefusedRaises) {
  struct Case {
    const char* what;
    std::function<void(PlayerRecord&)> set;
    std::int32_t attribute;
    std::vector<std::string> texts;
  } cases[] = {
      {"one short of the price", [](PlayerRecord& p) { p.EarnedExp = 160; }, AttributeStrength,
       {"You need 161 XP to raise STRENGTH."}},
      {"a dead character is not told", [](PlayerRecord& p) { p.Life = 0; }, AttributeStrength, {}},
      {"no attribute 8", [](PlayerRecord&) {}, 8, {}},
      {"no attribute -1", [](PlayerRecord&) {}, -1, {}},
  };
  // 160 is one short of the count-3 price and earns the only text; a dead character and the
  // numbers 8 and -1 are refused silently. The full copy compared afterwards proves no field
  // moved.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    c.set(P());
    const PlayerRecord before = P();
    EXPECT_EQ(modPlayer_Raise_Attrib(kSlot, c.attribute), 0);
    EXPECT_EQ(Texts(kConnection), c.texts);
    EXPECT_TRUE(P() == before);
  }
  // 161 is exactly the price, so the comparison must accept equality and leave 0.
  Fresh();
  P().EarnedExp = 161;
  EXPECT_EQ(modPlayer_Raise_Attrib(kSlot, AttributeStrength), -1) << "exactly the price is enough";
  EXPECT_EQ(P().EarnedExp, 0);
}

TEST_F(AttributesTest, AnOverflowingRaiseChangesNothing) {
  struct Case {
    const char* what;
    std::function<void(PlayerRecord&)> set;
    std::int32_t attribute;
  } cases[] = {
      {"LIFE at its limit", [](PlayerRecord& p) { p.MaxLife = 32767; }, AttributeLife},
      {"STAMINA that LIFE would carry over", [](PlayerRecord& p) { p.MaxStamina = 32767; }, AttributeLife},
      {"MANA that WISDOM would carry over", [](PlayerRecord& p) { p.MaxMana = 32767; }, AttributeWisdom},
      {"an effective STRENGTH beyond 16 bits", [](PlayerRecord& p) { p.StrengthBonus = 32767 - 12; }, AttributeStrength},
  };
  // Each case pushes one changed value past 32767. LIFE carries into MaxStamina, WISDOM carries
  // into MaxMana, and a bonus of 32755 puts the raised effective STRENGTH at 13 + 32755 = 32768.
  // The raise must then return 0, send nothing, keep the record and log one line.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    c.set(P());
    const PlayerRecord before = P();
    EXPECT_EQ(modPlayer_Raise_Attrib(kSlot, c.attribute), 0);
    EXPECT_TRUE(P() == before);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(LogLines(), std::vector<std::string>{"Error: modPlayer_Raise_Attrib"});
  }
}

}  // namespace
