// Two characters fight on PK land of the real server: one strikes the other
// until he dies; both clients read the blows, the dying one his death and
// his resurrection, and the stores keep the counts. With the thrall rules on,
// the killer then claims his victim, and the bond outlives the server.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "base/byte_image.h"
#include "base/text.h"
#include "guilds/land_parcel_image.h"
#include "players/player_record.h"
#include "protocol/field_encoding.h"
#include "protocol/messages/effect_messages.h"
#include "protocol/messages/stats_messages.h"
#include "protocol/messages/text_messages.h"
#include "protocol/text_colors.h"
#include "testkit/server_fixture.h"
#include "testkit/stored_players.h"
#include "testkit/world_entry.h"

namespace {

constexpr int kParcelSide = 20;
constexpr std::size_t kPkModeAt = 74;  // of a parcel's 83 bytes
constexpr std::int16_t kUnarmedAttack = 2;  // the demo world's skill.ini
constexpr int kHeroX = 100, kHeroY = 100, kVictimX = 101;

// A text colour code as the client reads it: R + 256 G + 65536 B.
std::uint32_t Rgb(std::int32_t code) {
  const codec::Rgb c = codec::TextColorRgb(code);
  return c.r + 256u * c.g + 65536u * c.b;
}

class PkFightE2E : public ServerTest {
 protected:
  const std::vector<std::string> names = {"Brute", "Victim"};
  const std::vector<std::string> accounts = {"Alice", "Bob"};

  PlayerRecord Stored(std::size_t i) {
    PlayerRecord p;
    EXPECT_TRUE(Read_Stored_Player(server.Folder(), i, p));
    return p;
  }
  void Store(std::size_t i, const PlayerRecord& p) { EXPECT_TRUE(Write_Stored_Player(server.Folder(), i, p)); }
  // Makes the parcel under the cell PK land in the stored land map.
  void Make_Pk_Land(int x, int y) {
    std::string land = server.Folder().Read("landownermap.dat");
    const auto side = static_cast<std::size_t>(std::lround(std::sqrt(land.size() / kLandParcelSize)));
    ASSERT_EQ(side * side * kLandParcelSize, land.size());
    const std::size_t at = (static_cast<std::size_t>(x / kParcelSide) + static_cast<std::size_t>(y / kParcelSide) * side) *
                               kLandParcelSize +
                           kPkModeAt;
    land[at] = 1;
    land[at + 1] = 0;
    server.Folder().Write("landownermap.dat", land);
  }

  // What one client was sent, as far as read: its lines, the animations with
  // their cells, and the attack events.
  struct Seen {
    ProtocolClient& client;
    std::vector<std::string> lines;
    std::vector<clsPktAnimation2> animations;
    std::vector<clsPktEvent> events;
    std::vector<std::uint32_t> colors;  // of the lines, -1 for a line without one

    void Take(const ProtocolClient::Incoming& in) {
      if (in.id == 41) colors.push_back(in.color);
      if (in.id == 3) colors.push_back(static_cast<std::uint32_t>(-1));
      if (in.id == 41) lines.push_back(in.text);
      if (in.id == 3) lines.push_back(in.As<pktText>().Text());
      if (in.id == 70) animations.push_back(in.As<clsPktAnimation2>());
      if (in.id == 33) events.push_back(in.As<clsPktEvent>());
    }
    bool Holds(const std::string& text) const {
      for (const std::string& line : lines)
        if (line == text) return true;
      return false;
    }
    // The colour of the first line that reads text; -1 when none does.
    std::uint32_t Color_Of(const std::string& text) const {
      for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i] == text) return colors[i];
      return static_cast<std::uint32_t>(-1);
    }
    // Reads on until the line came; false when it never did.
    bool Reads(const std::string& text) {
      // The resurrection and the upkeep's notices take a few seconds.
      for (int windows = 0; windows < 3 && !Holds(text); ++windows) {
        while (auto in = client.Receive()) {
          Take(*in);
          if (Holds(text)) break;
        }
      }
      return Holds(text);
    }
    // Reads on until the attacker's answering event; its Result, -1 without one.
    int Answer() {
      while (auto in = client.Receive()) {
        Take(*in);
        if (in->id == 33 && events.back().EventValue() == 1) return events.back().Result();
      }
      return -1;
    }
    // The slot of the named character as its location message gave it; 0 when none came.
    int Slot_Of(const std::string& name) {
      return Read_Slot_Of(client, name, [this](const ProtocolClient::Incoming& in) { Take(in); });
    }
  };

  // Two characters made and stopped beside each other on PK land, the
  // brute's fist trained far past the victim's defence, and the server
  // started again on them; settings are lines for world.ini.
  void Ready_For_A_Fight(const std::string& settings = "") {
    StartServer(settings);
    ASSERT_TRUE(Create_Characters(Port(), accounts, names)) << Output();
    ASSERT_EQ(server.Signal(SIGTERM), 0);

    // Every blow lands, tripled.
    PlayerRecord brute = Stored(0);
    brute.Xpos = kHeroX;
    brute.Ypos = kHeroY;
    brute.Skill.at(kUnarmedAttack).Trained = -1;
    brute.Skill.at(kUnarmedAttack).Raised = 400;
    Store(0, brute);
    PlayerRecord victim = Stored(1);
    ASSERT_EQ(victim.Life, 40);
    victim.Life = victim.MaxLife = 100;  // more than one blow's worth
    victim.Xpos = kVictimX;
    victim.Ypos = kHeroY;
    Store(1, victim);
    Make_Pk_Land(kHeroX, kHeroY);
    ASSERT_TRUE(server.StartReady({"--yes"}, kPatience)) << server.Output();
  }

  // The brute's client strikes the victim (his slot target) until he dies;
  // blows receives the number that landed.
  void Strike_Dead(Seen& a, int target, int& blows) {
    blows = 0;
    int result = 0;
    // A bare-handed attack may come once a second; one sent sooner is answered
    // 0, and the server's clock is moved on by a second. The blows' damage is
    // drawn by the server, so the number they take is not fixed: the fight may
    // go on for half a minute of the server's time.
    for (int tries = 0; result != 2 && tries < 60; ++tries) {
      clsPktAttack attack;
      attack.pIndex(target);
      a.client.Send(attack);
      result = a.Answer();
      ASSERT_GE(result, 0) << "every attack request is answered";
      if (result == 0) AdvanceClock(1);
      if (result != 0) ++blows;
    }
    ASSERT_EQ(result, 2) << "the victim died within 60 tries";
  }
};

