/*
 * Gives every message one zero-filled buffer sized from its MessageTable row and moves bytes in
 * and out of it. Sending runs the class's Encode and then writes the ID into byte 0; receiving
 * checks the length, copies the bytes and runs Decode. The Read and Write functions pick the codec
 * routine by a field row's encoding, so code that holds only the row reaches the same bytes as the
 * class's accessors.
 */
#include "protocol/wire_message.h"

#include <cstdlib>

#include "base/errors.h"
#include "protocol/field_encoding.h"
#include "protocol/message_table.h"

WireMessage::WireMessage(std::uint8_t id, LoadFrom load_from) : id_(id), load_from_(load_from) {
  const MessageInfo* info = FindMessage(id);
  if (info == nullptr) std::abort();  // a class with an ID outside the table is a build error
  // Zero-filled, so a fresh object sends its ID followed by Size - 1 zero bytes.
  buffer_.assign(static_cast<std::size_t>(info->size), 0);
}

std::vector<std::uint8_t> WireMessage::GetData() {
  // Encode runs first so text kept in members reaches the buffer; byte 0 is written after it
  // because a load may have left any other value there.
  Encode();
  buffer_[0] = id_;
  return buffer_;
}

std::span<const std::uint8_t> WireMessage::Outgoing() {
  Encode();
  buffer_[0] = id_;
  return buffer_;
}

void WireMessage::SetData(std::span<const std::uint8_t> bytes) {
  // Checked before any byte is copied, so short input leaves the buffer untouched; bytes past Size
  // are ignored.
  if (bytes.size() < buffer_.size()) RaiseError(ErrorKind::SubscriptOutOfRange);
  const std::size_t first = load_from_ == LoadFrom::Byte1 ? 1 : 0;
  for (std::size_t i = first; i < buffer_.size(); ++i) buffer_[i] = bytes[i];
  // Decode comes after the copy so text members pick up the new bytes.
  Decode();
}

std::int64_t WireMessage::ReadNumber(const MessageField& field) const {
  const auto b = Buffer();
  switch (field.encoding) {
    case FieldEncoding::U8: return codec::GetU8(b, field.offset);
    case FieldEncoding::Flag8: return codec::GetFlag8(b, field.offset);
    case FieldEncoding::I16: return codec::GetI16(b, field.offset);
    case FieldEncoding::Dec4: return codec::GetDec4(b, field.offset);
    case FieldEncoding::Dec9: return codec::GetDec9(b, field.offset);
    case FieldEncoding::Rgb3: return codec::GetRgb3(b, field.offset);
    default: return 0;
  }
}

std::string WireMessage::ReadText(const MessageField& field) const {
  const auto b = Buffer();
  switch (field.encoding) {
    case FieldEncoding::ZStr: return codec::GetZStr(b, field.offset, field.width);
    // ZStrFull is read with the fixed-width reader, so the whole width comes back, zero bytes
    // included.
    case FieldEncoding::ZStrFull:
    case FieldEncoding::FStr: return codec::GetFStr(b, field.offset, field.width);
    default: return {};
  }
}

void WireMessage::WriteNumber(const MessageField& field, std::int64_t value) {
  const auto b = Buffer();
  switch (field.encoding) {
    case FieldEncoding::U8: codec::SetU8(b, field.offset, value); break;
    case FieldEncoding::Flag8: codec::SetFlag8(b, field.offset, value); break;
    case FieldEncoding::I16: codec::SetI16(b, field.offset, value); break;
    case FieldEncoding::Dec4: codec::SetDec4(b, field.offset, value); break;
    case FieldEncoding::Dec9: codec::SetDec9(b, field.offset, value); break;
    case FieldEncoding::Rgb3: codec::SetRgb3(b, field.offset, value); break;
    default: break;
  }
}

void WireMessage::WriteText(const MessageField& field, std::string_view text) {
  const auto b = Buffer();
  switch (field.encoding) {
    case FieldEncoding::ZStr:
    case FieldEncoding::ZStrFull: codec::SetZStr(b, field.offset, field.width, text); break;
    case FieldEncoding::FStr: codec::SetFStr(b, field.offset, field.width, text); break;
    default: break;
  }
}
