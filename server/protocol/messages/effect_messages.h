// Outcomes and effects the server plays on the client: the event that answers
// a request, a named sound, an animation at a cell and a projectile's flight.
#pragma once

#include "protocol/message_fields.h"

// EventValue: 0 a step's answer, 1 and 2 attacks, 3 an item move or use's
// answer, 4 a resurrection falling due. No sender sets Xpos, Ypos or Data2.
class clsPktEvent final : public WireMessage {
 public:
  clsPktEvent() : WireMessage(33) {}
#define TM_FIELDS(F)           \
  F(1, 1, U8, EventValue)      \
  F(2, 1, U8, Xpos)            \
  F(3, 1, U8, Ypos)            \
  F(4, 1, U8, Result)          \
  F(5, 1, U8, Data1)           \
  F(6, 1, U8, Data2)
  TM_MESSAGE_FIELDS(TM_FIELDS)
#undef TM_FIELDS
};

class clsPktSound final : public WireMessage {
 public:
  clsPktSound() : WireMessage(34, LoadFrom::Byte1) {}
#define TM_FIELDS(F)          \
  F(1, 20, ZStr, Sound)       \
  F(21, 1, Flag8, Looping)
  TM_MESSAGE_FIELDS(TM_FIELDS)
#undef TM_FIELDS
};

class clsPktAnimation2 final : public WireMessage {
 public:
  clsPktAnimation2() : WireMessage(70) {}
#define TM_FIELDS(F)             \
  F(1, 2, I16, AnimationID)      \
  F(3, 2, I16, Xpos)             \
  F(5, 2, I16, Ypos)
  TM_MESSAGE_FIELDS(TM_FIELDS)
#undef TM_FIELDS
};

class clsPktProjectile final : public WireMessage {
 public:
  clsPktProjectile() : WireMessage(74) {}
#define TM_FIELDS(F)             \
  F(1, 2, I16, AnimationID)      \
  F(3, 2, I16, XposStart)        \
  F(5, 2, I16, YposStart)        \
  F(7, 2, I16, XposStop)         \
  F(9, 2, I16, YposStop)
  TM_MESSAGE_FIELDS(TM_FIELDS)
#undef TM_FIELDS
};

// The older animation message, kept for its layout; never sent.
class clsPktAnimation final : public WireMessage {
 public:
  clsPktAnimation() : WireMessage(35) {}
#define TM_FIELDS(F)           \
  F(1, 1, U8, ImageType)       \
  F(2, 4, Dec4, Xpos)          \
  F(6, 4, Dec4, Ypos)          \
  F(10, 20, ZStr, Sound)       \
  F(30, 1, U8, WaitCount)
  TM_MESSAGE_FIELDS(TM_FIELDS)
#undef TM_FIELDS
};
