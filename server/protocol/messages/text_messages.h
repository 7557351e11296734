// Chat and server texts: a fixed line of up to 99 characters, and the header
// of a text of any length whose body follows it on the wire.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "protocol/message_fields.h"

// Color takes a TextColor code and reads back the colour value. Text writes
// at most 99 characters but reads up to 100, because the client may fill the
// last byte; that byte keeps what it last received. Byte 4 carries nothing.
class pktText final : public WireMessage {
 public:
  pktText() : WireMessage(3) {}
  std::string Text() const { return codec::GetZStr(Buffer(), 5, 100); }
  void Text(std::string_view text) { codec::SetZStr(Buffer(), 5, 99, text); }

#define TM_FIELDS(F)         \
  F(1, 3, Rgb3, Color)       \
  F(5, 100, Block, Text)
  TM_MESSAGE_FIELDS(TM_FIELDS)
#undef TM_FIELDS
};

// TextSize is the number of body bytes that follow the header; the receive
// path keeps one per connection to know how much body it still awaits.
class clsPktText final : public WireMessage {
 public:
  clsPktText() : WireMessage(41) {}
#define TM_FIELDS(F)          \
  F(1, 3, Rgb3, Color)        \
  F(4, 1, U8, TextSize)       \
  F(5, 1, U8, Channel)
  TM_MESSAGE_FIELDS(TM_FIELDS)
#undef TM_FIELDS
};
