/*
 * Names each stored member of ClientRecord to a RecordIo, in the order their offsets run within a
 * 1,504-byte client.dat record, from ClientName at 0 to Reserved at 587. The image functions pass
 * that fixed size along.
 */
#include "accounts/store/client_record_image.h"

// The order here is the stored layout: moving or adding a member shifts the offset of every member
// after it.
void Fields(RecordIo& io, ClientRecord& c) {
  io(c.ClientName);
  io(c.Password);
  io(c.Email);
  io(c.Enabled);
  io(c.Created);
  io(c.LastLogon);
  io(c.SpareDate);
  io(c.LogonMinutes);
  io(c.ClientState);
  io(c.PlayerIndex);
  io(c.Secret);
  io(c.PacketCount);
  io(c.SpareByte);
  io(c.NextPacketCheck);
  io(c.LastChat);
  io(c.RepeatCount);
  io(c.SpareLong);
  io(c.WritingPending);
  io(c.WritingTarget);
  io(c.WritingItem);
  io(c.RecordNumber);
  io(c.IpOk);
  io(c.CheckByteSeed);
  io(c.RecvCheckCount);
  io(c.SendCheckCount);
  io(c.CpuId);
  io(c.MacAddress);
  io(c.MacBanned);
  io(c.Perks);
  io(c.Mod);
  io(c.GlobalMuzzle);
  io(c.LockoutTime);
  io(c.Reserved);
}

std::vector<std::uint8_t> ClientRecordImage(const ClientRecord& c) { return RecordImage(c, kClientRecordSize); }

// In place: the connection-only members keep what they hold.
void ReadClientRecordImage(std::span<const std::uint8_t> image, ClientRecord& c) {
  ReadRecordImage(image, kClientRecordSize, c);
}
