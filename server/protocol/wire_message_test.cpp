/*
 * Runs every row of MessageTable through MakeMessage and checks the buffer rules shared by all
 * classes: fresh images, received bytes sent back under the class ID, the refusal of short input,
 * field tables that cover each message without overlap, and setters that touch only their own
 * bytes.
 */
#include "protocol/wire_message.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "protocol/message_factory.h"
#include "protocol/message_table.h"
#include "protocol/raised_error.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The classes that keep texts beside the buffer, and the one with a fixed image.
const std::set<int> kTextMemberIds = {4, 7, 9, 11, 90};
constexpr int kVersionId = 2;

// Bytes that belong to no field, as the layouts leave them.
const std::map<int, std::set<int>> kUncoveredBytes = {
    {3, {4}},   {5, {23, 24, 25}}, {40, {1, 2}}, {27, {57, 58, 59, 69}}, {52, {29}},
    {61, {3, 4, 5, 6, 7}},         {56, {59, 60}},
};

// Fills with (i * 7 + seed) % 251 + 1, which stays between 1 and 251, so no pattern byte is ever
// 0; seed 3 starts 4, 11, 18.
Bytes Pattern(int size, int seed) {
  Bytes bytes(static_cast<std::size_t>(size));
  for (int i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>((i * 7 + seed) % 251 + 1);
  return bytes;
}

TEST(WireMessage, FreshObjectsSendTheirIdAndZeros) {
  for (const MessageInfo& info : MessageTable()) {
    // The version message and ID 90 are left out; every other class must start as its ID followed
    // by zeros.
    if (info.id == kVersionId || info.id == 90) continue;
    SCOPED_TRACE(info.name);
    Bytes expected(static_cast<std::size_t>(info.size), 0);
    expected[0] = info.id;
    EXPECT_EQ(MakeMessage(info.id)->GetData(), expected);
  }
}

TEST(WireMessage, ReceivedBytesGoBackOutWithTheClassId) {
  for (const MessageInfo& info : MessageTable()) {
    // Classes whose Encode and Decode pass text through members are left out, so this checks the
    // plain copy in SetData and GetData.
    if (info.id == kVersionId || kTextMemberIds.count(info.id)) continue;
    SCOPED_TRACE(info.name);
    auto message = MakeMessage(info.id);
    Bytes received = Pattern(info.size + 3, info.id);  // longer input is fine
    // A wrong ID in byte 0 must be replaced by the class's own on the way out.
    received[0] = 200;
    message->SetData(received);
    Bytes expected(received.begin(), received.begin() + info.size);
    expected[0] = info.id;
    EXPECT_EQ(message->GetData(), expected);
  }
}

TEST(WireMessage, ShortInputIsAnIndexErrorAndLoadsNothing) {
  for (const MessageInfo& info : MessageTable()) {
    SCOPED_TRACE(info.name);
    auto message = MakeMessage(info.id);
    const Bytes before = message->GetData();
    // One byte short for every class, the left-out ones included; the image must be the same
    // afterwards.
    const Bytes shorter = Pattern(info.size - 1, 3);
    EXPECT_EQ(RaisedBy([&] { message->SetData(shorter); }), ErrorKind::SubscriptOutOfRange);
    EXPECT_EQ(message->GetData(), before);
  }
}

// The field tables tile each message: in offset order, inside the buffer,
// without overlaps, leaving free only the bytes the layouts leave free.
TEST(WireMessage, FieldTablesTileTheMessage) {
  for (const MessageInfo& info : MessageTable()) {
    SCOPED_TRACE(info.name);
    const auto message = MakeMessage(info.id);
    std::set<int> uncovered;
    // Byte 0 holds the ID, so coverage starts at byte 1 and each row must begin at or after the
    // end of the previous one.
    int next = 1;
    for (const MessageField& field : message->Fields()) {
      SCOPED_TRACE(field.name);
      ASSERT_GE(field.offset, next) << "rows out of order or overlapping";
      for (int i = next; i < field.offset; ++i) uncovered.insert(i);
      next = field.offset + field.width;
    }
    ASSERT_LE(next, info.size);
    for (int i = next; i < info.size; ++i) uncovered.insert(i);
    const auto gaps = kUncoveredBytes.find(info.id);
    if (message->Fields().empty()) {
      // A class with an empty field table is only accepted at Size 2.
      EXPECT_EQ(info.size, 2);
    } else {
      EXPECT_EQ(uncovered, gaps == kUncoveredBytes.end() ? std::set<int>{} : gaps->second);
    }
  }
}

// Reuse rule: a setter changes only its own bytes, and a getter reads back
// what its setter wrote.
TEST(WireMessage, EverySetterWritesOnlyItsField) {
  for (const MessageInfo& info : MessageTable()) {
    const auto message = MakeMessage(info.id);
    for (const MessageField& field : message->Fields()) {
      // SStr and Block rows are skipped since ReadNumber and WriteNumber ignore them.
      if (field.encoding == FieldEncoding::Block || field.encoding == FieldEncoding::SStr) continue;
      SCOPED_TRACE(std::string(info.name) + "." + field.name);
      // The seed is the field's offset, so each field sees a different fill with no zero in it.
      const Bytes received = Pattern(info.size, field.offset);
      message->SetData(received);
      const bool text = field.encoding == FieldEncoding::ZStr || field.encoding == FieldEncoding::ZStrFull ||
                        field.encoding == FieldEncoding::FStr;
      if (text) {
        const std::string value(field.width, 'T');
        message->WriteText(field, value);
        EXPECT_EQ(message->ReadText(field), value);
      } else {
        // A flag reads back as -1, a colour code 3 as its colour value 255.
        const bool flag = field.encoding == FieldEncoding::Flag8;
        const bool colour = field.encoding == FieldEncoding::Rgb3;
        const std::int64_t value = flag ? -1 : colour ? 3 : 7;
        const std::int64_t read_back = colour ? 255 : value;
        message->WriteNumber(field, value);
        EXPECT_EQ(message->ReadNumber(field), read_back);
      }
      const Bytes sent = message->GetData();
      // From byte 1 on, since GetData rewrites byte 0: every byte outside the field must still
      // hold what SetData loaded.
      for (int i = 1; i < info.size; ++i) {
        if (i >= field.offset && i < field.offset + field.width) continue;
        EXPECT_EQ(sent[i], received[i]) << "byte " << i;
      }
    }
  }
}

}  // namespace
