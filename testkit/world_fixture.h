// Test fixture of the world's map side: a fresh data folder, log, settings
// with their defaults and a world sized by Size(), a clock and random draws
// set by the test.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testkit/fake_clock.h"
#include "testkit/scripted_random.h"
#include "testkit/temp_folder.h"

class WorldTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Settings for a map of side n as the start-up read gives them, then the layers and tables sized.
  void Size(int n, bool simRules = false);
  // Copies the demo world's content files (the tile tables among them) into the data folder.
  void UseDemoContent();

  // The lines logged since the test began, in order.
  std::vector<std::string> LogLines() const;
  // Everything logged since the test began.
  std::string Log() const;
  // True when a logged line contains text.
  bool Logged(const std::string& text) const;
  void ClearLog();

  TempFolder folder;
  FakeClock clock;
  ScriptedRandom random{0.5};
};
