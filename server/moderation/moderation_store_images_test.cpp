/*
 * Tests the stored images. A full jail image read and written again gives back the same bytes, and
 * a 56-byte image throws without touching the record. The message image stores each of the six
 * lines as a fixed 200-byte field, in order.
 */
#include "moderation/moderation_store_images.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/errors.h"
#include "testkit/byte_patterns.h"

namespace {

TEST(ModerationStoreImages, TheJailPointKeepsAllItsBytes) {
  const std::vector<std::uint8_t> bytes = Pattern(kJailRecordSize);
  JailPointRecord jail;
  Read_Jail_Image(bytes, jail);
  EXPECT_EQ(jail.JailZ, LittleAt(bytes, 4, 2));
  EXPECT_EQ(Jail_Image(jail), bytes);
}

TEST(ModerationStoreImages, AShortJailFileChangesNothing) {
  JailPointRecord jail;
  jail.JailX = 5;
  EXPECT_THROW(Read_Jail_Image(std::vector<std::uint8_t>(56, 1), jail), RuntimeError);
  EXPECT_EQ(jail.JailX, 5);
}

TEST(ModerationStoreImages, MessageLinesAreCutBlankPaddedOrLeftZero) {
  MotdText lines = Blank_Motd();
  lines[0].Assign(std::string(250, 'x'));
  lines[1].Assign("");
  lines[5].Assign("Welcome");
  // A line assigned 250 characters is cut at 200. A line assigned the empty text becomes all
  // blanks. A line never assigned stays zero bytes. "Welcome" is padded with 193 blanks.
  const std::vector<std::uint8_t> image = Motd_Image(lines);
  ASSERT_EQ(image.size(), 1200u);
  const std::string text(image.begin(), image.end());
  EXPECT_EQ(text.substr(0, 200), std::string(200, 'x'));
  EXPECT_EQ(text.substr(200, 200), std::string(200, ' '));
  EXPECT_EQ(text.substr(400, 200), std::string(200, '\0'));
  EXPECT_EQ(text.substr(1000, 200), "Welcome" + std::string(193, ' '));

  MotdText read = Blank_Motd();
  Read_Motd_Image(image, read);
  EXPECT_EQ(read, lines);
}

}  // namespace
