/*
 * Checks logging, table growth, cleaning by age, start-up and the nearby listing. SetUp turns
 * LOGHISTORY on, Entries() counts the in-use entries, and Today() sets the world date that both
 * logging and cleaning read.
 */
#include "moderation/history.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/record_fields.h"
#include "commands/dispatcher/text_command.h"
#include "core/settings/settings.h"
#include "moderation/message_test_fixture.h"
#include "world/stores/world_state_image.h"

namespace {

class HistoryTest : public MessageStoreTest {
 protected:
  void SetUp() override {
    MessageStoreTest::SetUp();
    Settings.LOGHISTORY = -1;
  }
  static int Entries() {
    int n = 0;
    for (int i = 1; i <= hlog.Upper(); ++i) n += hlog.InUse(i) ? 1 : 0;
    return n;
  }
  static void Today(int year, int month, int day) {
    WorldState.Year = static_cast<std::int16_t>(year);
    WorldState.Month = static_cast<std::int16_t>(month);
    WorldState.Day = static_cast<std::int16_t>(day);
  }
};

TEST_F(HistoryTest, AnEntryKeepsItsPlaceAndTheWholeWorldStateOfItsMoment) {
  WorldState.Temp = 77;
  // Fields other than the date are set, so that the image comparison shows that the whole state is
  // stored.
  WorldState.PostDate = 45000.5;
  modHistory_Log("Hero killed Bob", 40, 41, 2);
  ASSERT_EQ(Entries(), 1);
  const HistoryEntry& e = hlog.at(1);
  EXPECT_EQ(e.Text.Trimmed(), "Hero killed Bob");
  EXPECT_EQ((std::vector<int>{e.X, e.Y, e.Z}), (std::vector<int>{40, 41, 2}));
  const std::vector<std::uint8_t> state = RecordImage(WorldState, kWorldStateRecordSize);
  EXPECT_EQ(std::vector<std::uint8_t>(e.Clock.begin(), e.Clock.end()), state);
  const HistoryClock c = History_Clock(e);
  // These are the starting date and time that MessageStoreTest gives the world.
  EXPECT_EQ((std::vector<int>{c.Year, c.Month, c.Day, c.Hour, c.Minute}), (std::vector<int>{1, 3, 10, 7, 5}));

  Settings.LOGHISTORY = 0;
  modHistory_Log("unseen", 1, 1, 0);
  EXPECT_EQ(Entries(), 1) << "nothing is written while LOGHISTORY is off";
}

TEST_F(HistoryTest, AFullTableGrowsByFiftyAndTheEntryLandsHalfAStepBelow) {
  for (int i = 1; i <= 100; ++i) modHistory_Log("deed", 1, 1, 0);
  // The first 100 entries fill slots 1 to 100. The 101st grows the table to 150 and lands in slot
  // 125, and the next one goes back to the free slot 101.
  modHistory_Log("the 101st", 1, 1, 0);
  EXPECT_EQ(hlog.Upper(), 150);
  EXPECT_EQ(hlog.at(125).Text.Trimmed(), "the 101st");
  modHistory_Log("the 102nd", 1, 1, 0);
  EXPECT_EQ(hlog.at(101).Text.Trimmed(), "the 102nd");
}

TEST_F(HistoryTest, CleaningRemovesEntriesMoreThanThirtyDaysOld) {
  struct Case {
    int year, month, day;  // of the entry; the clean runs on day 15 of month 4 of year 1 (or later, below)
    int cleanYear, cleanMonth, cleanDay;
    bool kept;
  };
  const Case cases[] = {
      {1, 3, 10, 1, 3, 30, true},    // 20 days
      {1, 3, 10, 1, 4, 15, false},   // 35 days
      {1, 3, 15, 1, 4, 15, true},    // exactly 30
      {1, 3, 14, 1, 4, 15, false},   // 31
      {95, 12, 20, 96, 1, 15, true},  // across a year past 91: 25 days
      {95, 12, 10, 96, 1, 15, false},
      {1, 4, 20, 1, 4, 15, true},    // a clock set back keeps everything
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.year) + "/" + std::to_string(k.month) + "/" + std::to_string(k.day));
    // Each case starts from an empty table, so exactly one entry is judged.
    hlog.Reset();
    Today(k.year, k.month, k.day);
    modHistory_Log("deed", 1, 1, 0);
    Today(k.cleanYear, k.cleanMonth, k.cleanDay);
    modHistory_Clean();
    EXPECT_EQ(Entries(), k.kept ? 1 : 0);
  }
  // Decoding dates across the year change must not raise.
  EXPECT_FALSE(Logged("Error_")) << Log();
}

TEST_F(HistoryTest, StartUpLoadsThenCleans) {
  // "old" is stamped with the starting date 1/3/10 and "recent" with 1/4/11. On 1/4/20 they are 40
  // and 9 days old, so only slot 1 is freed.
  modHistory_Log("old", 1, 1, 0);
  Today(1, 4, 11);
  modHistory_Log("recent", 1, 1, 0);
  // The table is saved and emptied, so that modHistory_Init really reloads it from history.dat.
  hlog.Save();  // the image the world save writes
  hlog.Reset();
  Today(1, 4, 20);
  modHistory_Init();
  EXPECT_EQ(hlog.InUse(1), false);
  EXPECT_EQ(hlog.at(2).Text.Trimmed(), "recent");
}

TEST_F(HistoryTest, AListingShowsTheEntriesWithinTenCellsOnAnyLevel) {
  const int hero = Player(1, "Hero");  // stands at (50, 50)
  WorldState.Hour = 23;
  WorldState.Minute = 0;
  modHistory_Log("east and north", 60, 40, 0);
  modHistory_Log("too far", 61, 50, 0);
  modHistory_Log("below", 50, 50, 3);
  modHistory_Log("too far south", 50, 39, 0);
  std::string text = "/HISTORY";
  // This goes through the text command dispatcher, to show that HISTORY reaches
  // modHistory_Display.
  modMisc_Text_Command(static_cast<std::int16_t>(hero), text);
  EXPECT_EQ(Lines(hero), (std::vector<Line>{{"Vdate: 10/3/1 Vtime: 23:0 => east and north at (60, 40, 0)", 12, 0},
                                            {"Vdate: 10/3/1 Vtime: 23:0 => below at (50, 50, 3)", 12, 0}}));
  // At x 200, every entry is beyond 10 cells.
  PlayerAt(1).Xpos = 200;
  modHistory_Display(static_cast<std::int16_t>(hero));
  EXPECT_EQ(Lines(hero), (std::vector<Line>{{"No history for this area", 6, 0}}));
}

}  // namespace
