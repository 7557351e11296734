/*
 * Pins the byte layout of each codec field type. Each test checks what a setter writes at offset
 * 1, that it leaves the neighbouring bytes alone, what a getter reads back, and which ErrorKind a
 * bad value or range raises.
 */
#include "protocol/field_encoding.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "protocol/raised_error.h"
#include "protocol/text_colors.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
// Marker for bytes that no setter should touch; finding it after a call proves nothing was written
// there.
constexpr std::uint8_t kUntouched = 0xEE;

// Fields sit at offset 1 of a buffer pre-filled with a marker, so a test sees
// both what a setter wrote and that it wrote nothing beyond its field.
Bytes Filled(std::size_t n) { return Bytes(n, kUntouched); }

// Puts a field behind one leading zero byte, so getters read it at offset 1.
Bytes At1(Bytes field) {
  field.insert(field.begin(), 0);
  return field;
}

TEST(FieldEncoding, U8StoresAByteAndRefusesWiderValues) {
  Bytes b = Filled(3);
  codec::SetU8(b, 1, 255);
  EXPECT_EQ(b, (Bytes{kUntouched, 255, kUntouched}));
  EXPECT_EQ(codec::GetU8(b, 1), 255);
  // Each value is refused before any write, so the 255 from before stays.
  for (const std::int64_t bad : {256, -1, 70000}) {
    EXPECT_EQ(RaisedBy([&] { codec::SetU8(b, 1, bad); }), ErrorKind::Overflow) << bad;
    EXPECT_EQ(b[1], 255) << "nothing written for " << bad;
  }
}

TEST(FieldEncoding, Flag8SendsTheLowByteAndReadsAnyNonZeroAsTrue) {
  struct Case {
    std::int64_t flag;
    std::uint8_t wire;
    std::int16_t read;
  } cases[] = {{-1, 255, -1}, {0, 0, 0}, {1, 1, -1}, {256, 0, 0}, {-32768, 0, 0}};
  for (const auto& c : cases) {
    Bytes b = Filled(2);
    codec::SetFlag8(b, 1, c.flag);
    EXPECT_EQ(b[1], c.wire) << c.flag;
    EXPECT_EQ(codec::GetFlag8(b, 1), c.read) << c.flag;
  }
  // 32768 is outside 16 bits, so CheckedInt16 raises Overflow even though only the low byte would
  // be sent.
  EXPECT_EQ(RaisedBy([] { Bytes b(2); codec::SetFlag8(b, 1, 32768); }), ErrorKind::Overflow);
}

TEST(FieldEncoding, I16IsLittleEndianTwosComplement) {
  struct Case {
    std::int64_t value;
    Bytes wire;
  } cases[] = {
      {1000, {232, 3}}, {-2, {254, 255}}, {-1, {255, 255}}, {-32768, {0, 128}}, {32767, {255, 127}}, {300, {44, 1}},
  };
  // 1000 is 3 * 256 + 232 and -2 is 0xFFFE, hence the bytes 232, 3 and 254, 255.
  for (const auto& c : cases) {
    Bytes b = Filled(4);
    codec::SetI16(b, 1, c.value);
    EXPECT_EQ(b, (Bytes{kUntouched, c.wire[0], c.wire[1], kUntouched})) << c.value;
    EXPECT_EQ(codec::GetI16(b, 1), c.value);
  }
  for (const std::int64_t bad : {32768, -32769}) {
    EXPECT_EQ(RaisedBy([&] { Bytes b(3); codec::SetI16(b, 1, bad); }), ErrorKind::Overflow) << bad;
  }
}

TEST(FieldEncoding, Dec4WritesDigitBytesAndCapsAtNines) {
  struct Case {
    std::int64_t value;
    Bytes wire;
  } cases[] = {
      {0, {0, 0, 0, 0}},     {7, {0, 0, 0, 7}},        {42, {0, 0, 4, 2}},       {1205, {1, 2, 0, 5}},
      {9999, {9, 9, 9, 9}},  {10000, {9, 9, 9, 9}},    {32767, {9, 9, 9, 9}},
  };
  for (const auto& c : cases) {
    Bytes b = Filled(6);
    codec::SetDec4(b, 1, c.value);
    EXPECT_EQ(b, (Bytes{kUntouched, c.wire[0], c.wire[1], c.wire[2], c.wire[3], kUntouched})) << c.value;
  }
  // 32768 fails the 16-bit check before any capping. 10000 and 32767 fit that check and are capped
  // to 9999.
  EXPECT_EQ(RaisedBy([] { Bytes b(5); codec::SetDec4(b, 1, 32768); }), ErrorKind::Overflow);
}

