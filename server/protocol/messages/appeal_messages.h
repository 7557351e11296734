// Appeals to the staff: the request for the list, one appeal (both ways) and
// the deletion of an appeal.
#pragma once

#include "protocol/message_fields.h"

class clsPktRequestAppeal final : public WireMessage {
 public:
  clsPktRequestAppeal() : WireMessage(55) {}
};

// aIndex below 1 from the client files a new appeal. The answer to a received
// appeal is the same object with aIndex, Owner and Admin rewritten, so bytes
// 59..60, which carry nothing, go back as the client sent them.
class clsPktAppeal final : public WireMessage {
 public:
  clsPktAppeal() : WireMessage(56) {}
#define TM_FIELDS(F)            \
  F(1, 30, ZStr, Topic)         \
  F(31, 1, U8, Priority)        \
  F(32, 1, U8, AppealType)      \
  F(33, 2, I16, Age)            \
  F(35, 1, U8, Status)          \
  F(36, 2, I16, aIndex)         \
  F(38, 20, ZStr, Owner)        \
  F(58, 1, U8, Admin)           \
  F(61, 500, ZStr, Text)
  TM_MESSAGE_FIELDS(TM_FIELDS)
#undef TM_FIELDS
};

class clsPktAppealDel final : public WireMessage {
 public:
  clsPktAppealDel() : WireMessage(57) {}
#define TM_FIELDS(F) F(1, 2, I16, aIndex)
  TM_MESSAGE_FIELDS(TM_FIELDS)
#undef TM_FIELDS
};
