// The animation table: which animation numbers the client knows, their names
// (so settings and definitions can name an animation) and their frames, read
// from "animation.ini" and handed to the client as "animation.dat".
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct AnimationRecord {
  std::int16_t InUse = 0;
  std::string Name;                    // upper case, blank-padded to 20
  std::array<std::int16_t, 21> Frame{};      // entries 1..20
  std::array<std::int16_t, 21> FrameSize{};  // entries 1..20
  std::array<std::string, 21> Sound;   // entries 1..20, upper case, blank = none
  std::int16_t Rotational = 0;
  std::int16_t FireLine = 0;

  bool operator==(const AnimationRecord&) const = default;
};

// Records 0..upper; a number no definition names stays free.
extern std::vector<AnimationRecord> Animations;

// Reads "animation.ini" into a fresh table and, when the whole file was read,
// makes it the running one, sets the EXPLODE default and writes "animation.dat".
// False (with its error line) when the read failed; the running table stays.
bool modAnimation_Init();

// Checked access: a number outside the table raises "Subscript out of range".
AnimationRecord& AnimationAt(int number);

// A number written as text gives that number; otherwise the first record in use
// of that name; 0 with a warning when there is none.
std::int16_t modAnimation_ID(const std::string& text);