// A negative value fails on the minus sign of its zero-filled text ("00-5"),
// after the zeros in front of it have been written.
TEST(FieldEncoding, NegativeDecimalsFailAfterTheZerosBeforeTheSign) {
  // The zeros written equal n - 1 minus the digit count. So -5 gives two, -42 one and -1000 none.
  // In nine digits -5 gives seven, and the ten digits of 2147483648 give none.
  struct Case {
    int digits;
    std::int64_t value;
    Bytes after;
  } cases[] = {
      {4, -5, {0, 0, kUntouched, kUntouched}},
      {4, -42, {0, kUntouched, kUntouched, kUntouched}},
      {4, -1000, {kUntouched, kUntouched, kUntouched, kUntouched}},
      {9, -5, {0, 0, 0, 0, 0, 0, 0, kUntouched, kUntouched}},
      {9, -2147483647 - 1LL, Bytes(9, kUntouched)},
  };
  for (const auto& c : cases) {
    Bytes b = Filled(1 + c.digits);
    const auto raised = RaisedBy([&] {
      if (c.digits == 4) codec::SetDec4(b, 1, c.value);
      else codec::SetDec9(b, 1, c.value);
    });
    EXPECT_EQ(raised, ErrorKind::TypeMismatch) << c.value;
    EXPECT_EQ(Bytes(b.begin() + 1, b.end()), c.after) << c.value;
  }
}

TEST(FieldEncoding, Dec4ReadsTheJoinedDecimalTextOfItsBytes) {
  struct Case {
    Bytes wire;
    std::int16_t value;
  } cases[] = {
      {{9, 9, 9, 9}, 9999}, {{3, 3, 0, 0}, 3300}, {{1, 2, 3, 4}, 1234},
      {{0, 12, 0, 5}, 1205}, {{0, 0, 1, 2}, 12},  {{3, 27, 6, 7}, 32767},
  };
  // {3, 27, 6, 7} builds up as 3, 327, 3276, 32767. A byte of 12 likewise adds two digits.
  for (const auto& c : cases) EXPECT_EQ(codec::GetDec4(At1(c.wire), 1), c.value);
  // 40 grows to 40000, and 3, 27, 6, 8 reaches 32768; both pass 32767.
  for (const Bytes& overflow : {Bytes{40, 0, 0, 0}, Bytes{3, 27, 6, 8}, Bytes{255, 255, 255, 255}}) {
    EXPECT_EQ(RaisedBy([&] { codec::GetDec4(At1(overflow), 1); }), ErrorKind::Overflow);
  }
}

TEST(FieldEncoding, Dec9WritesNineDigitsAndReadsUpToInt32Max) {
  Bytes b = Filled(11);
  codec::SetDec9(b, 1, 123);
  EXPECT_EQ(b, (Bytes{kUntouched, 0, 0, 0, 0, 0, 0, 1, 2, 3, kUntouched}));
  // 1000000000 needs more than nine digits, so it is sent as all nines.
  codec::SetDec9(b, 1, 1000000000);
  EXPECT_EQ(Bytes(b.begin() + 1, b.begin() + 10), Bytes(9, 9));

  // The first byte, 21, carries two digits, so nine bytes reach ten digits.
  EXPECT_EQ(codec::GetDec9(At1({21, 4, 7, 4, 8, 3, 6, 4, 7}), 1), 2147483647);
  EXPECT_EQ(codec::GetDec9(At1({0, 0, 0, 0, 0, 0, 0, 0, 7}), 1), 7);
  for (const Bytes& overflow : {Bytes{21, 4, 7, 4, 8, 3, 6, 4, 8}, Bytes(9, 255)}) {
    EXPECT_EQ(RaisedBy([&] { codec::GetDec9(At1(overflow), 1); }), ErrorKind::Overflow);
  }
}

// Bob is followed by 17 zeros, up to the 20-byte width.
TEST(FieldEncoding, ZStrIsZeroFilledAndReadToTheFirstZero) {
  Bytes b = Filled(22);
  codec::SetZStr(b, 1, 20, "Bob");
  Bytes expected = {kUntouched, 'B', 'o', 'b'};
  expected.resize(21, 0);
  expected.push_back(kUntouched);
  EXPECT_EQ(b, expected);
  EXPECT_EQ(codec::GetZStr(b, 1, 20), "Bob");

  // The 25 characters are cut to 20 bytes; with no zero byte, the read stops at the width.
  codec::SetZStr(b, 1, 20, std::string(25, 'x'));
  EXPECT_EQ(codec::GetZStr(b, 1, 20), std::string(20, 'x'));
  EXPECT_EQ(b[21], kUntouched);

  codec::SetZStr(b, 1, 20, "");
  EXPECT_EQ(codec::GetZStr(b, 1, 20), "");
}

TEST(FieldEncoding, FStrNeedsTheWholeWidthAndReadsEveryByte) {
  Bytes b = Filled(6);
  codec::SetFStr(b, 1, 4, "abcdef");
  EXPECT_EQ(b, (Bytes{kUntouched, 'a', 'b', 'c', 'd', kUntouched}));

  // The write stops at index 2, leaving c and d from the previous call.
  EXPECT_EQ(RaisedBy([&] { codec::SetFStr(b, 1, 4, "xy"); }), ErrorKind::InvalidArgument);
  EXPECT_EQ(b, (Bytes{kUntouched, 'x', 'y', 'c', 'd', kUntouched})) << "characters written before the failure";

  // Unlike a zstr read, an fstr read keeps zero bytes.
  const Bytes zeros = At1({'a', 0, 'b', 0});
  EXPECT_EQ(codec::GetFStr(zeros, 1, 4), std::string("a\0b\0", 4));
}

