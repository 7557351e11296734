#include "core/transport/socket_port.h"

namespace {

class PlatformSockets final : public SocketPort {
 public:
  bool Accept(int slot, std::int32_t requestId) override { return platform::Accept(slot, requestId); }
  void Reject(std::int32_t requestId, std::span<const std::uint8_t> farewell) override {
    platform::Reject(requestId, farewell);
  }
  bool Send(int slot, std::span<const std::uint8_t> bytes) override { return platform::Send(slot, bytes); }
  std::int32_t BytesWaiting(int slot) override { return platform::BytesWaiting(slot); }
  int PeekByte(int slot) override { return platform::PeekByte(slot); }
  void Read(int slot, std::span<std::uint8_t> into) override { platform::Read(slot, into); }
  void Close(int slot) override { platform::Close(slot); }
  void ServeInput(int slot) override { platform::ServeInput(slot); }
  platform::SocketState State(int slot) override { return platform::State(slot); }
  std::string RemoteHostIP(int slot) override { return platform::RemoteHostIP(slot); }
};

PlatformSockets g_platform;
// Never null: SetSocketPort maps nullptr back to g_platform, so Winsock1 can always dereference
// it.
SocketPort* g_port = &g_platform;

}  // namespace

SocketPort& Winsock1() { return *g_port; }

void SetSocketPort(SocketPort* port) { g_port = port != nullptr ? port : &g_platform; }
