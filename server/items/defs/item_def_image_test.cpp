/*
 * Checks ItemDef's 440-byte image. A NaN-free byte pattern is read and written back byte for byte,
 * then sample fields are compared with the little-endian values at their offsets. A default
 * ItemDef is expected to write all zeros.
 */
#include "items/defs/item_def_image.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "base/byte_image.h"
#include "testkit/byte_patterns.h"

namespace {

TEST(ItemDefImage, EveryByteRoundTripsAndFieldsSitAtTheirOffsets) {
  const std::vector<std::uint8_t> pattern = NanFreePattern(kItemDefRecordSize);
  ByteReader in(pattern);
  ItemDef d;
  ReadRecord(in, d);
  // Nothing left over shows that reading takes exactly 440 bytes.
  EXPECT_EQ(in.Remaining(), 0u);

  ByteWriter out;
  WriteRecord(out, d);
  EXPECT_EQ(out.Bytes(), pattern);

  struct Case {
    const char* field;
    std::int64_t value;
    std::size_t offset;
    // Width in bytes. Cases such as 67, 231, 321 and 337 follow one-byte fields, which shows that
    // fields are packed with no alignment gaps: Explode at 336 puts ExplodeShell at 337.
    int size;
  } cases[] = {
      {"Defined", d.Defined, 0, 2},
      {"Animation(9)", d.Animation[9], 50, 2},
      {"Class", d.Class, 52, 2},
      {"Value", d.Value, 54, 4},
      {"FireCatch", d.FireCatch, 66, 1},
      {"AmmoUse", d.AmmoUse, 67, 1},
      {"ArmorSpot", d.ArmorSpot, 96, 2},
      {"StandDamage", d.StandDamage, 128, 2},
      {"MagicBreakItemID", d.MagicBreakItemID, 144, 2},
      {"Stackable", d.Stackable, 150, 2},
      {"NoDrop", d.NoDrop, 156, 2},
      {"Rarity", d.Rarity, 176, 2},
      {"SkillReq", d.SkillReq, 216, 2},
      {"PKDamage", d.PKDamage, 228, 2},
      {"Refract", d.Refract, 230, 1},
      {"ImageType", d.ImageType, 231, 1},
      {"TrapEffect", d.TrapEffect, 232, 2},
      {"WeaponDamageType", d.WeaponDamageType, 256, 2},
      {"Data4", d.Data4, 276, 2},
      {"Coolness", d.Coolness, 304, 2},
      {"WarmthRadius", d.WarmthRadius, 316, 2},
      {"WearImage", d.WearImage, 320, 1},
      {"Bounce", d.Bounce, 321, 1},
      {"Explode", d.Explode, 336, 1},
      {"ExplodeShell", d.ExplodeShell, 337, 2},
      {"FishDepth", d.FishDepth, 343, 2},
      {"PlayerImageOnCarry", d.PlayerImageOnCarry, 377, 2},
      {"ExcludeItem(1)", d.ExcludeItem(1), 383, 2},
      {"ExcludeItem(5)", d.ExcludeItem(5), 391, 2},
      {"MoveDirection", d.MoveDirection, 393, 2},
      {"GrowthSproutChance", d.GrowthSproutChance, 411, 1},
      {"GrowthDeathChance", d.GrowthDeathChance, 412, 1},
      {"Meat", d.Meat, 413, 2},
      {"Terrain", d.Terrain, 419, 2},
      {"ProximityID3", d.ProximityID3, 427, 2},
      {"ProfileBonus", d.ProfileBonus, 429, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(c.value, LittleAt(pattern, c.offset, c.size)) << c.field;
  // The text fields are compared raw, bytes 2..31 and 306..315, padding included.
  EXPECT_EQ(d.Name.Raw(), std::string(pattern.begin() + 2, pattern.begin() + 32));
  EXPECT_EQ(d.SubType.Raw(), std::string(pattern.begin() + 306, pattern.begin() + 316));
  // The last reserved byte is the image's final byte, 439.
  EXPECT_EQ(d.Reserved4[9], pattern[439]);
}

TEST(ItemDefImage, AnUndefinedNumberIsAllZero) {
  ByteWriter out;
  WriteRecord(out, ItemDef{});
  EXPECT_EQ(out.Bytes(), std::vector<std::uint8_t>(kItemDefRecordSize, 0));
}

}  // namespace
