// Casting, testing rune combinations, spell definitions, the rune bag,
// dropping a rune and forgetting a spell.
//
// The runes of a cast or a test are rune kinds (one byte); those of a spell
// definition are item definitions (two bytes).
#pragma once

#include <cstdint>

#include "protocol/message_fields.h"

class clsPktCast final : public WireMessage {
 public:
  clsPktCast() : WireMessage(58) {}
#define TM_FIELDS(F)               \
  F(1, 2, I16, SpellID)            \
  F(3, 1, U8, Rune1)               \
  F(4, 1, U8, Rune2)               \
  F(5, 1, U8, Rune3)               \
  F(6, 1, U8, Rune4)               \
  F(7, 1, U8, Rune5)               \
  F(8, 2, I16, pIndex)             \
  F(10, 9, Dec9, MapiIndex)        \
  F(19, 1, U8, CarryiIndex)        \
  F(20, 2, I16, Xpos)              \
  F(22, 2, I16, Ypos)              \
  F(24, 2, I16, Zpos)
  TM_MESSAGE_FIELDS(TM_FIELDS)
#undef TM_FIELDS
};

class clsPktSpellTest final : public WireMessage {
 public:
  clsPktSpellTest() : WireMessage(60) {}
#define TM_FIELDS(F)         \
  F(1, 1, U8, Rune1)         \
  F(2, 1, U8, Rune2)         \
  F(3, 1, U8, Rune3)         \
  F(4, 1, U8, Rune4)         \
  F(5, 1, U8, Rune5)
  TM_MESSAGE_FIELDS(TM_FIELDS)
#undef TM_FIELDS
};

// Bytes 3..7 carry nothing.
class clsPktSpellDef final : public WireMessage {
 public:
  clsPktSpellDef() : WireMessage(61) {}
#define TM_FIELDS(F)                 \
  F(1, 2, I16, SpellID)              \
  F(8, 2, I16, ManaCost)             \
  F(10, 1, U8, Target)               \
  F(11, 1, U8, Range)                \
  F(12, 1, U8, LOS)                  \
  F(13, 30, ZStr, Name)              \
  F(43, 100, ZStr, Description)      \
  F(143, 1, U8, Found)               \
  F(144, 2, I16, Rune1)              \
  F(146, 2, I16, Rune2)              \
  F(148, 2, I16, Rune3)              \
  F(150, 2, I16, Rune4)              \
  F(152, 2, I16, Rune5)
  TM_MESSAGE_FIELDS(TM_FIELDS)
#undef TM_FIELDS
};

// Position k (1..100) holds the count of rune kind k. Position 0 is the ID
// byte, which GetData rewrites; any other position raises Subscript out of range.
class clsPktRuneBag final : public WireMessage {
 public:
  clsPktRuneBag() : WireMessage(62) {}
  void SetRuneData(std::int64_t value, std::int64_t position);
  std::uint8_t GetRuneData(std::int64_t position) const;

#define TM_FIELDS(F) F(1, 100, Block, RuneData)
  TM_MESSAGE_FIELDS(TM_FIELDS)
#undef TM_FIELDS
};

// Dest 0 drops the rune where the player stands; any other value makes it an
// inventory item.
class clsPktDropRune final : public WireMessage {
 public:
  clsPktDropRune() : WireMessage(63) {}
#define TM_FIELDS(F)         \
  F(1, 1, U8, RuneID)        \
  F(2, 1, U8, Dest)
  TM_MESSAGE_FIELDS(TM_FIELDS)
#undef TM_FIELDS
};

class clsPktSpellDelete final : public WireMessage {
 public:
  clsPktSpellDelete() : WireMessage(69) {}
#define TM_FIELDS(F) F(1, 2, I16, SpellID)
  TM_MESSAGE_FIELDS(TM_FIELDS)
#undef TM_FIELDS
};
