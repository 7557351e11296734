/*
 * Tests for the handshake messages that compare whole wire images against ones assembled by hand,
 * not only the getters. They cover trimming and space filling of text fields, cutting to field
 * width, the -1 and 255 flag forms, and which bad indexes raise and which are ignored.
 */
#include "protocol/messages/handshake_messages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "protocol/raised_error.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Codes(const std::string& text) { return Bytes(text.begin(), text.end()); }

// The image pktVersion must hold: ID 2, the greeting from byte 1, the version text from byte 21,
// and zeros elsewhere.
Bytes VersionImage() {
  Bytes image(42, 0);
  image[0] = 2;
  const Bytes greeting = Codes("MOBRE IS COMING!!!!");
  std::copy(greeting.begin(), greeting.end(), image.begin() + 1);
  const Bytes version = Codes("1.15");
  std::copy(version.begin(), version.end(), image.begin() + 21);
  return image;
}

TEST(PktVersion, HoldsTheImageAndComparesEveryByte) {
  pktVersion version;
  EXPECT_EQ(version.GetData(), VersionImage());
  EXPECT_EQ(version.Version(), "1.15");
  EXPECT_EQ(version.IsEqual(VersionImage()), -1);
  // Flipping one bit of any byte, the ID byte at 0 included, must give 0, so every byte takes part
  // in the comparison.
  for (std::size_t j = 0; j < 42; ++j) {
    Bytes changed = VersionImage();
    changed[j] ^= 1;
    EXPECT_EQ(version.IsEqual(changed), 0) << "byte " << j;
  }
}

TEST(PktVersion, ShortArraysFailOnlyWhenTheComparisonReachesTheEnd) {
  pktVersion version;
  Bytes prefix = VersionImage();
  prefix.resize(41);
  // A 41-byte array raises Subscript out of range once the comparison reaches byte 41; with a
  // mismatch at byte 5 it returns 0 first, because it stops at the first difference.
  EXPECT_EQ(RaisedBy([&] { version.IsEqual(prefix); }), ErrorKind::SubscriptOutOfRange);
  prefix[5] = 0;
  EXPECT_EQ(version.IsEqual(prefix), 0);
}

TEST(PktVersion, LoadingThroughTheBaseKeepsTheImage) {
  pktVersion version;
  WireMessage& base = version;
  // The bytes loaded through the base do not replace the image.
  base.SetData(Bytes(42, 7));
  EXPECT_EQ(version.GetData(), VersionImage());
}

// Builds a received machine report from the two strings of each text.
Bytes Info2(const Bytes& a1, const Bytes& b1, const Bytes& a2, const Bytes& b2) {
  // ID 90, then Data1's two strings and Data2's two, 30 bytes each.
  Bytes bytes{90};
  for (const Bytes* part : {&a1, &b1, &a2, &b2}) bytes.insert(bytes.end(), part->begin(), part->end());
  return bytes;
}

TEST(ClsPktInfo2, DecodesMaskedTextsAndDropsEverySpace) {
  const std::string text = "AB CD  00-1A-2B-3C-4D-5E  xyz ";
  ASSERT_EQ(text.size(), 30u);
  Bytes mask(30);
  // Mask byte i is i*11+3 cut to eight bits, so byte 29 gets 322-256=66. Data2 swaps which string
  // is the mask, and XOR still gives the same text; spaces anywhere in it are dropped.
  for (int i = 0; i < 30; ++i) mask[i] = static_cast<std::uint8_t>(i * 11 + 3);
  Bytes masked(30);
  for (int i = 0; i < 30; ++i) masked[i] = static_cast<std::uint8_t>(text[i]) ^ mask[i];

  clsPktInfo2 info;
  info.SetData(Info2(Bytes(30, 0), Codes(text), mask, masked));
  EXPECT_EQ(info.Data1(), "ABCD00-1A-2B-3C-4D-5Exyz");
  EXPECT_EQ(info.Data2(), info.Data1()) << "either string may be the mask";

  const Bytes same(30, 'Q');
  // Equal strings XOR to 30 zero codes, which are kept: only spaces are dropped.
  info.SetData(Info2(same, same, same, same));
  EXPECT_EQ(info.Data1(), std::string(30, '\0'));
}

