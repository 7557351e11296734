// The account record, which is also the record of a connection slot: while a
// user is logged on, the slot's record is the working copy of the account and
// goes back to client.dat whole. Fields are kept in their stored order; the
// stored image (1,504 bytes) is written and read by the account store.
#pragma once

#include <array>
#include <cstdint>

#include "base/checked_table.h"
#include "base/fixed_text.h"

// ClientState values: where a connection stands in its life.
inline constexpr std::int16_t ClientFree = 0;
inline constexpr std::int16_t ClientAwaitingVersion = 1;
inline constexpr std::int16_t ClientAwaitingInfo2 = 2;
inline constexpr std::int16_t ClientAwaitingLogon = 3;
inline constexpr std::int16_t ClientLoggedOn = 4;
inline constexpr std::int16_t ClientEnteringWorld = 5;
inline constexpr std::int16_t ClientInWorld = 6;

struct ClientRecord {
  FixedText ClientName{20};
  FixedText Password{20};
  FixedText Email{100};
  std::int16_t Enabled = 0;
  double Created = 0;
  double LastLogon = 0;
  double SpareDate = 0;
  std::int32_t LogonMinutes = 0;
  std::int16_t ClientState = 0;
  std::int16_t PlayerIndex = 0;
  std::int16_t Secret = 0;
  std::int32_t PacketCount = 0;
  std::uint8_t SpareByte = 0;
  float NextPacketCheck = 0;
  FixedText LastChat{300};
  std::int16_t RepeatCount = 0;
  std::int32_t SpareLong = 0;
  std::int16_t WritingPending = 0;
  std::int16_t WritingTarget = 0;
  std::int32_t WritingItem = 0;
  std::int32_t RecordNumber = 0;
  std::int16_t IpOk = 0;
  std::int16_t CheckByteSeed = 0;
  std::int16_t RecvCheckCount = 0;
  std::int16_t SendCheckCount = 0;
  FixedText CpuId{30};
  FixedText MacAddress{30};
  std::int16_t MacBanned = 0;
  std::int16_t Perks = 0;
  std::int16_t Mod = 0;
  std::int16_t GlobalMuzzle = 0;
  double LockoutTime = 0;
  std::array<std::uint8_t, 917> Reserved{};

  // Not stored. Which connection holds the slot: a new number at every accept,
  // so delayed work meant for an earlier connection can tell it is too late.
  std::uint32_t Serial = 0;
  // Not stored. Bad passwords given on this connection; at the limit it is closed.
  std::int16_t BadPasswords = 0;
  // Not stored. The item number that stood in WritingItem when the writing was
  // opened: the text goes onto that place only while it still holds that item.
  std::int16_t WritingItemID = 0;
  // Not stored. The use rule that opened the writing: its land test is asked
  // again when the text comes back.
  std::int16_t WritingUseID = 0;
};

inline constexpr int kMaxConnections = 100;  // slots 1..100; slot 0 is the listener

// Slots 0..100, one per socket.
extern CheckedTable<ClientRecord> Clients;
// Checked access: a slot out of range raises "Subscript out of range".
ClientRecord& ClientAt(int index);

// The slot's record back to zeros and blanks for a new connection: state 1,
// no character, blank name and last chat. The serial is kept.
void Client_Reset_For_Connection(int index);
// The slot's record back to zeros and blanks after a connection ended: state
// 0, no character, blank name. The serial is kept.
void Client_Reset_Free(int index);
// Gives the slot a serial no connection has had before.
void Client_New_Serial(int index);

// Fresh start: every slot zero, blank name, no character, state 0.
void Clients_Init();
