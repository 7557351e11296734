// Where figures and items are and how to draw them. Figures are placed by
// column and row of the receiver's view window; Xpos 250, Ypos 250 means the
// figure Index has left the view.
#pragma once

#include "protocol/message_fields.h"

class clsPktPlayerLocation final : public WireMessage {
 public:
  clsPktPlayerLocation() : WireMessage(17) {}
#define TM_FIELDS(F)                \
  F(1, 1, U8, Xpos)                 \
  F(2, 1, U8, Ypos)                 \
  F(3, 1, U8, ImageType)            \
  F(4, 1, U8, Stealth)              \
  F(5, 20, FStr, Name)              \
  F(25, 1, U8, LifePercent)         \
  F(26, 1, U8, Tame)                \
  F(27, 1, U8, pType)               \
  F(28, 4, Dec4, Index)             \
  F(32, 4, Dec4, Level)             \
  F(36, 1, U8, Light)               \
  F(37, 4, Dec4, Image)             \
  F(41, 1, U8, Head)                \
  F(42, 1, U8, Arms)                \
  F(43, 1, U8, Chest)               \
  F(44, 1, U8, Legs)                \
  F(45, 1, U8, Weapon)              \
  F(46, 1, U8, Sheild)              \
  F(47, 1, U8, Wearing)             \
  F(48, 1, U8, StaminaPercent)      \
  F(49, 1, U8, ManaPercent)
  TM_MESSAGE_FIELDS(TM_FIELDS)
#undef TM_FIELDS
};

// spot says where the item is: 0 a map item changed or went away, 1 on the
// map at (Xpos, Ypos), 2 inventory slot Index, 3 that slot emptied, the
// equipment spots 4..29 and the code one above each for its emptying, 31 and
// 32 a slot of the open container filled and emptied.
class clsPktItemLocation final : public WireMessage {
 public:
  clsPktItemLocation() : WireMessage(19) {}
#define TM_FIELDS(F)                   \
  F(1, 2, I16, ItemID)                 \
  F(3, 1, U8, Quality)                 \
  F(4, 1, U8, SpellID)                 \
  F(5, 1, U8, Xpos)                    \
  F(6, 1, U8, Ypos)                    \
  F(7, 1, U8, spot)                    \
  F(8, 9, Dec9, Index)                 \
  F(17, 1, U8, MagicWeaponDamage)      \
  F(18, 1, U8, SkillBonusID)           \
  F(19, 2, I16, SkillBonusValue)       \
  F(21, 1, Flag8, NoDisplay)           \
  F(22, 9, Dec9, Quantity)
  TM_MESSAGE_FIELDS(TM_FIELDS)
#undef TM_FIELDS
};

// The short form for an untamed monster.
class clsPktMonsterLocation final : public WireMessage {
 public:
  clsPktMonsterLocation() : WireMessage(72) {}
#define TM_FIELDS(F)            \
  F(1, 1, U8, Xpos)             \
  F(2, 1, U8, Ypos)             \
  F(3, 2, I16, MonsterID)       \
  F(5, 2, I16, pIndex)          \
  F(7, 1, U8, Life)             \
  F(8, 1, U8, Stamina)          \
  F(9, 1, U8, Mana)             \
  F(10, 1, Flag8, Stealth)
  TM_MESSAGE_FIELDS(TM_FIELDS)
#undef TM_FIELDS
};
