// Messages of a connection's life before and around play: the version
// handshake and machine report, the check-byte seed, the account logon, the
// character list, creation, deletion, entering and leaving, the client's fog
// and clock report and the count of connected clients.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "protocol/message_fields.h"

// The protocol version this server speaks: the text of the client's first
// message, also shown in the console's title.
inline constexpr std::string_view kProtocolVersionText = "1.15";

// The client's first message. The object holds the one image this server
// accepts; it is never loaded, only compared.
class pktVersion final : public WireMessage {
 public:
  pktVersion();
  std::string Version() const { return std::string(kProtocolVersionText); }
  // -1 when the 42 bytes equal the image (the ID byte included), else 0.
  std::int16_t IsEqual(std::span<const std::uint8_t> bytes) const;

#define TM_FIELDS(F) F(1, 41, Block, Image)
  TM_MESSAGE_FIELDS(TM_FIELDS)
#undef TM_FIELDS

 private:
  using WireMessage::SetData;
  void Decode() override;
};

class clsPktRandomByte final : public WireMessage {
 public:
  clsPktRandomByte() : WireMessage(73) {}
#define TM_FIELDS(F) F(1, 2, I16, Randomizer)
  TM_MESSAGE_FIELDS(TM_FIELDS)
#undef TM_FIELDS
};

// The client's machine report. Each text travels as two byte strings whose
// XOR gives its codes, so the client can pick any mask.
class clsPktInfo2 final : public WireMessage {
 public:
  clsPktInfo2();
  std::string Data1() const;
  void Data1(std::string_view text);
  std::string Data2() const;
  void Data2(std::string_view text);

#define TM_FIELDS(F)              \
  F(1, 30, Block, Data1Masked)    \
  F(31, 30, Block, Data1Mask)     \
  F(61, 30, Block, Data2Masked)   \
  F(91, 30, Block, Data2Mask)
  TM_MESSAGE_FIELDS(TM_FIELDS)
#undef TM_FIELDS

 private:
  void Encode() override;
  void Decode() override;
  std::string data1_;
  std::string data2_;
};

class clsPktInfo3 final : public WireMessage {
 public:
  clsPktInfo3() : WireMessage(91) {}
#define TM_FIELDS(F)     \
  F(1, 1, U8, Data1)     \
  F(2, 1, U8, Data2)
  TM_MESSAGE_FIELDS(TM_FIELDS)
#undef TM_FIELDS
};

class pktLogon final : public WireMessage {
 public:
  pktLogon();
  std::string UserName() const;
  void UserName(std::string_view text);
  std::string PassWord() const;
  void PassWord(std::string_view text);
  std::string Email() const;
  void Email(std::string_view text);

#define TM_FIELDS(F)               \
  F(1, 20, SStr, UserName)         \
  F(21, 20, SStr, PassWord)        \
  F(41, 1, Flag8, NewUser)         \
  F(42, 100, SStr, Email)
  TM_MESSAGE_FIELDS(TM_FIELDS)
#undef TM_FIELDS

 private:
  void Encode() override;
  void Decode() override;
  std::string user_name_;
  std::string pass_word_;
  std::string email_;
};

class clsPktReqPlayerList final : public WireMessage {
 public:
  clsPktReqPlayerList() : WireMessage(6) {}
};

// The names of an account's five character slots.
class clsPktPlayerList final : public WireMessage {
 public:
  static constexpr int kSlots = 5;
  clsPktPlayerList();
  // Both ignore an index outside 0..4 (GetName then gives an empty text).
  void SetName(std::string_view name, std::int64_t index);
  std::string GetName(std::int64_t index) const;

#define TM_FIELDS(F) F(1, 100, Block, Names)
  TM_MESSAGE_FIELDS(TM_FIELDS)
#undef TM_FIELDS

 private:
  void Encode() override;
  void Decode() override;
  std::array<std::string, kSlots> names_;
};

class clsPktLogout final : public WireMessage {
 public:
  clsPktLogout() : WireMessage(8) {}
};

class clsPktDelete final : public WireMessage {
 public:
  clsPktDelete();
  std::string Name() const;
  void Name(std::string_view text);
#define TM_FIELDS(F) F(1, 20, SStr, Name)
  TM_MESSAGE_FIELDS(TM_FIELDS)
#undef TM_FIELDS

 private:
  void Encode() override;
  void Decode() override;
  std::string name_;
};

// A new character. Skill slots run 0..SkillCount (21 slots); readers stop at
// the first slot holding 0.
class pktCreate final : public WireMessage {
 public:
  static constexpr std::int16_t SkillCount() { return 20; }
  pktCreate() : WireMessage(5) {}

  // A slot outside 0..SkillCount raises Subscript out of range.
  void SetSkill(std::int64_t slot, std::int64_t skill_id);
  std::uint8_t GetSkill(std::int64_t slot) const;
  void SetSpecialized(std::int64_t slot);  // nothing clears it: the client only ever sets it
  std::uint8_t GetSpecialized(std::int64_t slot) const;

  // Bytes 23..25 carry nothing the server reads.
#define TM_FIELDS(F)                  \
  F(1, 20, ZStr, Name)                \
  F(21, 1, U8, Life)                  \
  F(22, 1, U8, Stamina)               \
  F(26, 1, U8, Mana)                  \
  F(27, 1, U8, Strength)              \
  F(28, 1, U8, Dexterity)             \
  F(29, 1, U8, Quickness)             \
  F(30, 1, U8, Intelligence)          \
  F(31, 1, U8, Wisdom)                \
  F(32, 21, Block, Skill)             \
  F(53, 2, I16, PlayerImage)          \
  F(55, 21, Block, Specialized)       \
  F(76, 1, U8, Head)                  \
  F(77, 1, U8, Arms)                  \
  F(78, 1, U8, Chest)                 \
  F(79, 1, U8, Legs)
  TM_MESSAGE_FIELDS(TM_FIELDS)
#undef TM_FIELDS
};

class clsPktCreateDef final : public WireMessage {
 public:
  clsPktCreateDef() : WireMessage(65) {}
#define TM_FIELDS(F)             \
  F(1, 2, I16, SkillPoints)      \
  F(3, 2, I16, AttribPoints)
  TM_MESSAGE_FIELDS(TM_FIELDS)
#undef TM_FIELDS
};

class clsPktEnter final : public WireMessage {
 public:
  clsPktEnter();
  std::string Name() const;
  void Name(std::string_view text);
#define TM_FIELDS(F) F(1, 20, SStr, Name)
  TM_MESSAGE_FIELDS(TM_FIELDS)
#undef TM_FIELDS

 private:
  void Encode() override;
  void Decode() override;
  std::string name_;
};

class clsPktEnterFinal final : public WireMessage {
 public:
  clsPktEnterFinal() : WireMessage(12) {}
};

class clsPktExitWorld final : public WireMessage {
 public:
  clsPktExitWorld() : WireMessage(13) {}
};

class clsPktSelfDestruct final : public WireMessage {
 public:
  clsPktSelfDestruct() : WireMessage(48) {}
};

class clsPktReqClientList final : public WireMessage {
 public:
  clsPktReqClientList() : WireMessage(28) {}
};

// The server fills Name with the count of connected clients as decimal text.
class clsPktClientList final : public WireMessage {
 public:
  clsPktClientList() : WireMessage(29) {}
#define TM_FIELDS(F)            \
  F(1, 20, ZStr, Name)          \
  F(21, 1, Flag8, ClearList)
  TM_MESSAGE_FIELDS(TM_FIELDS)
#undef TM_FIELDS
};
