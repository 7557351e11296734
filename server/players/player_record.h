// Player slots: one per online character and per live monster (a monster's
// slot has ConnectionIndex 30000). Only the fields the server core reads so
// far are here; the character record fills this in with its stored layout.
#pragma once

#include <cstdint>
#include <deque>

#include "base/fixed_text.h"

struct PlayerRecord {
  std::int16_t InUse = 0;
  std::int16_t ConnectionIndex = 30000;
  std::int16_t MonsterIndex = 0;
  std::int32_t UUID = 0;
  std::int16_t Xpos = 0;
  std::int16_t Ypos = 0;
  std::int16_t Zpos = 0;
  std::int32_t Life = 0;
  float Vitae = 1.0f;
  std::int16_t Equalized = 0;
  std::int16_t LivesUsed = 0;
  std::int16_t PK = 0;
  FixedText Name{20};
  std::int16_t Admin = 0;
  std::int16_t SuperAdmin = 0;
  std::int16_t ShadowConnection = 0;  // on a watched character: the watcher's connection, 0 none
};

// Slots 1..upper (slot 0 exists and is never used).
extern std::deque<PlayerRecord> Player;

// Fresh table of slots 0..upper.
void modPlayer_Init_Slots(int upper);
// Checked access: a slot out of range raises "Subscript out of range".
PlayerRecord& PlayerAt(int slot);
