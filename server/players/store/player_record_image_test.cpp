/*
 * Tests the player record image. A byte pattern read and written back must come out unchanged, and
 * chosen fields must sit at their stored offsets with their stored widths. A fresh record writes
 * as all zeros with blank-padded texts, and clock fields lose float precision while the enter date
 * does not. The in-memory AdminMarks is dropped, and a wrong-length image is refused without
 * touching the target.
 */
#include "players/store/player_record_image.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "base/errors.h"
#include "testkit/byte_patterns.h"

namespace {

// The round trip needs the pattern's clock floats to survive unchanged, and ClockToStored would
// write a NaN back as 0.
std::vector<std::uint8_t> Pattern() { return NanFreePattern(kPlayerRecordSize); }

template <class T>
std::vector<std::uint8_t> Le(T v) {
  return LittleBytes(v);
}
// These are the expected bytes of a clock field: the double narrowed to a float, as Put::Clock
// stores it.
std::vector<std::uint8_t> Clock(double v) { return Le(static_cast<float>(v)); }
// A fixed text's expected bytes are its raw characters, padding included.
std::vector<std::uint8_t> Text(const FixedText& t) { return {t.Raw().begin(), t.Raw().end()}; }

class PlayerRecordImageTest : public ::testing::Test {
 protected:
  // Each test of this fixture starts from p read out of the pattern, so every field holds the
  // pattern's bytes from its offset.
  void SetUp() override { ReadPlayerRecordImage(pattern, p); }
  std::vector<std::uint8_t> pattern = Pattern();
  PlayerRecord p;
};

TEST_F(PlayerRecordImageTest, EveryByteOfARecordSurvivesAReadAndAWrite) {
  // Reserved words, the spare equipment, SkillEntry.Reserved and DayLog included.
  EXPECT_EQ(PlayerRecordImage(p), pattern);
  // Reading the written image again must give an equal record, not just equal bytes.
  PlayerRecord again;
  ReadPlayerRecordImage(PlayerRecordImage(p), again);
  EXPECT_EQ(again, p);
}

// Each case encodes one field of p and compares it with the pattern bytes at its offset. The
// offsets follow from the widths: items are 139 bytes, so Inventory(2) is at 170+139 and
// Inventory(50) ends at 170+139*50=7120, where HeadArmor starts. Skills are 75 bytes from 9118, so
// Skill(0..50) ends at 12943, where LandClaims starts.
TEST_F(PlayerRecordImageTest, FieldsStandAtTheirStoredOffsets) {
  struct Case {
    const char* field;
    std::size_t offset;
    std::function<std::vector<std::uint8_t>(const PlayerRecord&)> bytes;
  } cases[] = {
      {"InUse", 0, [](auto& r) { return Le(r.InUse); }},
      {"ClientName", 2, [](auto& r) { return Text(r.ClientName); }},
      {"ConnectionIndex", 22, [](auto& r) { return Le(r.ConnectionIndex); }},
      {"Name", 26, [](auto& r) { return Text(r.Name); }},
      {"NextLevel", 114, [](auto& r) { return Le(r.NextLevel); }},
      {"LastAttackTime", 128, [](auto& r) { return Clock(r.LastAttackTime); }},
      {"Vitae", 138, [](auto& r) { return Le(r.Vitae); }},
      {"Reserved1", 154, [](auto& r) { return Le(r.Reserved1); }},
      {"BirthDay", 168, [](auto& r) { return Le(r.BirthDay); }},
      {"Inventory(1).ItemID", 170, [](auto& r) { return Le(r.Inventory(1).ItemID); }},
      {"Inventory(2).ItemID", 170 + 139, [](auto& r) { return Le(r.Inventory(2).ItemID); }},
      {"Inventory(50).Quantity", 170 + 139 * 49 + 10, [](auto& r) { return Le(r.Inventory(50).Quantity); }},
      {"HeadArmor", 7120, [](auto& r) { return Le(r.HeadArmor.ItemID); }},
      {"Spare1", 7676, [](auto& r) { return Le(r.Spare1.ItemID); }},
      {"Weapon", 8093, [](auto& r) { return Le(r.Weapon.ItemID); }},
      {"Jewelry5.SpareBytes", 8927 + 120, [](auto& r) { return Le(r.Jewelry5.SpareBytes[0]); }},
      {"LastCastTime", 9066, [](auto& r) { return Clock(r.LastCastTime); }},
      {"ArmorPenalty", 9088, [](auto& r) { return Le(r.ArmorPenalty); }},
      {"ArmorPenaltyTime", 9089, [](auto& r) { return Le(r.ArmorPenaltyTime); }},
      {"NextStealthTime", 9094, [](auto& r) { return Clock(r.NextStealthTime); }},
      {"NextScanTime", 9106, [](auto& r) { return Clock(r.NextScanTime); }},
      {"Target", 9116, [](auto& r) { return Le(r.Target); }},
      {"Skill(0).Trained", 9118, [](auto& r) { return Le(r.Skill(0).Trained); }},
      {"Skill(1).Exp", 9118 + 75 + 6, [](auto& r) { return Le(r.Skill(1).Exp); }},
      {"Skill(17).Spec", 9118 + 75 * 17 + 22, [](auto& r) { return Le(r.Skill(17).Spec); }},
      {"Skill(50).Reserved", 9118 + 75 * 50 + 24, [](auto& r) { return Le(r.Skill(50).Reserved[0]); }},
      {"LandClaims", 12943, [](auto& r) { return Le(r.LandClaims); }},
      {"UUID", 12949, [](auto& r) { return Le(r.UUID); }},
      {"Deleted", 12953, [](auto& r) { return Le(r.Deleted); }},
      {"Ignore(25)", 12967 + 96, [](auto& r) { return Le(r.Ignore(25)); }},
      {"MagicArmor", 13085, [](auto& r) { return Le(r.MagicArmor); }},
      {"MagicArmorTime", 13087, [](auto& r) { return Le(r.MagicArmorTime); }},
      {"ImageType", 13145, [](auto& r) { return Le(r.ImageType); }},
      {"ShadowConnection", 13146, [](auto& r) { return Le(r.ShadowConnection); }},
      {"ShadowedBy", 13148, [](auto& r) { return Le(r.ShadowedBy); }},
      {"LastTameTime", 13156, [](auto& r) { return Clock(r.LastTameTime); }},
      {"KnownSpells(1)", 13198, [](auto& r) { return Le(r.KnownSpells(1)); }},
      {"KnownSpells(300)", 13497, [](auto& r) { return Le(r.KnownSpells(300)); }},
      {"LastActionTime", 13498, [](auto& r) { return Clock(r.LastActionTime); }},
      {"ManaDenialTime", 13502, [](auto& r) { return Le(r.ManaDenialTime); }},
      {"ManaDenial", 13504, [](auto& r) { return Le(r.ManaDenial); }},
      {"StaminaDenial", 13512, [](auto& r) { return Le(r.StaminaDenial); }},
      {"RuneBag(1)", 13560, [](auto& r) { return Le(r.RuneBag(1)); }},
      {"RuneUses(100)", 13759, [](auto& r) { return Le(r.RuneUses(100)); }},
      {"IP", 13760, [](auto& r) { return Text(r.IP); }},
      {"PriceFactor", 13819, [](auto& r) { return Le(r.PriceFactor); }},
      {"HeadImage", 13833, [](auto& r) { return Le(r.HeadImage); }},
      {"Direction", 13841, [](auto& r) { return Le(r.Direction); }},
      {"CpuText", 13858, [](auto& r) { return Text(r.CpuText); }},
      {"RestExit", 13898, [](auto& r) { return Le(r.RestExit); }},
      {"LastOnlineHour", 13900, [](auto& r) { return Le(r.LastOnlineHour); }},
      {"Karma", 13906, [](auto& r) { return Le(r.Karma); }},
      {"CpuId", 13930, [](auto& r) { return Text(r.CpuId); }},
      {"MacAddress", 13960, [](auto& r) { return Text(r.MacAddress); }},
      {"AcceptSecureTrade", 14008, [](auto& r) { return Le(r.AcceptSecureTrade); }},
      {"TradeSlot(1)", 14016, [](auto& r) { return Le(r.TradeSlot(1)); }},
      {"TradeQty(12)", 14040 + 44, [](auto& r) { return Le(r.TradeQty(12)); }},
      {"EnterFlags(5)", 14094, [](auto& r) { return Le(r.EnterFlags(5)); }},
      {"PathSteps(0)", 14115, [](auto& r) { return Le(r.PathSteps(0)); }},
      {"PathIndex", 14216, [](auto& r) { return Le(r.PathIndex); }},
      {"LastTaxTime", 14242, [](auto& r) { return Le(r.LastTaxTime); }},
      {"PoisonStrength", 14248, [](auto& r) { return Le(r.PoisonStrength); }},
      {"FactionInvite(10)", 14256 + 18, [](auto& r) { return Le(r.FactionInvite(10)); }},
      {"DungeonLevels(1)", 14280, [](auto& r) { return Le(r.DungeonLevels(1)); }},
      {"ConquestTime", 14394, [](auto& r) { return Clock(r.ConquestTime); }},
      {"EnterDate", 14406, [](auto& r) { return Le(r.EnterDate); }},
      {"OnlineTime", 14414, [](auto& r) { return Le(r.OnlineTime); }},
      {"EnterTime", 14418, [](auto& r) { return Clock(r.EnterTime); }},
      {"DayLog(0)", 14422, [](auto& r) { return Le(r.DayLog(0)); }},
      {"DayLog(365)", 14787, [](auto& r) { return Le(r.DayLog(365)); }},
  };
  // The compared length comes from the encoded field itself, so no width table is needed;
  // ASSERT_LE keeps the slice inside the pattern.
  for (const Case& c : cases) {
    const std::vector<std::uint8_t> got = c.bytes(p);
    ASSERT_LE(c.offset + got.size(), pattern.size()) << c.field;
    const std::vector<std::uint8_t> stored(pattern.begin() + static_cast<std::ptrdiff_t>(c.offset),
                                           pattern.begin() + static_cast<std::ptrdiff_t>(c.offset + got.size()));
    EXPECT_EQ(got, stored) << c.field;
  }
}

TEST(PlayerRecordImage, AFreshRecordIsAllZeroAndAssignedTextsArePaddedWithBlanks) {
  PlayerRecord r;
  const std::vector<std::uint8_t> blank = PlayerRecordImage(r);
  ASSERT_EQ(blank.size(), kPlayerRecordSize);
  EXPECT_EQ(blank, std::vector<std::uint8_t>(kPlayerRecordSize, 0));  // never-written texts stay zero

  r.Name.Assign("Bob");
  r.ClientName.Assign("ABCDEFGHIJKLMNOPQRSTUVWXYZ");  // cut to its 20 characters
  const std::vector<std::uint8_t> image = PlayerRecordImage(r);
  EXPECT_EQ(std::string(image.begin() + 26, image.begin() + 46), "Bob" + std::string(17, ' '));
  EXPECT_EQ(std::string(image.begin() + 2, image.begin() + 22), "ABCDEFGHIJKLMNOPQRST");
  // IP was never assigned, so its 15 bytes from offset 13760 stay zero rather than blanks.
  EXPECT_EQ(std::string(image.begin() + 13760, image.begin() + 13775), std::string(15, '\0'));
}

TEST(PlayerRecordImage, AClockTimeIsHeldAsADoubleAndStoredAsAFloat) {
  PlayerRecord r;
  r.LastMoveTime = 1234.5678;
  r.EnterDate = 45000.123456789;
  PlayerRecord back;
  ReadPlayerRecordImage(PlayerRecordImage(r), back);
  // LastMoveTime goes through Clock, so only the float nearest 1234.5678 comes back.
  EXPECT_EQ(back.LastMoveTime, static_cast<double>(static_cast<float>(1234.5678)));
  EXPECT_EQ(back.EnterDate, 45000.123456789);  // a calendar date keeps all 64 bits
}

TEST(PlayerRecordImage, AMemoryOnlyMarkIsNeverStored) {
  PlayerRecord r;
  // The name has nineteen letters, so with three marks the display name runs to 22 characters,
  // while only the 20-character Name is stored.
  r.Name.Assign("Nineteen Letters Ab");
  r.AdminMarks = 3;
  EXPECT_EQ(DisplayName(r), "@@@Nineteen Letters Ab");
  PlayerRecord back;
  ReadPlayerRecordImage(PlayerRecordImage(r), back);
  // AdminMarks is not in Fields, so the fresh record the read fills gives it 0.
  EXPECT_EQ(back.AdminMarks, 0);
  EXPECT_EQ(back.Name, r.Name);
}

TEST(PlayerRecordImage, AnImageOfAnotherLengthIsRefusedAndChangesNothing) {
  PlayerRecord r;
  r.UUID = 7;
  // The image is one byte short and filled with 0x11; the length check raises before any byte is
  // read, so UUID keeps 7.
  const std::vector<std::uint8_t> shorter(kPlayerRecordSize - 1, 0x11);
  EXPECT_THROW(ReadPlayerRecordImage(shorter, r), RuntimeError);
  EXPECT_EQ(r.UUID, 7);
}

}  // namespace
