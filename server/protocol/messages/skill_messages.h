// A character's skills and attributes, the skill lists for creation and
// training, and the client's requests to raise, train and untrain.
//
// The server-to-client types here and the one-field requests load from byte 1
// on and leave byte 0 alone.
#pragma once

#include "protocol/message_fields.h"

// One trained skill. Name is written zero-filled but read back whole, zero
// bytes included, as the client expects of these lists.
class clsPktSkill final : public WireMessage {
 public:
  clsPktSkill() : WireMessage(36, LoadFrom::Byte1) {}
#define TM_FIELDS(F)               \
  F(1, 20, ZStrFull, Name)         \
  F(21, 1, U8, SkillID)            \
  F(22, 1, Flag8, ClearList)       \
  F(23, 2, I16, Value)             \
  F(25, 1, U8, SkillPoints)        \
  F(26, 1, U8, Strength)           \
  F(27, 1, U8, Dexterity)          \
  F(28, 1, U8, Quickness)          \
  F(29, 1, U8, Intel)              \
  F(30, 1, U8, Wisdom)             \
  F(31, 1, U8, Divisor)            \
  F(32, 1, U8, Status)             \
  F(33, 1, U8, Spec)
  TM_MESSAGE_FIELDS(TM_FIELDS)
#undef TM_FIELDS
};

// A skill that can be chosen or trained: the layout of clsPktSkill with its
// description. The list senders reuse one object, so fields a message does
// not set carry the previous message's values.
class clsPktSkillDef final : public WireMessage {
 public:
  clsPktSkillDef() : WireMessage(67, LoadFrom::Byte1) {}
#define TM_FIELDS(F)               \
  F(1, 20, ZStrFull, Name)         \
  F(21, 1, U8, SkillID)            \
  F(22, 1, Flag8, ClearList)       \
  F(23, 2, I16, Value)             \
  F(25, 1, U8, SkillPoints)        \
  F(26, 1, U8, Strength)           \
  F(27, 1, U8, Dexterity)          \
  F(28, 1, U8, Quickness)          \
  F(29, 1, U8, Intel)              \
  F(30, 1, U8, Wisdom)             \
  F(31, 1, U8, Divisor)            \
  F(32, 1, U8, Status)             \
  F(33, 1, U8, Spec)               \
  F(34, 100, ZStrFull, Desc)
  TM_MESSAGE_FIELDS(TM_FIELDS)
#undef TM_FIELDS
};

class clsPktAttrib final : public WireMessage {
 public:
  clsPktAttrib() : WireMessage(37, LoadFrom::Byte1) {}
#define TM_FIELDS(F)             \
  F(1, 2, I16, Strength)         \
  F(3, 2, I16, Dexterity)        \
  F(5, 2, I16, Quickness)        \
  F(7, 2, I16, Intelligence)     \
  F(9, 2, I16, Wisdom)
  TM_MESSAGE_FIELDS(TM_FIELDS)
#undef TM_FIELDS
};

class clsPktReqSkillList final : public WireMessage {
 public:
  clsPktReqSkillList() : WireMessage(38) {}
};

class clsPktReqSkillDef final : public WireMessage {
 public:
  clsPktReqSkillDef() : WireMessage(68) {}
};

// attrib counts from 0: LIFE, STAMINA, MANA, STRENGTH, DEXTERITY, QUICKNESS,
// INTELLIGENCE, WISDOM.
class clsPktRaiseAttribute final : public WireMessage {
 public:
  clsPktRaiseAttribute() : WireMessage(31, LoadFrom::Byte1) {}
#define TM_FIELDS(F) F(1, 1, U8, attrib)
  TM_MESSAGE_FIELDS(TM_FIELDS)
#undef TM_FIELDS
};

class clsPktRaiseSkill final : public WireMessage {
 public:
  clsPktRaiseSkill() : WireMessage(32, LoadFrom::Byte1) {}
#define TM_FIELDS(F) F(1, 1, U8, skill)
  TM_MESSAGE_FIELDS(TM_FIELDS)
#undef TM_FIELDS
};

class clsPktTrainSkill final : public WireMessage {
 public:
  clsPktTrainSkill() : WireMessage(39, LoadFrom::Byte1) {}
#define TM_FIELDS(F) F(1, 1, U8, SkillID)
  TM_MESSAGE_FIELDS(TM_FIELDS)
#undef TM_FIELDS
};

class clsPktUnTrainSkill final : public WireMessage {
 public:
  clsPktUnTrainSkill() : WireMessage(53, LoadFrom::Byte1) {}
#define TM_FIELDS(F) F(1, 1, U8, SkillID)
  TM_MESSAGE_FIELDS(TM_FIELDS)
#undef TM_FIELDS
};
