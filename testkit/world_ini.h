// Tests that read "world.ini": a temporary data folder for the file, with the
// log, the settings and what a read touches set to a fresh start.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "testkit/fake_clock.h"
#include "testkit/temp_folder.h"

class WorldIniTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes the file and reads it; reload 0 is the start-up read.
  bool Read(const std::string& text, std::int16_t reload);
  // A start-up read of the lines after a map size of 100 (a later MAPSIZE= line wins).
  bool Startup(const std::string& lines);
  // A reload of the lines after a map size of 100: a reload keeps the size it
  // was started with, but a file without the line is no world's settings.
  bool Reload(const std::string& lines) { return Read("MAPSIZE=100\n" + lines, -1); }
  // Everything logged so far, one line after another.
  std::string Log() const;

  TempFolder folder;
  FakeClock clock;
};
