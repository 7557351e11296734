#include "accounts/store/client_record_image.h"

#include "base/byte_image.h"
#include "base/errors.h"

namespace {

struct Writer {
  ByteWriter out{kClientRecordSize};
  void operator()(const FixedText& t) { out.Fixed(t); }
  void operator()(std::int16_t v) { out.I16(v); }
  void operator()(std::int32_t v) { out.I32(v); }
  void operator()(std::uint8_t v) { out.U8(v); }
  void operator()(float v) { out.F32(v); }
  void operator()(double v) { out.F64(v); }
  void operator()(const std::array<std::uint8_t, 917>& r) { out.Raw(r); }
};

struct Reader {
  ByteReader in;
  void operator()(FixedText& t) { in.Fixed(t); }
  void operator()(std::int16_t& v) { v = in.I16(); }
  void operator()(std::int32_t& v) { v = in.I32(); }
  void operator()(std::uint8_t& v) { v = in.U8(); }
  void operator()(float& v) { v = in.F32(); }
  void operator()(double& v) { v = in.F64(); }
  void operator()(std::array<std::uint8_t, 917>& r) { in.Raw(r); }
};

// The one field list, in stored order, for writing and for reading.
template <class Io, class C>
void Fields(Io& io, C& c) {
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

}  // namespace

std::vector<std::uint8_t> ClientRecordImage(const ClientRecord& c) {
  Writer w;
  Fields(w, c);
  if (w.out.Size() != kClientRecordSize) RaiseError(ErrorKind::BadRecordLength);
  return w.out.Take();
}

void ReadClientRecordImage(std::span<const std::uint8_t> image, ClientRecord& c) {
  if (image.size() != kClientRecordSize) RaiseError(ErrorKind::BadRecordLength);
  ClientRecord read = c;
  Reader r{ByteReader(image)};
  Fields(r, read);
  c = read;
}
