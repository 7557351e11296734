/*
 * Checks the statistics messages. Dec4 and Dec9 numbers travel as one decimal digit per byte, and
 * names are fixed-width strings. A bad digit byte, a negative digit field or a byte overflow each
 * raise their own error kind.
 */
#include "protocol/messages/stats_messages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "protocol/raised_error.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(ClsPktPlayerStats, NumbersTravelAsDigitBytes) {
  clsPktPlayerStats stats;
  stats.Life(35);
  stats.MaxLife(120);
  stats.Mana(9999);
  stats.MaxMana(1);
  stats.TotalExp(123456789);
  stats.Vitae(90);
  stats.Poison(3);
  const Bytes sent = stats.GetData();
  // Life 35 becomes the digit bytes 0, 0, 3, 5, and MaxLife 120 becomes 0, 1, 2, 0.
  EXPECT_EQ(Bytes(sent.begin() + 1, sent.begin() + 9), (Bytes{0, 0, 3, 5, 0, 1, 2, 0}));
  EXPECT_EQ(Bytes(sent.begin() + 17, sent.begin() + 26), (Bytes{1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(Bytes(sent.begin() + 35, sent.begin() + 43), (Bytes{9, 9, 9, 9, 0, 0, 0, 1}));
  EXPECT_EQ(sent[56], 90);
  EXPECT_EQ(sent[70], 3);

  EXPECT_EQ(RaisedBy([&] { stats.Vitae(256); }), ErrorKind::Overflow);
  // A negative number has no digit form here and raises TypeMismatch.
  EXPECT_EQ(RaisedBy([&] { stats.Level(-3); }), ErrorKind::TypeMismatch);
}

TEST(ClsPktPlayerInfo2, NamesAreFixedWidthAndAnUnsetGuildIsZero) {
  clsPktPlayerInfo2 info;
  // FStr fields take exactly their width, so the name is padded to 20 characters.
  info.Name("Bob" + std::string(17, ' '));
  info.Owner(std::string(20, ' '));
  info.Level(12);
  info.MeleeAttack(-5);
  info.flgPk(3);
  const Bytes sent = info.GetData();
  EXPECT_EQ(Bytes(sent.begin() + 85, sent.end()), Bytes(20, ' '));
  // An unset Guild stays as 30 zero bytes.
  EXPECT_EQ(Bytes(sent.begin() + 42, sent.begin() + 72), Bytes(30, 0));
  EXPECT_EQ(Bytes(sent.begin() + 21, sent.begin() + 23), (Bytes{12, 0}));
  EXPECT_EQ(Bytes(sent.begin() + 30, sent.begin() + 32), (Bytes{251, 255}));
  EXPECT_EQ(sent[82], 3);
  EXPECT_EQ(info.Guild(), std::string(30, '\0'));
  // "The Guild" is shorter than Guild's 30-byte width and raises InvalidArgument.
  EXPECT_EQ(RaisedBy([&] { info.Guild("The Guild"); }), ErrorKind::InvalidArgument);
}

TEST(StatsRequests, LoadTheirTargets) {
  clsPktAttack attack;
  attack.SetData(Bytes{30, 0, 0, 1, 2});
  // The digit bytes 0, 0, 1, 2 read as 12.
  EXPECT_EQ(attack.pIndex(), 12);
  attack.SetData(Bytes{30, 99, 0, 0, 0});
  // A byte of 99 is not a single digit, and reading it raises Overflow.
  EXPECT_EQ(RaisedBy([&] { attack.pIndex(); }), ErrorKind::Overflow);

  clsPktLook look;
  look.SetData(Bytes{46, 0, 0, 0, 0, 0, 0, 0, 0, 4, 2});
  EXPECT_EQ(look.LookType(), 0);
  EXPECT_EQ(look.Index(), 42);

  clsPktStatCheck check;
  check.SetData(Bytes{47, 107});
  EXPECT_EQ(check.Stat(), 107);
}

}  // namespace
