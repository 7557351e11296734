// Characters in the world on the in-memory transport for the chat tests:
// each stands in its own player slot with a UUID and a directory entry, and
// what a connection was sent is read back with its colour code and channel.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "commands/chat/chat_channels.h"
#include "commands/chat/tells.h"
#include "core/time/game_time.h"
#include "core/transport/send.h"
#include "handlers/in_world_test_fixture.h"
#include "players/store/player_directory.h"
#include "protocol/field_encoding.h"

// A text as a client received it.
struct ChatLine {
  std::string text;
  int color = -1;  // the colour code, -1 for an RGB no code gives
  int channel = 0;
  bool operator==(const ChatLine&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const ChatLine& l) {
  return os << "{\"" << l.text << "\", colour " << l.color << ", channel " << l.channel << "}";
}

class ChatFixture : public InWorldTest {
 protected:
  using Line = ChatLine;

  void SetUp() override {
    InWorldTest::SetUp();
    modPlayer_Init_Slots(120);
    PlayerDirectory.Redim(300, false);
    modMisc_Channel_Init();
    modMisc_Server_Tell_Init();
  }
  void TearDown() override {
    modMisc_Channel_Init();
    modMisc_Server_Tell_Init();
    InWorldTest::TearDown();
  }

  // A character in the world in player slot `slot` with UUID 100 + slot; its
  // connection is returned.
  int Character(std::int16_t slot, const std::string& name) {
    const int c = Connection(ClientInWorld, slot, name);
    PlayerAt(slot).UUID = 100 + slot;
    PlayerAt(slot).InUse = -1;
    PlayerDirectory.at(100 + slot).Name.Assign(name);
    return c;
  }

  // The texts sent to the connection since the last look.
  std::vector<Line> Lines(int c) {
    std::vector<Line> out;
    for (const Out& o : Received(c)) {
      if (o.id != 41) continue;
      Line l{o.text, -1, o.bytes[5]};
      for (int code = 0; code <= 18; ++code) {
        const codec::Rgb rgb = codec::TextColorRgb(code);
        if (rgb.r == o.bytes[1] && rgb.g == o.bytes[2] && rgb.b == o.bytes[3]) {
          l.color = code;
          break;
        }
      }
      out.push_back(l);
    }
    return out;
  }
};
