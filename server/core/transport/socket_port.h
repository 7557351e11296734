// The socket operations the connection code uses, behind one seam: the
// platform's socket array by default, an in-memory stand-in in tests and in
// the receive fuzzer, so the transport can be driven byte by byte.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/sockets.h"

class SocketPort {
 public:
  virtual ~SocketPort() = default;
  virtual bool Accept(int slot, std::int32_t requestId) = 0;
  // Lets the request go; the farewell bytes, if any, are its last words.
  virtual void Reject(std::int32_t requestId, std::span<const std::uint8_t> farewell) = 0;
  // Queues the whole bytes or nothing (false).
  virtual bool Send(int slot, std::span<const std::uint8_t> bytes) = 0;
  virtual std::int32_t BytesWaiting(int slot) = 0;
  virtual int PeekByte(int slot) = 0;
  // Takes exactly into.size() bytes.
  virtual void Read(int slot, std::span<std::uint8_t> into) = 0;
  virtual void Close(int slot) = 0;
  // Raises the data arrival again for the input waiting (in a later turn of
  // the loop on the platform's sockets).
  virtual void ServeInput(int slot) = 0;
  virtual platform::SocketState State(int slot) = 0;
  virtual std::string RemoteHostIP(int slot) = 0;
};

// The sockets of the connection slots, named as the console named its array.
SocketPort& Winsock1();
// Installs a stand-in (not owned); nullptr goes back to the platform's sockets.
void SetSocketPort(SocketPort* port);
