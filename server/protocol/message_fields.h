// Declares a message class's fields from its field table. A class lists its
// rows as F(offset, width, kind, name), in offset order (one row a line in
// the classes), and TM_MESSAGE_FIELDS turns the list into the accessors and
// the Fields() table:
//
//   #define TM_FIELDS(F) F(1, 1, U8, Xpos) F(3, 2, I16, Image)
//   TM_MESSAGE_FIELDS(TM_FIELDS)
//   #undef TM_FIELDS
//
// Each field gets a getter name() and a setter name(value), both under the
// field's own name. Numeric setters take a wide integer and raise Overflow
// when the value does not fit the field's type; text setters take any text.
//
// Kinds: U8, Flag8, I16, Dec4, Dec9, ZStr, ZStrFull, FStr, Rgb3 (encodings);
// U8Get and I16Get (getter only: the class sets them through a named
// operation); SStr (a text member whose accessors the class writes) and Block
// (bytes reached through named operations), which only document the layout.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "protocol/field_encoding.h"
#include "protocol/wire_message.h"

constexpr bool FieldWidthMatches(FieldEncoding encoding, int width) {
  switch (encoding) {
    case FieldEncoding::U8:
    case FieldEncoding::Flag8: return width == 1;
    case FieldEncoding::I16: return width == 2;
    case FieldEncoding::Rgb3: return width == 3;
    case FieldEncoding::Dec4: return width == 4;
    case FieldEncoding::Dec9: return width == 9;
    default: return width > 0;
  }
}

#define TM_MESSAGE_FIELDS(LIST)                                  \
  LIST(TM_FIELD_ACCESSORS)                                       \
  std::span<const MessageField> Fields() const override {           \
    static constexpr MessageField kFields[] = {LIST(TM_FIELD_ROW)}; \
    return kFields;                                              \
  }

#define TM_FIELD_ROW(offset, width, kind, name) MessageField{#name, offset, width, TM_ENCODING_##kind},
#define TM_FIELD_ACCESSORS(offset, width, kind, name)                                                     \
  static_assert(FieldWidthMatches(TM_ENCODING_##kind, width), #name ": width does not fit the encoding"); \
  TM_ACCESSORS_##kind(name, offset, width)

#define TM_ENCODING_U8 FieldEncoding::U8
#define TM_ENCODING_U8Get FieldEncoding::U8
#define TM_ENCODING_Flag8 FieldEncoding::Flag8
#define TM_ENCODING_I16 FieldEncoding::I16
#define TM_ENCODING_I16Get FieldEncoding::I16
#define TM_ENCODING_Dec4 FieldEncoding::Dec4
#define TM_ENCODING_Dec9 FieldEncoding::Dec9
#define TM_ENCODING_ZStr FieldEncoding::ZStr
#define TM_ENCODING_ZStrFull FieldEncoding::ZStrFull
#define TM_ENCODING_FStr FieldEncoding::FStr
#define TM_ENCODING_Rgb3 FieldEncoding::Rgb3
#define TM_ENCODING_SStr FieldEncoding::SStr
#define TM_ENCODING_Block FieldEncoding::Block

#define TM_ACCESSORS_U8Get(name, k, n) \
  std::uint8_t name() const { return ::codec::GetU8(Buffer(), k); }
#define TM_ACCESSORS_U8(name, k, n) \
  TM_ACCESSORS_U8Get(name, k, n) void name(std::int64_t value) { ::codec::SetU8(Buffer(), k, value); }
#define TM_ACCESSORS_Flag8(name, k, n)                                   \
  std::int16_t name() const { return ::codec::GetFlag8(Buffer(), k); } \
  void name(std::int64_t flag) { ::codec::SetFlag8(Buffer(), k, flag); }
#define TM_ACCESSORS_I16Get(name, k, n) \
  std::int16_t name() const { return ::codec::GetI16(Buffer(), k); }
#define TM_ACCESSORS_I16(name, k, n) \
  TM_ACCESSORS_I16Get(name, k, n) void name(std::int64_t value) { ::codec::SetI16(Buffer(), k, value); }
#define TM_ACCESSORS_Dec4(name, k, n)                                   \
  std::int16_t name() const { return ::codec::GetDec4(Buffer(), k); } \
  void name(std::int64_t value) { ::codec::SetDec4(Buffer(), k, value); }
#define TM_ACCESSORS_Dec9(name, k, n)                                   \
  std::int32_t name() const { return ::codec::GetDec9(Buffer(), k); } \
  void name(std::int64_t value) { ::codec::SetDec9(Buffer(), k, value); }
#define TM_ACCESSORS_ZStr(name, k, n)                                      \
  std::string name() const { return ::codec::GetZStr(Buffer(), k, n); } \
  void name(std::string_view text) { ::codec::SetZStr(Buffer(), k, n, text); }
#define TM_ACCESSORS_ZStrFull(name, k, n)                                  \
  std::string name() const { return ::codec::GetFStr(Buffer(), k, n); } \
  void name(std::string_view text) { ::codec::SetZStr(Buffer(), k, n, text); }
#define TM_ACCESSORS_FStr(name, k, n)                                      \
  std::string name() const { return ::codec::GetFStr(Buffer(), k, n); } \
  void name(std::string_view text) { ::codec::SetFStr(Buffer(), k, n, text); }
#define TM_ACCESSORS_Rgb3(name, k, n)                                   \
  std::int32_t name() const { return ::codec::GetRgb3(Buffer(), k); } \
  void name(std::int64_t code) { ::codec::SetRgb3(Buffer(), k, code); }
#define TM_ACCESSORS_SStr(name, k, n)
#define TM_ACCESSORS_Block(name, k, n)
