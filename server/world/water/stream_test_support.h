// The level map of the stream tests: 40 x 40 cells at elevation 100.
#pragma once

#include "testkit/world_fixture.h"
#include "world/stores/nature_stores.h"
#include "world/world_maps.h"

class LevelStreamMap : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    Size(40);
    for (auto& e : Elevation_Map.Cells()) e = 100;
  }
  static int InUse() {
    int n = 0;
    for (const StreamRecord& s : Streams) n += s.InUse != 0;
    return n;
  }
};
