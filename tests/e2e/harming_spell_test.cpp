// One character of the demo world strikes another with a harming spell over
// loopback: a black mage with a wand and the runes of Fire Dart casts it at a
// character beside him, both read the blow's texts, and the target's stats
// show the life it took.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/text.h"
#include "players/player_record.h"
#include "protocol/messages/magic_messages.h"
#include "protocol/messages/stats_messages.h"
#include "protocol/messages/text_messages.h"
#include "testkit/server_fixture.h"
#include "testkit/stored_players.h"
#include "testkit/stored_world_edits.h"
#include "testkit/world_entry.h"

namespace {

constexpr int kSide = 501;  // the demo world's MAPSIZE 500, cells 0..500
constexpr int kCasterX = 100, kTargetX = 101, kY = 100;
constexpr std::int16_t kFireDart = 2;       // content/magic.ini: Black Magic, OTHER, LIFE -8, FIRE
constexpr int kBlackMagic = 18;             // content/skill.ini
constexpr std::int16_t kWandOfSparks = 48;  // content/item.ini
// Rune bag entries: item.ini's order of runes + 1. Fire Dart needs fire, air and earth.
constexpr int kFireRunes = 1, kEarthRunes = 4, kAirRunes = 5;
constexpr int kTargetLife = 100;

class HarmingSpellE2E : public ServerTest {
 protected:
  // What one client was sent, as far as read.
  struct Seen {
    ProtocolClient& client;
    std::vector<std::string> lines;
    std::optional<std::int64_t> life;  // from the last stats message

    void Take(const ProtocolClient::Incoming& in) {
      if (in.id == 41) lines.push_back(RTrimBlanks(in.text));
      if (in.id == 3) lines.push_back(RTrimBlanks(in.As<pktText>().Text()));
      if (in.id == 27) life = in.As<clsPktPlayerStats>().Life();
    }
    // The first line that starts so, or "" when none came.
    std::string Line_Starting(const std::string& start) const {
      for (const std::string& line : lines) {
        if (line.rfind(start, 0) == 0) return line;
      }
      return "";
    }
    // Reads on until a line is the text; false when it never came.
    bool Reads_Exactly(const std::string& text) {
      for (;;) {
        for (const std::string& line : lines) {
          if (line == text) return true;
        }
        auto in = client.Receive();
        if (!in) return false;
        Take(*in);
      }
    }
    // The slot of the named character as its location message gave it; 0 when none came.
    int Slot_Of(const std::string& name) {
      return Read_Slot_Of(client, name, [this](const ProtocolClient::Incoming& in) { Take(in); });
    }
  };
};

TEST_F(HarmingSpellE2E, AMageStrikesAnotherCharacterWithFireDart) {
  // No level protects a character from others, and none enters the world
  // under death protection.
  StartServer("PKPROTECTIONLEVEL=0\nDEATHPROTECTIONTIME=0");
  const std::vector<std::string> accounts = {"Alice", "Bob"};
  const std::vector<std::string> names = {"Warlock", "Victim"};
  ASSERT_TRUE(Create_Characters(Port(), accounts, names)) << Output();
  ASSERT_EQ(server.Signal(SIGTERM), 0);

  // A black mage who knows Fire Dart, rolls far above its range, holds its
  // runes and has his wand readied; both have chosen player killing.
  PlayerRecord mage;
  ASSERT_TRUE(Read_Stored_Player(server.Folder(), 0, mage));
  mage.Xpos = kCasterX;
  mage.Ypos = kY;
  mage.PK = -1;
  mage.Skill.at(kBlackMagic).Trained = -1;
  mage.Skill.at(kBlackMagic).Raised = 300;
  mage.KnownSpells.at(kFireDart) = 1;
  mage.RuneBag.at(kFireRunes) = 5;
  mage.RuneBag.at(kEarthRunes) = 5;
  mage.RuneBag.at(kAirRunes) = 5;
  mage.Weapon = ItemRecord{};
  mage.Weapon.ItemID = kWandOfSparks;
  mage.Weapon.Quantity = 1;
  mage.Mana = mage.MaxMana = 100;
  mage.Food = mage.Water = 250;  // a starving caster is refused without a word
  ASSERT_TRUE(Write_Stored_Player(server.Folder(), 0, mage));
  PlayerRecord victim;
  ASSERT_TRUE(Read_Stored_Player(server.Folder(), 1, victim));
  victim.Xpos = kTargetX;
  victim.Ypos = kY;
  victim.PK = -1;
  victim.Life = victim.MaxLife = kTargetLife;  // more than any one dart takes
  ASSERT_TRUE(Write_Stored_Player(server.Folder(), 1, victim));
  // Level, dry ground around both: nothing blocks the sight or wets the caster.
  Level_Stored_Ground(server.Folder(), kSide, kCasterX, kY, kCasterX - 1, kY - 1, kTargetX + 1, kY + 1);
  ASSERT_TRUE(server.StartReady({"--yes"}, kPatience)) << server.Output();

  const auto c = Enter_Characters(Port(), accounts, names);
  ASSERT_EQ(c.size(), 2u) << Output();
  Seen a{*c[0], {}, {}}, b{*c[1], {}, {}};
  const int target = a.Slot_Of("Victim");
  ASSERT_GT(target, 0) << "the mage sees the victim come in";

  // A cast far above the spell's range still fizzles one time in a hundred;
  // the next may come once the cast time (3 s) has passed.
  const std::string prefix = "You cast Fire Dart on Victim's chest for ";
  std::string struck;
  for (int tries = 0; tries < 5 && struck.empty(); ++tries) {
    clsPktCast cast;
    cast.SpellID(kFireDart);
    cast.pIndex(static_cast<std::int16_t>(target));
    c[0]->Send(cast);
    a.lines.clear();
    std::string fizzled;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (struck.empty() && fizzled.empty()) {
      auto in = c[0]->Receive();
      ASSERT_TRUE(in && std::chrono::steady_clock::now() < deadline)
          << "the cast neither struck nor fizzled: " << testing::PrintToString(a.lines) << "\n" << Output();
      a.Take(*in);
      struck = a.Line_Starting(prefix);
      fizzled = a.Line_Starting("Your spell fizzled.");
    }
    if (struck.empty()) AdvanceClock(3);
  }
  ASSERT_FALSE(struck.empty()) << "five casts all fizzled";

  // "... for N FIRE damage": the same N for both, and N off the victim's life.
  const std::string suffix = " FIRE damage";
  ASSERT_GT(struck.size(), prefix.size() + suffix.size());
  ASSERT_EQ(struck.substr(struck.size() - suffix.size()), suffix) << struck;
  const std::string number = struck.substr(prefix.size(), struck.size() - prefix.size() - suffix.size());
  const int damage = std::stoi(number);
  EXPECT_GE(damage, 1);
  EXPECT_LE(damage, 13) << "8 spread by 4, times the wand's 1.1";
  EXPECT_TRUE(b.Reads_Exactly("Warlock cast Fire Dart on your chest for " + number + suffix)) << Output();
  // The victim's stats follow the blow.
  while (b.life != kTargetLife - damage) {
    auto in = c[1]->Receive();
    if (!in) break;
    b.Take(*in);
  }
  EXPECT_EQ(b.life, kTargetLife - damage);

  ASSERT_EQ(server.Signal(SIGTERM), 0);
  PlayerRecord after;
  ASSERT_TRUE(Read_Stored_Player(server.Folder(), 1, after));
  EXPECT_EQ(after.Life, kTargetLife - damage) << "the save keeps the wound";
}

}  // namespace