TEST_F(PkFightE2E, ACharacterStrikesAnotherDeadAndTheDeadOneComesBack) {
  ASSERT_NO_FATAL_FAILURE(Ready_For_A_Fight());
  const auto c = Enter_Characters(Port(), accounts, names);
  ASSERT_EQ(c.size(), 2u) << Output();
  Seen a{*c[0], {}, {}, {}, {}}, b{*c[1], {}, {}, {}, {}};
  const int target = a.Slot_Of("Victim");
  ASSERT_GT(target, 0) << "the brute sees the victim come in";

  int blows = 0;
  ASSERT_NO_FATAL_FAILURE(Strike_Dead(a, target, blows));
  EXPECT_GE(blows, 2);

  // The brute read each blow and saw it land on the victim's cell.
  int hits = 0;
  for (const std::string& line : a.lines) {
    if (line.rfind("You critically ", 0) == 0 && line.find(" Victim in the chest for ") != std::string::npos &&
        line.size() > 12 && line.compare(line.size() - 12, 12, " BASH damage") == 0) {
      ++hits;
    }
  }
  EXPECT_EQ(hits, blows);
  int fists = 0;
  for (const clsPktAnimation2& m : a.animations) {
    if (m.AnimationID() == 1 && m.Xpos() == kVictimX && m.Ypos() == kHeroY) ++fists;
  }
  EXPECT_EQ(fists, blows) << "animation 1 at the victim's cell for every blow";
  EXPECT_TRUE(a.Reads("Brute killed Victim."));

  const std::string killed = "You are killed by Brute. (If you don't resurrect, EXIT world then re-ENTER)";
  EXPECT_TRUE(b.Reads(killed));
  EXPECT_TRUE(b.Holds("You died at 101,100"));
  AdvanceClock(10);  // the upkeep's notices and the timed resurrection
  EXPECT_TRUE(b.Reads("You have been resurrected."));
  int struckBy = 0;
  for (const clsPktEvent& e : b.events) {
    if (e.EventValue() == 2) ++struckBy;
  }
  EXPECT_EQ(struckBy, blows) << "the victim's client hears of every blow";

  ASSERT_EQ(server.Signal(SIGTERM), 0);
  const PlayerRecord after = Stored(0);
  EXPECT_EQ(after.PlayerKills, 1);
  EXPECT_EQ(after.Kills, 1);
  const PlayerRecord dead = Stored(1);
  EXPECT_EQ(dead.Deaths, 1);
  EXPECT_EQ(dead.PKDeaths, 1);
  EXPECT_GT(dead.Life, 0) << "resurrected";
}

TEST_F(PkFightE2E, UnderThrallRulesTheKillerClaimsHisVictimAndTheBondIsSavedAtTheStop) {
  ASSERT_NO_FATAL_FAILURE(Ready_For_A_Fight("BITCH"));
  const auto c = Enter_Characters(Port(), accounts, names);
  ASSERT_EQ(c.size(), 2u) << Output();
  Seen a{*c[0], {}, {}, {}, {}}, b{*c[1], {}, {}, {}, {}};
  const int target = a.Slot_Of("Victim");
  ASSERT_GT(target, 0) << "the brute sees the victim come in";
  int blows = 0;
  ASSERT_NO_FATAL_FAILURE(Strike_Dead(a, target, blows));

  c[0]->SendText("/BITCHADD Victim");
  ASSERT_TRUE(a.Reads("VICTIM is now your bitch")) << Output();
  EXPECT_EQ(a.Color_Of("VICTIM is now your bitch"), Rgb(kTextPaleGreen));
  ASSERT_TRUE(b.Reads("You are now Brute's bitch!"));
  EXPECT_EQ(b.Color_Of("You are now Brute's bitch!"), Rgb(kTextLightRed));
  AdvanceClock(1);  // a command may follow another after a second
  c[0]->SendText("/BITCH");
  const std::string listed = "The following players are your bitch(es)(TotalXP/LastXP): Victim(0/0), ";
  EXPECT_TRUE(a.Reads(listed)) << testing::PrintToString(a.lines);
  EXPECT_EQ(a.Color_Of(listed), Rgb(kTextPaleGreen));

  // The stop's save writes the bond in slot 1 of ten.
  ASSERT_EQ(server.Signal(SIGTERM), 0);
  const std::string file = server.Folder().Read("bitch.dat");
  ASSERT_EQ(file.size(), 1194u);
  const std::vector<std::uint8_t> bytes(file.begin(), file.end());
  ByteReader in(bytes);
  EXPECT_EQ(in.I32(), 10);
  EXPECT_EQ(in.I16(), -1);
  EXPECT_EQ(in.I32(), Stored(1).UUID) << "the thrall";
  EXPECT_EQ(in.I32(), Stored(0).UUID) << "the owner";
  for (std::size_t at = 4 + 119; at < bytes.size(); ++at) ASSERT_EQ(bytes[at], 0) << "slots 2 to 10 free, at " << at;
}

}  // namespace
