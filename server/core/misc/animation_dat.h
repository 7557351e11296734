// "animation.dat", the animation table as the client reads it.
#pragma once

#include <cstdint>
#include <vector>

struct AnimationRecord;

constexpr std::size_t kAnimationRecordBytes = 1203;

// The 16-bit upper bound, then every record from 0 in its 1,203-byte form.
std::vector<std::uint8_t> AnimationDatImage(const std::vector<AnimationRecord>& table);
// Writes the running table to "animation.dat" in the program folder.
void modItemDef_Save_Animation();