TEST(FieldEncoding, SpaceFilledTextsTrimOnlySpaces) {
  const std::string received = "  Bob" + std::string(15, ' ');
  const Bytes wire = At1(Bytes(received.begin(), received.end()));
  // The twenty received bytes are trimmed to Bob and filled up again with 17 spaces.
  EXPECT_EQ(codec::ReadSpaceFilled(wire, 1, 20), "Bob" + std::string(17, ' '));
  EXPECT_EQ(codec::TrimSpaces(codec::ReadSpaceFilled(wire, 1, 20)), "Bob");

  const Bytes nuls(21, 0);
  // Code 0 bytes are not spaces, so all 20 survive trimming.
  EXPECT_EQ(codec::TrimSpaces(codec::ReadSpaceFilled(nuls, 1, 20)), std::string(20, '\0'));

  EXPECT_EQ(codec::KeepSpaceFilled("Alexander the Great of Old", 20), "Alexander the Great ");
  EXPECT_EQ(codec::KeepSpaceFilled("Al", 4), "Al  ");
}

TEST(FieldEncoding, Rgb3WritesTheColourTableAndReadsTheColourValue) {
  struct Case {
    std::int64_t code;
    Bytes wire;
    std::int32_t value;
  } cases[] = {
      {0, {200, 200, 200}, 13158600}, {1, {0, 0, 0}, 0},          {2, {1, 1, 1}, 65793},
      {3, {255, 0, 0}, 255},          {18, {255, 255, 200}, 13172735}, {19, {0, 0, 0}, 0},
      {-1, {0, 0, 0}, 0},             {25, {0, 0, 0}, 0},
  };
  // The buffer is preset to 9s so each case shows all three bytes overwritten. 200 + 256 * 200 +
  // 65536 * 200 = 13158600. Codes 19, -1 and 25 fall outside the table and give black.
  for (const auto& c : cases) {
    Bytes b = {0, 9, 9, 9, kUntouched};
    codec::SetRgb3(b, 1, c.code);
    EXPECT_EQ(b, (Bytes{0, c.wire[0], c.wire[1], c.wire[2], kUntouched})) << c.code;
    EXPECT_EQ(codec::GetRgb3(b, 1), c.value) << c.code;
  }
}

// The names say what the client draws; the whole table is pinned here, as the
// client holds it.
TEST(FieldEncoding, EachNamedTextColourIsTheColourOfItsName) {
  struct Case {
    std::int32_t code;
    Bytes rgb;
  } cases[] = {
      {kTextGrey, {200, 200, 200}},      {kTextBlack, {0, 0, 0}},          {kTextNearBlack, {1, 1, 1}},
      {kTextRed, {255, 0, 0}},           {kTextLightRed, {255, 100, 100}}, {kTextPaleRed, {255, 200, 200}},
      {kTextOrange, {230, 145, 0}},      {kTextYellow, {230, 230, 0}},     {kTextGreen, {0, 200, 0}},
      {kTextWhite, {255, 255, 255}},     {kTextViolet, {225, 150, 225}},   {kTextBlue, {50, 50, 255}},
      {kTextPaleBlue, {200, 200, 255}},  {kTextLightBlue, {150, 150, 255}}, {kTextPaleGreen, {200, 255, 200}},
      {kTextTan, {199, 161, 109}},       {kTextPink, {245, 184, 205}},     {kTextBrightYellow, {240, 240, 0}},
      {kTextCream, {255, 255, 200}},
  };
  // Each code must equal its position, so the named constants run from 0 to 18 in table order.
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    EXPECT_EQ(c.code, static_cast<std::int32_t>(i)) << "the codes run 0.." << std::size(cases) - 1;
    const codec::Rgb rgb = codec::TextColorRgb(c.code);
    EXPECT_EQ((Bytes{rgb.r, rgb.g, rgb.b}), c.rgb) << c.code;
  }
}

TEST(FieldEncoding, EveryAccessOutsideTheBufferIsAnIndexError) {
  // Each call needs a negative index, or a byte at index 4 or beyond, in a four-byte buffer.
  Bytes b(4);
  const std::function<void()> calls[] = {
      [&] { codec::GetU8(b, 4); },          [&] { codec::SetU8(b, -1, 0); },
      [&] { codec::GetI16(b, 3); },         [&] { codec::SetDec4(b, 1, 5); },
      [&] { codec::GetDec9(b, 0); },        [&] { codec::SetZStr(b, 1, 4, "a"); },
      [&] { codec::GetFStr(b, 2, 3); },     [&] { codec::SetRgb3(b, 2, 0); },
  };
  for (const auto& call : calls) EXPECT_EQ(RaisedBy(call), ErrorKind::SubscriptOutOfRange);
  // The buffer is still all zeros, because the range is checked before any byte is written.
  EXPECT_EQ(b, Bytes(4, 0));
}

}  // namespace
