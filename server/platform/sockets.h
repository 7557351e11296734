// The socket array of the server: socket 0 listens, sockets 1..100 carry one
// client each. Game code drives it with the operations below and hears from
// it through SocketEvents, always on the event loop and one event at a time.
//
// Connections are served in turns: a turn reads at most a few kilobytes from
// the system and raises at most one DataArrival, and a connection that has
// more comes back behind the events that are ready then. One client sending
// without pause so never holds up the others; the system's flow control holds
// it back meanwhile.
//
// Buffers are capped. Going over the input cap or the output cap ends the
// connection with an Error event (kSocketErrorInputFull / kSocketErrorOutputFull)
// and the socket is closed after that event. An overflow found inside Send is
// reported later, from the loop, so that game code that is sending never sees
// a clean-up run underneath it; until then the socket's state is Error.
// A socket index outside 0..100 raises Subscript out of range.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace platform {

inline constexpr int kSocketCount = 101;  // 0 listens; 1..100 are clients
inline constexpr int kListenSocket = 0;

enum class SocketState : int {
  Closed = 0,
  Listening = 2,
  Connected = 7,
  Closing = 8,  // the peer closed; the socket closes after the Close event
  Error = 9,    // a failure is being reported; the socket closes after the Error event
};

inline constexpr std::int16_t kSocketErrorInputFull = 30001;   // "Input buffer full"
inline constexpr std::int16_t kSocketErrorOutputFull = 30002;  // "Output buffer full"

inline constexpr std::size_t kDefaultInputCap = 64 * 1024;
inline constexpr std::size_t kDefaultOutputCap = 1024 * 1024;

// What the transport implements. Every call comes from the event loop; an
// exception escaping a handler is logged and goes no further.
class SocketEvents {
 public:
  virtual ~SocketEvents() = default;
  // A client waits on the listener (index is always 0). Accept or Reject it
  // during this call: a request still pending when the call returns is closed.
  virtual void ConnectionRequest(int index, std::int32_t requestId) = 0;
  // Bytes arrived; bytesTotal counts everything waiting, including bytes left
  // unread by earlier events. Bytes the handler leaves untouched are announced
  // again only when more arrive; when it takes part and leaves the rest, the
  // rest comes in a later turn. A peer's close comes after the bytes before it
  // have been announced as far as the handler takes them.
  virtual void DataArrival(int index, std::int32_t bytesTotal) = 0;
  // The peer closed the connection. State is Closing during the call.
  virtual void Close(int index) = 0;
  // The connection failed. State is Error during the call.
  virtual void Error(int index, std::int16_t number, const std::string& description) = 0;
};

// Where events go (not owned); nullptr drops them.
void SetSocketEvents(SocketEvents* events);

// Fresh start: every socket and pending request closed, default caps.
void Sockets_Init();
void SetSocketBufferCaps(std::size_t inputCap, std::size_t outputCap);

// Opens socket 0 on the port (0 picks a free one; see LocalPort). Raises a
// RuntimeError with the system's description when the port cannot be opened.
void Listen(std::uint16_t port, const std::string& bindAddress = "0.0.0.0");

// Takes a pending request on closed socket slot (1..100); false when the slot
// is not closed or the request is unknown.
bool Accept(int slot, std::int32_t requestId);
// Accepts the pending request and closes it at once; with a farewell, those
// bytes are written first (a short message the system takes at once) and the
// socket closes once the client has gone, or after two seconds. Farewells
// beyond the few that may wait at once are left out.
void Reject(std::int32_t requestId, std::span<const std::uint8_t> farewell = {});
// Announces the slot's waiting input again in a later turn (for input the
// handler held back and now wants).
void ServeInput(int slot);

// Queues the whole message for the slot's client, or nothing: false when the
// socket is not connected or the message would pass the output cap.
bool Send(int slot, std::span<const std::uint8_t> bytes);
// Pushes out waiting output of every socket as far as the system takes it now.
void FlushSocketOutput();

std::int32_t BytesWaiting(int slot);
// Output queued for the slot's client that the system has not taken yet.
std::size_t OutputWaiting(int slot);
// The next byte without taking it; -1 when nothing waits.
int PeekByte(int slot);
// Takes exactly n bytes; raises Input past end of file (taking nothing) when
// fewer are waiting.
std::vector<std::uint8_t> Read(int slot, std::size_t n);
void Read(int slot, std::span<std::uint8_t> into);
std::uint8_t ReadByte(int slot);

// Closes the socket; waiting input and any output the system cannot take at
// once are dropped. Closing socket 0 stops listening. No event is raised.
void Close(int slot);

SocketState State(int slot);
// Dotted address of the slot's client, kept after the close until the next accept.
std::string RemoteHostIP(int slot);
// The socket's own address; for the listener bound to every interface, the
// machine's first non-loopback IPv4 address.
std::string LocalIP(int slot);
std::uint16_t LocalPort(int slot);

}  // namespace platform
