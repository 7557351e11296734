// The animation table: which animation numbers the client knows, and their names.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct AnimationRecord {
  std::int16_t InUse = 0;
  std::string Name;  // upper case, blank-padded to 20
};

// Records 0..upper; a number no definition names stays free.
extern std::vector<AnimationRecord> Animations;

// Reads "animation.ini" into the table and writes "animation.dat".
void modAnimation_Init();

// Checked access: a number outside the table raises "Subscript out of range".
AnimationRecord& AnimationAt(int number);

// A number written as text gives that number; otherwise the first record in use
// of that name; 0 with a warning when there is none.
std::int16_t modAnimation_ID(const std::string& text);
