// Characters in the world for the tests of the message stores: every store
// starts fresh with its initial free records, the game clock at a set
// moment, and what a connection was sent is read back with its colour code.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "commands/chat/chat_test_fixture.h"
#include "moderation/appeals.h"
#include "moderation/history.h"
#include "moderation/mail.h"
#include "moderation/posts.h"
#include "moderation/rules.h"
#include "players/store/player_directory.h"
#include "world/world_state.h"

class MessageStoreTest : public ChatFixture {
 protected:
  void SetUp() override {
    ChatFixture::SetUp();
    Mails.Reset();
    post.Reset();
    Rules.Reset();
    Appeals.Reset();
    hlog.Reset();
    WorldState = WorldStateRecord{};
    WorldState.WorldRunning = -1;
    WorldState.Year = 1;
    WorldState.Month = 3;
    WorldState.Day = 10;
    WorldState.Hour = 7;
    WorldState.Minute = 5;
  }
  void TearDown() override {
    Mails.Reset();
    post.Reset();
    Rules.Reset();
    Appeals.Reset();
    hlog.Reset();
    ChatFixture::TearDown();
  }

  // A character in the world in `slot` (UUID 100 + slot), known to the
  // directory; its connection is returned.
  int Player(std::int16_t slot, const std::string& name) {
    const int c = Character(slot, name);
    PlayerDirectory.at(100 + slot).InUse = -1;
    return c;
  }
  // A character only the directory knows (not in the world).
  static void Offline(std::int32_t uuid, const std::string& name, bool deleted = false) {
    DirectoryEntry& e = PlayerDirectory.at(uuid);
    e.InUse = -1;
    e.Deleted = deleted ? -1 : 0;
    e.Name.Assign(name);
  }
  // The texts alone, in order.
  std::vector<std::string> Said(int c) {
    std::vector<std::string> out;
    for (const Line& l : Lines(c)) out.push_back(l.text);
    return out;
  }
};
