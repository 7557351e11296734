// Expected view messages for the tests, built field by field with the codec,
// and a fixture holding the small world they are sent in.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "protocol/messages/location_messages.h"
#include "protocol/messages/map_messages.h"
#include "protocol/messages/text_messages.h"
#include "testkit/small_world.h"

namespace view_test {

using Bytes = std::vector<std::uint8_t>;

inline Bytes Start() {
  clsPktStartDisplay m;
  m.Monster(0);
  return m.GetData();
}

inline Bytes Stop(std::int16_t bigView = 0) {
  clsPktStopDisplay m;
  m.BigViewReq(bigView);
  return m.GetData();
}

inline Bytes StartLine(int step) {
  clsPktStartLineDisplay m;
  m.Direction(step);
  return m.GetData();
}

// How a figure is expected to look; the bars of SmallWorld's beings are full.
struct Look {
  int image = 0, imageType = 0, stealth = 0, tame = 0, pType = 0, light = 0;
  int life = 100, stamina = 100, mana = 100;
  std::array<int, 7> worn{};  // Head, Arms, Chest, Legs, Weapon, Sheild, Wearing
};

inline std::string Name20(const std::string& name) { return name + std::string(20 - name.size(), ' '); }

inline Bytes Figure(int index, const std::string& name, int column, int row, const Look& look = {}) {
  clsPktPlayerLocation m;
  m.Xpos(column);
  m.Ypos(row);
  m.ImageType(look.imageType);
  m.Stealth(look.stealth);
  m.Name(Name20(name));
  m.LifePercent(look.life);
  m.Tame(look.tame);
  m.pType(look.pType);
  m.Index(index);
  m.Level(0);
  m.Light(look.light);
  m.Image(look.image);
  m.Head(look.worn[0]);
  m.Arms(look.worn[1]);
  m.Chest(look.worn[2]);
  m.Legs(look.worn[3]);
  m.Weapon(look.worn[4]);
  m.Sheild(look.worn[5]);
  m.Wearing(look.worn[6]);
  m.StaminaPercent(look.stamina);
  m.ManaPercent(look.mana);
  return m.GetData();
}

inline Bytes MonsterFigure(int index, int monsterNo, int column, int row, bool hidden = false) {
  clsPktMonsterLocation m;
  m.Xpos(column);
  m.Ypos(row);
  m.MonsterID(monsterNo);
  m.pIndex(index);
  m.Life(100);
  m.Stamina(100);
  m.Mana(100);
  m.Stealth(hidden ? -1 : 0);
  return m.GetData();
}

// An item as SmallWorld lays it: quantity 1, no bonus, shown at quality 100.
inline Bytes ItemOnMap(int index, int itemID, int column, int row) {
  clsPktItemLocation m;
  m.ItemID(itemID);
  m.Quality(100);
  m.Xpos(column);
  m.Ypos(row);
  m.spot(1);
  m.Index(index);
  m.Quantity(1);
  return m.GetData();
}

inline Bytes Gone(int index) {
  clsPktPlayerLocation m;
  m.Xpos(250);
  m.Ypos(250);
  m.Index(index);
  return m.GetData();
}

}  // namespace view_test

class ViewTest : public ::testing::Test {
 public:
  explicit ViewTest(std::int16_t mapSize = 40) : world(mapSize) {}
  SmallWorld world;
};

namespace view_test {

// A text as the client reads it: what it says and the colour it is drawn in.
struct Said {
  std::string text;
  std::int32_t colour;  // the colour value the header carries
  bool operator==(const Said&) const = default;
};

inline Said Told(const std::string& text, int colourCode) {
  clsPktText header;
  header.Color(colourCode);
  return {text, header.Color()};
}

// The texts a connection was sent: each a header followed by its body.
inline std::vector<Said> TextsTo(const SmallWorld& world, std::int16_t connection) {
  std::vector<Said> said;
  const std::vector<Bytes> got = world.SentTo(connection);
  for (std::size_t i = 0; i + 1 < got.size(); ++i) {
    if (got[i].size() != 6 || got[i][0] != 41) continue;
    clsPktText header;
    header.SetData(got[i]);
    said.push_back({std::string(got[i + 1].begin(), got[i + 1].end()), header.Color()});
    ++i;
  }
  return said;
}

inline std::ostream& operator<<(std::ostream& out, const Said& s) { return out << '"' << s.text << "\" " << s.colour; }

}  // namespace view_test
