// A character's numbers: the player's own statistics, the answer to a look,
// and the client's requests to look, to explain a statistic and to attack.
#pragma once

#include "protocol/message_fields.h"

// Vitae is the vitae factor times 100. Bytes 57..59 and 69 carry nothing.
class clsPktPlayerStats final : public WireMessage {
 public:
  clsPktPlayerStats() : WireMessage(27) {}
#define TM_FIELDS(F)             \
  F(1, 4, Dec4, Life)            \
  F(5, 4, Dec4, MaxLife)         \
  F(9, 4, Dec4, Stamina)         \
  F(13, 4, Dec4, MaxStamina)     \
  F(17, 9, Dec9, TotalExp)       \
  F(26, 9, Dec9, EarnedExp)      \
  F(35, 4, Dec4, Mana)           \
  F(39, 4, Dec4, MaxMana)        \
  F(43, 4, Dec4, Level)          \
  F(47, 9, Dec9, NextLevel)      \
  F(56, 1, U8, Vitae)            \
  F(60, 9, Dec9, VitaeExp)       \
  F(70, 1, U8, Poison)
  TM_MESSAGE_FIELDS(TM_FIELDS)
#undef TM_FIELDS
};

class clsPktPlayerStats2 final : public WireMessage {
 public:
  clsPktPlayerStats2() : WireMessage(43) {}
#define TM_FIELDS(F)          \
  F(1, 2, I16, Burden)        \
  F(3, 2, I16, MaxBurden)     \
  F(5, 2, I16, Food)          \
  F(7, 2, I16, MaxFood)       \
  F(9, 2, I16, Water)         \
  F(11, 2, I16, MaxWater)
  TM_MESSAGE_FIELDS(TM_FIELDS)
#undef TM_FIELDS
};

// The answer to a look. Byte 29 carries nothing.
class clsPktPlayerInfo2 final : public WireMessage {
 public:
  clsPktPlayerInfo2() : WireMessage(52) {}
#define TM_FIELDS(F)               \
  F(1, 20, FStr, Name)             \
  F(21, 2, I16, Level)             \
  F(23, 2, I16, Life)              \
  F(25, 2, I16, Stamina)           \
  F(27, 2, I16, Mana)              \
  F(30, 2, I16, MeleeAttack)       \
  F(32, 2, I16, MeleeDefense)      \
  F(34, 2, I16, MagicDefense)      \
  F(36, 2, I16, MagicAttack)       \
  F(38, 2, I16, MissleAttack)      \
  F(40, 2, I16, MissleDefense)     \
  F(42, 30, FStr, Guild)           \
  F(72, 2, I16, WeaponID)          \
  F(74, 2, I16, ArmorID)           \
  F(76, 2, I16, SheildID)          \
  F(78, 2, I16, HeadID)            \
  F(80, 2, I16, LegID)             \
  F(82, 1, U8, flgPk)              \
  F(83, 2, I16, Image)             \
  F(85, 20, FStr, Owner)
  TM_MESSAGE_FIELDS(TM_FIELDS)
#undef TM_FIELDS
};

// The older form of the look answer, kept for its layout; never sent.
class clsPktPlayerInfo final : public WireMessage {
 public:
  clsPktPlayerInfo() : WireMessage(45) {}
#define TM_FIELDS(F)              \
  F(1, 20, FStr, Name)            \
  F(21, 2, I16, Level)            \
  F(23, 1, U8, Life)              \
  F(24, 1, U8, Stamina)           \
  F(25, 1, U8, Mana)              \
  F(26, 1, U8, Image)             \
  F(27, 2, I16, Strength)         \
  F(29, 2, I16, Dexterity)        \
  F(31, 2, I16, Quickness)        \
  F(33, 2, I16, Intelligence)     \
  F(35, 2, I16, Wisdom)           \
  F(37, 1, U8, Poison)            \
  F(38, 1, U8, Vitae)
  TM_MESSAGE_FIELDS(TM_FIELDS)
#undef TM_FIELDS
};

// LookType 0 assesses the figure in Player slot Index; other types are ignored.
class clsPktLook final : public WireMessage {
 public:
  clsPktLook() : WireMessage(46) {}
#define TM_FIELDS(F)           \
  F(1, 1, U8, LookType)        \
  F(2, 9, Dec9, Index)
  TM_MESSAGE_FIELDS(TM_FIELDS)
#undef TM_FIELDS
};

// Stat: a skill number 0..50, or 100..107 for LIFE .. WISDOM.
class clsPktStatCheck final : public WireMessage {
 public:
  clsPktStatCheck() : WireMessage(47) {}
#define TM_FIELDS(F) F(1, 1, U8, Stat)
  TM_MESSAGE_FIELDS(TM_FIELDS)
#undef TM_FIELDS
};

class clsPktAttack final : public WireMessage {
 public:
  clsPktAttack() : WireMessage(30) {}
#define TM_FIELDS(F) F(1, 4, Dec4, pIndex)
  TM_MESSAGE_FIELDS(TM_FIELDS)
#undef TM_FIELDS
};
