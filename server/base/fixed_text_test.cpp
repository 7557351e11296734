/*
 * Checks FixedText's two states, never set and assigned, and how Raw, Value and Trimmed read each
 * one. It also checks that raw file bytes round-trip untouched and that a moved-from field keeps
 * its width.
 */
#include "base/fixed_text.h"

#include <gtest/gtest.h>

#include "base/errors.h"

TEST(FixedText, NeverSetIsAllZeroAndKeepsItsZerosWhenTrimmed) {
  const FixedText t(5);
  EXPECT_EQ(t.Width(), 5u);
  EXPECT_TRUE(t.NeverSet());
  EXPECT_EQ(t.Raw(), std::string(5, '\0'));
  // Value and Trimmed strip only blanks, and zero bytes are not blanks, so all five zeros remain.
  EXPECT_EQ(t.Value(), std::string(5, '\0'));
  EXPECT_EQ(t.Trimmed(), std::string(5, '\0'));
}

TEST(FixedText, AssignCutsToTheWidthAndPadsWithBlanks) {
  struct Case {
    const char* in;
    const char* raw;
    const char* value;
    const char* trimmed;
  } cases[] = {
      {"Ann", "Ann   ", "Ann", "Ann"},
      {"  Bo b ", "  Bo b", "  Bo b", "Bo b"},
      {"Gwendolyn", "Gwendo", "Gwendo", "Gwendo"},
      {"", "      ", "", ""},
  };
  for (const auto& c : cases) {
    FixedText t(6);
    t.Assign(c.in);
    EXPECT_EQ(t.Raw(), c.raw) << c.in;
    EXPECT_EQ(t.Value(), c.value) << c.in;
    EXPECT_EQ(t.Trimmed(), c.trimmed) << c.in;
    EXPECT_FALSE(t.NeverSet()) << c.in;
  }
  FixedText t(6);
  t.Assign("x");
  t.Clear();
  EXPECT_TRUE(t.NeverSet());
}

TEST(FixedText, RawBytesFromAFileRoundTripUnchanged) {
  const std::vector<std::uint8_t> stored{'A', 0x00, 0xE9, 0xFF, ' ', 0x00, 0x80, ' '};
  FixedText t(stored.size());
  t.SetRaw(stored);
  EXPECT_EQ(std::vector<std::uint8_t>(t.Bytes().begin(), t.Bytes().end()), stored);
  // Only the trailing ' ' is dropped, leaving 7 bytes. The explicit length is needed because the
  // literal holds zero bytes.
  EXPECT_EQ(t.Value(), std::string("A\0\xE9\xFF \0\x80", 7));

  FixedText copy = t;
  EXPECT_EQ(copy, t);

  try {
    // A 3-byte span against an 8-byte field must raise InvalidArgument, and the check at the end
    // confirms nothing was overwritten.
    t.SetRaw(std::vector<std::uint8_t>(3, 'x'));
    ADD_FAILURE() << "a short raw field was taken";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.Kind(), ErrorKind::InvalidArgument);
  }
  EXPECT_EQ(std::vector<std::uint8_t>(t.Bytes().begin(), t.Bytes().end()), stored);
}

TEST(FixedText, MovingKeepsTheWidth) {
  FixedText a(4);
  a.Assign("ab");
  // With the copy operations user-declared and no move operations, std::move selects the copy
  // constructor, so a keeps its bytes and width.
  FixedText b = std::move(a);
  EXPECT_EQ(a.Width(), 4u);  // a moved-from field must still write its full width
  EXPECT_EQ(b.Raw(), "ab  ");
}
