// The tribunal's tests: the land tests' small world of 200 cells (parcels
// 0..9 each way) under TRIBUNALRULES, on a fake calendar (15 March 2011,
// noon), with no members, no ranking and ten free task slots.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/dates.h"
#include "guilds/land_test_fixture.h"
#include "modes/tribunal.h"
#include "modes/tribunal_tasks.h"
#include "testkit/fake_clock.h"

class TribunalTest : public LandTest {
 protected:
  void SetUp() override {
    LandTest::SetUp();
    Settings.TRIBUNALRULES = -1;
    TribunalMembers = {};
    PrestigeRanking = {};
    Tribunal_Tasks_Reset();
  }
  void TearDown() override {
    TribunalMembers = {};
    PrestigeRanking = {};
    Tribunal_Tasks_Reset();
    LandTest::TearDown();
  }

  // A stored character who may be chosen: in the world today, 31 minutes of
  // play in the last run, level 10.
  static DirectoryEntry& Candidate(std::int32_t uuid, const std::string& name, const std::string& account,
                                   std::int32_t exp, std::int32_t prestige = 0) {
    DirectoryEntry& e = Known(uuid, name, account);
    e.Level = 10;
    e.TotalExp = exp;
    e.Prestige = prestige;
    e.TribunalValue = 31;
    e.LastOnline = Today() + 0.5;
    return e;
  }
  static double Today() { return SerialFromDate(FakeClock::At(2011, 3, 15, 0, 0, 0)); }

  // The tasks in use.
  static int Live_Tasks() {
    int n = 0;
    for (const TribunalTask& t : TribunalTasks)
      if (t.InUse != 0) ++n;
    return n;
  }
  // An open PLOT claim of the parcel around (50, 50).
  static void Open_Plot_Claim() {
    TribunalTask& t = TribunalTasks.at(modTribunal_Add_Task());
    t.Kind = kTaskPlotClaim;
    t.X = t.Y = 50;
  }

  // The member places as a list.
  static std::vector<std::int32_t> Members() {
    return {TribunalMembers.at(1), TribunalMembers.at(2), TribunalMembers.at(3), TribunalMembers.at(4),
            TribunalMembers.at(5)};
  }

  FakeClock clock;
};