TEST(ClsPktInfo2, ItsOwnImageReadsBack) {
  clsPktInfo2 sent;
  sent.Data1("00-1A-2B-3C-4D-5E");
  // 35 characters come back as the 30 that the field holds.
  sent.Data2(std::string(35, 'C'));
  clsPktInfo2 received;
  received.SetData(sent.GetData());
  EXPECT_EQ(received.Data1(), "00-1A-2B-3C-4D-5E");
  EXPECT_EQ(received.Data2(), std::string(30, 'C'));
}

Bytes LogonImage(const std::string& user, const std::string& password, std::uint8_t new_user,
                 const std::string& email) {
  // ID 4, user and password space-filled to 20, the flag byte, then the email space-filled to 100.
  Bytes bytes{4};
  for (const auto& [text, width] : {std::pair{user, 20}, std::pair{password, 20}}) {
    Bytes field = Codes(text);
    field.resize(width, ' ');
    bytes.insert(bytes.end(), field.begin(), field.end());
  }
  bytes.push_back(new_user);
  Bytes field = Codes(email);
  field.resize(100, ' ');
  bytes.insert(bytes.end(), field.begin(), field.end());
  return bytes;
}

TEST(PktLogon, ReadsTrimmedTextsAndTheNewUserFlag) {
  pktLogon logon;
  // Leading spaces are trimmed; flag byte 1 reads -1 and 0 reads 0; an all-space email reads
  // empty.
  logon.SetData(LogonImage("   Bob", "secret", 1, "  bob@example.org"));
  EXPECT_EQ(logon.UserName(), "Bob");
  EXPECT_EQ(logon.PassWord(), "secret");
  EXPECT_EQ(logon.NewUser(), -1);
  EXPECT_EQ(logon.Email(), "bob@example.org");

  logon.SetData(LogonImage("Bob", "x", 0, ""));
  EXPECT_EQ(logon.NewUser(), 0);
  EXPECT_EQ(logon.Email(), "");
}

TEST(PktLogon, SendsSpaceFilledTexts) {
  pktLogon logon;
  logon.UserName("Bob");
  // Cut to 20; NewUser -1 goes out as 255, and the getter returns the cut text.
  logon.PassWord(std::string(25, 'p'));
  logon.NewUser(-1);
  logon.Email("bob@example.org");
  EXPECT_EQ(logon.GetData(), LogonImage("Bob", std::string(20, 'p'), 255, "bob@example.org"));
  EXPECT_EQ(logon.PassWord(), std::string(20, 'p'));
}

TEST(ClsPktPlayerList, KeepsFiveSpaceFilledSlots) {
  clsPktPlayerList list;
  list.SetName("Alice", 0);
  list.SetName("A name longer than twenty", 1);
  // Indexes 5 and -1 change nothing; slots 2..4, never set, stay zero bytes up to byte 100.
  list.SetName("Nobody", 5);
  list.SetName("Nobody", -1);
  const Bytes sent = list.GetData();

  Bytes expected{7};
  for (const std::string& slot : {std::string("Alice"), std::string("A name longer than t")}) {
    Bytes field = Codes(slot);
    field.resize(20, ' ');
    expected.insert(expected.end(), field.begin(), field.end());
  }
  expected.resize(101, 0);  // slots never set travel as zero bytes
  EXPECT_EQ(sent, expected);

  EXPECT_EQ(list.GetName(0), "Alice");
  EXPECT_EQ(list.GetName(1), "A name longer than t");
  EXPECT_EQ(list.GetName(5), "");
  EXPECT_EQ(list.GetName(-1), "");
}

TEST(ClsPktPlayerList, KeepsReceivedNamesAsTheyCame) {
  Bytes received(101, ' ');
  received[0] = 7;
  const Bytes name = Codes("  Bo b");
  // Slot 1 starts at byte 21. GetName trims the leading spaces but keeps the inner one, yet
  // GetData gives back the received bytes unchanged.
  std::copy(name.begin(), name.end(), received.begin() + 21);
  clsPktPlayerList list;
  list.SetData(received);
  EXPECT_EQ(list.GetName(1), "Bo b");
  EXPECT_EQ(list.GetData(), received);
}

