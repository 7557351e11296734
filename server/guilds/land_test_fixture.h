// A map of 200 cells (parcels 0..9 each way) with the settings' defaults, the
// gold coin defined, and characters put in by hand: each stands in the slot
// of its connection number with that number as UUID, known to the directory.
// What a connection was sent is read back as texts with their colour codes.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/connections/client_record.h"
#include "core/settings/settings.h"
#include "guilds/land_parcels.h"
#include "items/defs/item_defs.h"
#include "players/player_record.h"
#include "players/store/player_directory.h"
#include "protocol/field_encoding.h"
#include "testkit/small_world.h"

class LandTest : public ::testing::Test {
 protected:
  static constexpr std::int16_t kGold = 1;

  void SetUp() override {
    Settings_Apply_Defaults(Settings);
    GoldItemID = kGold;
    ItemDef& gold = world.Definition(kGold);
    gold.Name.Assign("Gold Coin");
    gold.Class = ItemClassMoney;
    gold.Value = 1;
  }
  // The grid keeps its shape for the next test, but none of this test's land.
  void TearDown() override {
    GoldItemID = 0;
    for (LandParcel& parcel : Land_Owner_Map.Cells()) parcel = LandParcel{};
  }

  // A character in the world on connection c (slot c, UUID c) at (x, y) of
  // the given level, of the account "ACCT" + c unless another is named.
  PlayerRecord& Walker(std::int16_t c, const std::string& name, int x, int y, std::int16_t level = 6,
                       const std::string& account = "") {
    PlayerRecord& p = world.Character(c, c, x, y, 0, name);
    p.Level = level;
    p.ClientName.Assign(account.empty() ? "ACCT" + std::to_string(c) : account);
    ClientAt(c).ClientName = p.ClientName;
    Known(c, name, p.ClientName.Trimmed());
    return p;
  }
  // A directory entry for a character who is not in the world.
  static DirectoryEntry& Known(std::int32_t uuid, const std::string& name, const std::string& account,
                               bool deleted = false) {
    DirectoryEntry& e = PlayerDirectory.at(uuid);
    e.InUse = -1;
    e.Name.Assign(name);
    e.ClientName.Assign(account);
    e.Deleted = deleted ? -1 : 0;
    return e;
  }
  static void Carry_Gold(PlayerRecord& p, std::int32_t amount) {
    p.Inventory[1].ItemID = kGold;
    p.Inventory[1].Quantity = amount;
  }
  static LandParcel& Parcel(int i, int j) { return Land_Owner_Map.at(i, j); }

  struct Text {
    std::string text;
    int color;
    bool operator==(const Text&) const = default;
  };
  // Every text sent to connection c since the last look, with its colour.
  std::vector<Text> Coloured(int c) {
    std::vector<Text> out;
    const auto& sent = world.sent;
    for (std::size_t k = 0; k < sent.size(); ++k) {
      const auto& m = sent[k];
      if (m.bytes.size() != 6 || m.bytes[0] != 41) continue;
      std::string text;
      if (m.bytes[4] != 0 && k + 1 < sent.size()) {
        text.assign(sent[k + 1].bytes.begin(), sent[k + 1].bytes.end());
        ++k;
      }
      if (m.connection != c) continue;
      int color = -1;
      for (int code = 0; code <= 18 && color < 0; ++code) {
        const codec::Rgb rgb = codec::TextColorRgb(code);
        if (rgb.r == m.bytes[1] && rgb.g == m.bytes[2] && rgb.b == m.bytes[3]) color = code;
      }
      out.push_back({text, color});
    }
    Forget(c);
    return out;
  }
  // The texts alone.
  std::vector<std::string> Said(int c) {
    std::vector<std::string> out;
    for (const Text& t : Coloured(c)) out.push_back(t.text);
    return out;
  }
  bool Logged(const std::string& part) const {
    for (const std::string& line : world.LogLines())
      if (line.find(part) != std::string::npos) return true;
    return false;
  }

  SmallWorld world{200};

 private:
  // Drops what connection c was sent, keeping the others' messages.
  void Forget(int c) {
    std::vector<SentMessage> kept;
    const auto& sent = world.sent;
    for (std::size_t k = 0; k < sent.size(); ++k) {
      const bool header = sent[k].bytes.size() == 6 && sent[k].bytes[0] == 41;
      const bool withBody = header && sent[k].bytes[4] != 0 && k + 1 < sent.size();
      if (sent[k].connection != c) {
        kept.push_back(sent[k]);
        if (withBody) kept.push_back(sent[++k]);
      } else if (withBody) {
        ++k;
      }
    }
    world.sent = kept;
  }
};
