// What a player does with items: moving, using, checking, container actions
// and writing, and the writing shown on the items of an opened container.
#pragma once

#include "protocol/message_fields.h"

// MoveType: 1 map item to a cell, 2 pick up, 3 drop or throw, 4 give, 50..69
// ready into equipment spot MoveType - 50, 150..169 take out of spot
// MoveType - 150. Bytes 1 and 2 carry nothing.
class clsPktMoveItem final : public WireMessage {
 public:
  clsPktMoveItem() : WireMessage(40) {}
#define TM_FIELDS(F)          \
  F(3, 2, I16, pIndex)        \
  F(5, 2, I16, Xpos)          \
  F(7, 2, I16, Ypos)          \
  F(9, 2, I16, Zpos)          \
  F(11, 1, U8, MoveType)      \
  F(12, 9, Dec9, iIndex)      \
  F(21, 9, Dec9, Qty)
  TM_MESSAGE_FIELDS(TM_FIELDS)
#undef TM_FIELDS
};

// UseType picks the kind of use and which of the other fields it reads.
class clsPktuseItem final : public WireMessage {
 public:
  clsPktuseItem() : WireMessage(42) {}
#define TM_FIELDS(F)          \
  F(1, 9, Dec9, iIndex)       \
  F(10, 1, U8, UseType)       \
  F(11, 9, Dec9, iIndex2)     \
  F(20, 2, I16, UseID)        \
  F(22, 2, I16, Xpos)         \
  F(24, 2, I16, Ypos)         \
  F(26, 2, I16, Data1)        \
  F(28, 2, I16, Data2)        \
  F(30, 2, I16, Data3)        \
  F(32, 2, I16, Data4)
  TM_MESSAGE_FIELDS(TM_FIELDS)
#undef TM_FIELDS
};

// Kept for its layout; never sent.
class clsPktItemStats final : public WireMessage {
 public:
  clsPktItemStats() : WireMessage(44) {}
#define TM_FIELDS(F)          \
  F(1, 9, Dec9, iIndex)       \
  F(10, 1, U8, Quality)
  TM_MESSAGE_FIELDS(TM_FIELDS)
#undef TM_FIELDS
};

// spot: inventory slot 1..50, or 100..110 for the readied and worn items.
class clsPktCheckItem final : public WireMessage {
 public:
  clsPktCheckItem() : WireMessage(71) {}
#define TM_FIELDS(F) F(1, 1, U8, spot)
  TM_MESSAGE_FIELDS(TM_FIELDS)
#undef TM_FIELDS
};

// Action: 1 and 2 take from a container on the map to the ground or the
// inventory, 3 and 4 open a carried or a map container, 5 and 6 as 1 and 2
// from a carried one.
class clsPktContainerAction final : public WireMessage {
 public:
  clsPktContainerAction() : WireMessage(64) {}
#define TM_FIELDS(F)            \
  F(1, 1, U8, Action)           \
  F(2, 1, U8, Index)            \
  F(3, 9, Dec9, Qty)            \
  F(12, 9, Dec9, MapiIndex)
  TM_MESSAGE_FIELDS(TM_FIELDS)
#undef TM_FIELDS
};

// Text is the writer's name, " ~~~ " and the writing: at most 225 characters.
class clsPktContainerText final : public WireMessage {
 public:
  clsPktContainerText() : WireMessage(66) {}
#define TM_FIELDS(F)                  \
  F(1, 2, I16, ContainerIndex)        \
  F(3, 225, ZStr, Text)
  TM_MESSAGE_FIELDS(TM_FIELDS)
#undef TM_FIELDS
};

class clsPktWrtingText final : public WireMessage {
 public:
  clsPktWrtingText() : WireMessage(54) {}
#define TM_FIELDS(F) F(1, 200, ZStr, Text)
  TM_MESSAGE_FIELDS(TM_FIELDS)
#undef TM_FIELDS
};