// The received name is trimmed, the sent name is space-filled to 20 bytes after the ID, and a
// 22-character name is cut to 20.
template <class NameMessage>
void ExpectSpaceFilledName(std::uint8_t id) {
  NameMessage message;
  Bytes received = Codes("  Gandalf");
  received.insert(received.begin(), id);
  received.resize(21, ' ');
  message.SetData(received);
  EXPECT_EQ(message.Name(), "Gandalf");

  Bytes expected = Codes("Gandalf");
  expected.insert(expected.begin(), id);
  expected.resize(21, ' ');
  EXPECT_EQ(message.GetData(), expected) << "sent trimmed and filled up with spaces";

  message.Name(std::string(22, 'n'));
  EXPECT_EQ(message.Name(), std::string(20, 'n'));
}

TEST(ClsPktDeleteAndEnter, ReadTrimmedNamesAndSendThemSpaceFilled) {
  ExpectSpaceFilledName<clsPktDelete>(9);
  ExpectSpaceFilledName<clsPktEnter>(11);
}

TEST(PktCreate, HasTwentyOneSkillSlotsAndTheirFlags) {
  pktCreate create;
  EXPECT_EQ(pktCreate::SkillCount(), 20);
  for (int slot = 0; slot <= 20; ++slot) create.SetSkill(slot, 100 + slot);
  create.PlayerImage(-1);
  Bytes sent = create.GetData();
  // Skill slot k is byte 32+k, so slot 20 is byte 52, and byte 53, where -1 shows as 255, belongs
  // to PlayerImage.
  for (int slot = 0; slot <= 20; ++slot) EXPECT_EQ(sent[32 + slot], 100 + slot);
  EXPECT_EQ(sent[53], 255) << "slot 20 stops before PlayerImage";

  pktCreate three;
  for (int slot = 0; slot < 3; ++slot) three.SetSkill(slot, slot + 5);
  three.SetSpecialized(4);
  sent = three.GetData();
  // Unset slot 3 stays 0, the readers' stop mark; Specialized slot 4 is byte 55+4=59.
  EXPECT_EQ((Bytes{sent[32], sent[33], sent[34], sent[35]}), (Bytes{5, 6, 7, 0}));
  EXPECT_EQ(sent[59], 1);
  EXPECT_EQ(three.GetSpecialized(4), 1);
  EXPECT_EQ(three.GetSkill(3), 0);
}

TEST(PktCreate, SlotsOutsideTheListAreRefused) {
  pktCreate create;
  create.PlayerImage(300);
  // These slots fit 16 bits but lie outside 0..20, so each accessor raises Subscript out of range
  // and no field changes; 40000 fails the 16-bit check and raises Overflow.
  for (const std::int64_t slot : {21, -1, 100, 32767}) {
    EXPECT_EQ(RaisedBy([&] { create.SetSkill(slot, 9); }), ErrorKind::SubscriptOutOfRange) << slot;
    EXPECT_EQ(RaisedBy([&] { create.SetSpecialized(slot); }), ErrorKind::SubscriptOutOfRange) << slot;
    EXPECT_EQ(RaisedBy([&] { create.GetSkill(slot); }), ErrorKind::SubscriptOutOfRange) << slot;
    EXPECT_EQ(RaisedBy([&] { create.GetSpecialized(slot); }), ErrorKind::SubscriptOutOfRange) << slot;
  }
  EXPECT_EQ(create.PlayerImage(), 300);
  EXPECT_EQ(create.Head(), 0);
  EXPECT_EQ(RaisedBy([&] { create.SetSkill(40000, 9); }), ErrorKind::Overflow) << "not a 16-bit slot";
}

TEST(ClsPktClientList, CarriesTheCountAsDecimalText) {
  clsPktClientList list;
  list.ClearList(-1);
  list.Name("12");
  // Name "12" is zero-filled to byte 20; ClearList -1 is 255 at byte 21.
  Bytes expected{29, '1', '2'};
  expected.resize(21, 0);
  expected.push_back(255);
  EXPECT_EQ(list.GetData(), expected);
}

}  // namespace
