// The wildlife store on the real server: under SIMRULES the monsters alive at
// a stop come back at their cells at the next start, and a player entering
// beside them sees them there.
#include <gtest/gtest.h>

#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "monsters/monster_record.h"
#include "monsters/monster_record_image.h"
#include "players/player_record.h"
#include "players/store/player_record_image.h"
#include "protocol/messages/location_messages.h"
#include "testkit/server_fixture.h"
#include "testkit/stored_players.h"
#include "testkit/world_entry.h"

namespace {

constexpr int kHeroX = 100, kHeroY = 100;
constexpr std::int16_t kHare = 1;  // the demo world's Meadow Hare
constexpr std::size_t kPair = 15535;
// No spawn pass runs meanwhile, so the store holds only the animals put in.
const std::string kSettings = "SIMRULES\r\nMONSTERSPAWNPROCESSSECONDS=3600";

struct Cell {
  int x, y;
  bool operator==(const Cell&) const = default;
};

// A stored hare standing at the cell.
std::string Hare(Cell c) {
  PlayerRecord p;
  p.InUse = -1;
  p.InWorld = -1;
  p.Name.Assign("Meadow Hare");
  p.MonsterNo = kHare;
  p.Life = p.MaxLife = 8;
  p.Stamina = p.MaxStamina = 40;
  p.Food = 100;
  p.Xpos = static_cast<std::int16_t>(c.x);
  p.Ypos = static_cast<std::int16_t>(c.y);
  MonsterRecord m;
  m.Active = -1;
  m.MonsterNo = kHare;
  m.HomeX = p.Xpos;
  m.HomeY = p.Ypos;
  std::vector<std::uint8_t> bytes = PlayerRecordImage(p);
  const std::vector<std::uint8_t> mi = MonsterRecordImage(m);
  bytes.insert(bytes.end(), mi.begin(), mi.end());
  return std::string(bytes.begin(), bytes.end());
}

// The cells of the stored pairs, in file order.
std::vector<Cell> Stored_Cells(const std::string& pairs) {
  std::vector<Cell> out;
  for (std::size_t at = 0; at + kPair <= pairs.size(); at += kPair) {
    PlayerRecord p;
    ReadPlayerRecordImage(std::span(reinterpret_cast<const std::uint8_t*>(pairs.data()) + at, kPlayerRecordSize), p);
    out.push_back({p.Xpos, p.Ypos});
  }
  return out;
}

class WildlifeStoreE2E : public ServerTest {};

TEST_F(WildlifeStoreE2E, AnimalsSavedAtAStopStandAtTheirCellsAfterTheNextStart) {
  StartServer(kSettings);
  {
    auto c = Logged_On(Port(), "127.0.0.1", "Alice", true);
    ASSERT_TRUE(c);
    ASSERT_TRUE(Create_Character(*c, "Hero")) << Output();
  }
  ASSERT_EQ(server.Signal(SIGTERM), 0);
  ASSERT_TRUE(Place_Stored_Players(server.Folder(), {{kHeroX, kHeroY}}));
  server.Folder().Write("simmonster.dat",
                        Hare({kHeroX + 3, kHeroY}) + Hare({kHeroX, kHeroY + 3}) + Hare({kHeroX - 3, kHeroY - 2}));

  // A run with the three animals, stopped: the save holds them where they went.
  StartServer(kSettings);
  ASSERT_EQ(server.Signal(SIGTERM), 0);
  const std::vector<Cell> cells = Stored_Cells(server.Folder().Read("simmonster.dat"));
  ASSERT_EQ(cells.size(), 3u) << Output();
  EXPECT_FALSE(server.Folder().Exists("simmonster.old"));

  StartServer(kSettings);
  auto c = Logged_On(Port(), "127.0.0.1", "Alice", false);
  ASSERT_TRUE(c);
  const std::vector<ProtocolClient::Incoming> seen = Enter_World_Messages(*c, "Hero");
  // The window the entry sends starts 7 columns and 6 rows before the hero;
  // the pairs come back in slots 100 up in file order.
  std::vector<Cell> where(3, Cell{-1, -1});
  for (const auto& in : seen) {
    if (in.id != 72) continue;
    const auto m = in.As<clsPktMonsterLocation>();
    const int i = m.pIndex() - 100;
    if (i >= 0 && i < 3 && m.MonsterID() == kHare) where[i] = {m.Xpos() + kHeroX - 7, m.Ypos() + kHeroY - 6};
  }
  // The server's clock runs on between its start and the entry, so a hare
  // may have taken a step or two by then; the stored hares stand three cells
  // apart, so that still tells a hare at its cell from one placed anew.
  for (std::size_t i = 0; i < cells.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_LE(std::abs(where[i].x - cells[i].x), 2) << Output();
    EXPECT_LE(std::abs(where[i].y - cells[i].y), 2) << Output();
  }
  ASSERT_EQ(server.Signal(SIGTERM), 0);
}

}  // namespace
