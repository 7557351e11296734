// The administrators' commands on characters in a small world: Rook, a super
// administrator shown as "@@Rook", stands on connection 1 in slot 1 (UUID 1);
// the test puts other characters, stored characters and monsters in. Every
// connection used is an open socket, so a boot closes it as the server would.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "commands/super/super_test_support.h"
#include "core/settings/settings.h"
#include "moderation/jail.h"
#include "moderation/posts.h"
#include "monsters/monster_record.h"
#include "players/store/player_dat.h"
#include "players/store/player_directory.h"
#include "players/store/pending_characters.h"
#include "testkit/fake_sockets.h"

class ModerationTest : public SuperTest {
 protected:
  void SetUp() override {
    SuperTest::SetUp();
    sockets.Reset();
    sockets.Open(1, "10.1.0.1");
    Me().AdminMarks = 2;
    Know(1, "Rook", "Rookery");
    Monsters.Redim(20, false);
    post.Reset();
    JailRecord = JailPointRecord{};
    Pending_Characters_Init();
  }
  void TearDown() override {
    Monsters.Redim(0, false);
    post.Reset();
    JailRecord = JailPointRecord{};
    Pending_Characters_Init();
    SuperTest::TearDown();
  }

  // A character in the world on connection c, slot s (UUID s), of account
  // name + "acct", known to the directory.
  PlayerRecord& Player(std::int16_t c, std::int16_t s, const std::string& name, int x = 30, int y = 30) {
    sockets.Open(c, "10.1.0." + std::to_string(c));
    PlayerRecord& p = world.Character(c, s, x, y, 0, name);
    ClientAt(c).ClientName.Assign(name + "acct");
    p.ClientName.Assign(name + "acct");
    Know(s, name, name + "acct");
    return p;
  }
  // The directory entry of a character.
  static DirectoryEntry& Know(std::int32_t uuid, const std::string& name, const std::string& account) {
    DirectoryEntry& e = PlayerDirectory.at(uuid);
    e.InUse = -1;
    e.Name.Assign(name);
    e.ClientName.Assign(account);
    return e;
  }
  // A character stored in player.dat only, as record `record`.
  DirectoryEntry& Stored(std::int32_t uuid, const std::string& name, std::int64_t record,
                         const std::string& account = "Faracct") {
    PlayerRecord p;
    p.InUse = -1;
    p.UUID = uuid;
    p.Name.Assign(name);
    p.Level = 12;
    p.Vitae = 0.95f;
    p.Xpos = 11;
    p.Ypos = 12;
    p.Zpos = 1;
    PlayerDat file;
    while (file.Count() < record - 1) file.Write(file.Count() + 1, PlayerRecord{});
    file.Write(record, p);
    DirectoryEntry& e = Know(uuid, name, account);
    e.RecordNo = static_cast<std::int32_t>(record);
    e.IP.Assign("10.9.8.7");
    return e;
  }
  // A monster standing in slot s; tamed when tamer is not 0.
  PlayerRecord& Creature(std::int16_t s, const std::string& name, int x, int y, std::int32_t tamer = 0,
                         std::int32_t owner = 0, std::int16_t kind = 1) {
    PlayerRecord& p = world.Monster(s, kind, x, y, 0, name);
    p.TameOwnerIndex = tamer;
    p.OwnerUUID = owner;
    p.MonsterIndex = static_cast<std::int16_t>(s - 100);
    return p;
  }

  // What a command did: every text sent, with its connection, in order, and
  // the lines logged.
  struct Outcome {
    std::vector<std::pair<int, std::string>> texts;
    std::vector<std::string> log;
    std::vector<std::string> To(int c) const {
      std::vector<std::string> out;
      for (const auto& [to, text] : texts) {
        if (to == c) out.push_back(text);
      }
      return out;
    }
    bool Logs(const std::string& line) const { return std::find(log.begin(), log.end(), line) != log.end(); }
  };
  // Takes what was sent and logged since the last look.
  Outcome Take() {
    Outcome o;
    const std::vector<SentMessage>& sent = world.sent;
    for (std::size_t i = 0; i + 1 < sent.size(); ++i) {
      const SentMessage& m = sent[i];
      if (m.bytes.size() != 6 || m.bytes[0] != 41 || sent[i + 1].connection != m.connection) continue;
      o.texts.emplace_back(m.connection, std::string(sent[i + 1].bytes.begin(), sent[i + 1].bytes.end()));
      ++i;
    }
    o.log = world.LogLines();
    world.Clear();
    return o;
  }
  // The status messages connection c was sent since the last look.
  int Stats_To(std::int16_t c) {
    int n = 0;
    for (const auto& m : world.SentTo(c)) {
      if (!m.empty() && m[0] == 27) ++n;
    }
    return n;
  }
  template <class F>
  Outcome Do(F&& command) {
    world.Clear();
    command();
    return Take();
  }

  FakeSockets sockets;
};
