/*
 * Holds one message as a zero-filled byte buffer whose length comes from the protocol table, and
 * moves it to and from the wire. Sending calls GetData, which runs the subclass's Encode to copy
 * members into the buffer and then stamps the ID. Receiving calls SetData, which copies the bytes
 * in and runs Decode. ReadNumber, ReadText, WriteNumber and WriteText reach a field through its
 * table row rather than a named accessor, switching on the row's encoding.
 */
#include "protocol/message.h"

#include <cstdlib>

#include "base/errors.h"
#include "protocol/field_encoding.h"
#include "protocol/message_table.h"

Message::Message(std::uint8_t id, LoadFrom load_from) : id_(id), load_from_(load_from) {
  const MessageInfo* info = FindMessage(id);
  if (info == nullptr) std::abort();  // a class with an ID outside the table is a build error
  // Every byte starts at zero, so any field that is never set goes out as zeros; the size counts
  // the ID byte.
  buffer_.assign(static_cast<std::size_t>(info->size), 0);
}

std::vector<std::uint8_t> Message::GetData() {
  Encode();
  // The ID is stamped after Encode, so byte 0 carries the ID whatever Encode wrote there.
  buffer_[0] = id_;
  // Returned by value, so the caller gets its own copy of the buffer.
  return buffer_;
}

void Message::SetData(std::span<const std::uint8_t> bytes) {
  // Input shorter than the table size raises an error before anything is copied; bytes past the
  // size are ignored.
  if (bytes.size() < buffer_.size()) RaiseError(ErrorKind::SubscriptOutOfRange);
  // With LoadFrom::Byte1, byte 0 keeps the constructor's value and the received ID byte is
  // skipped.
  const std::size_t first = load_from_ == LoadFrom::Byte1 ? 1 : 0;
  for (std::size_t i = first; i < buffer_.size(); ++i) buffer_[i] = bytes[i];
  Decode();
}

std::int64_t Message::ReadNumber(const FieldInfo& field) const {
  const auto b = Buffer();
  switch (field.encoding) {
    case Encoding::U8: return codec::GetU8(b, field.offset);
    case Encoding::Flag8: return codec::GetFlag8(b, field.offset);
    case Encoding::I16: return codec::GetI16(b, field.offset);
    case Encoding::Dec4: return codec::GetDec4(b, field.offset);
    case Encoding::Dec9: return codec::GetDec9(b, field.offset);
    case Encoding::Rgb3: return codec::GetRgb3(b, field.offset);
    // Text encodings and layout-only kinds read as 0.
    default: return 0;
  }
}

std::string Message::ReadText(const FieldInfo& field) const {
  const auto b = Buffer();
  switch (field.encoding) {
    case Encoding::ZStr: return codec::GetZStr(b, field.offset, field.width);
    // ZStrFull reads the whole width as fixed text, like FStr, but is written as ZStr.
    case Encoding::ZStrFull:
    case Encoding::FStr: return codec::GetFStr(b, field.offset, field.width);
    default: return {};
  }
}

void Message::WriteNumber(const FieldInfo& field, std::int64_t value) {
  const auto b = Buffer();
  switch (field.encoding) {
    case Encoding::U8: codec::SetU8(b, field.offset, value); break;
    case Encoding::Flag8: codec::SetFlag8(b, field.offset, value); break;
    case Encoding::I16: codec::SetI16(b, field.offset, value); break;
    case Encoding::Dec4: codec::SetDec4(b, field.offset, value); break;
    case Encoding::Dec9: codec::SetDec9(b, field.offset, value); break;
    case Encoding::Rgb3: codec::SetRgb3(b, field.offset, value); break;
    // Encodings without a numeric form are left untouched.
    default: break;
  }
}

void Message::WriteText(const FieldInfo& field, std::string_view text) {
  const auto b = Buffer();
  switch (field.encoding) {
    case Encoding::ZStr:
    case Encoding::ZStrFull: codec::SetZStr(b, field.offset, field.width, text); break;
    case Encoding::FStr: codec::SetFStr(b, field.offset, field.width, text); break;
    // Numeric and layout-only encodings are ignored here.
    default: break;
  }
}
