// A client that speaks the server's protocol over TCP: the version handshake,
// the check-byte seed, framed messages and variable texts in both directions.
// Whole-server tests and the benchmark drive the real server with it.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "testkit/client_framing.h"

class WireMessage;

class ProtocolClient {
 public:
  // One message from the server, its trailer checked.
  struct Incoming {
    std::uint8_t id = 0;
    std::vector<std::uint8_t> bytes;  // the message, ID first (for a text: its header)
    std::string text;                 // a text's body
    std::uint8_t channel = 0;
    std::uint32_t color = 0;  // R + 256 * G + 65536 * B

    // The message loaded into its class, for reading its fields.
    template <class Message>
    Message As() const {
      Message m;
      m.SetData(bytes);
      return m;
    }
  };

  explicit ProtocolClient(std::chrono::milliseconds patience = std::chrono::seconds(5));
  ~ProtocolClient();
  ProtocolClient(const ProtocolClient&) = delete;
  ProtocolClient& operator=(const ProtocolClient&) = delete;

  // Connects to the loopback port, from localAddress when given (any 127.x.y.z).
  bool Connect(int port, const std::string& localAddress = "");
  void Disconnect();
  // The socket, for a test that reads or waits on it itself: bytes the
  // client has read but not handed out yet (Buffered) are no longer on it.
  int Fd() const { return fd_; }
  bool Buffered() const { return inboxAt_ < inboxEnd_ || !held_.empty(); }

  // The 42-byte version message this server accepts.
  static std::vector<std::uint8_t> VersionImage();
  // Sends the version message (no trailer).
  void SendVersion(std::span<const std::uint8_t> image);
  void SendVersion() { SendVersion(VersionImage()); }
  // One bare reply byte.
  std::optional<std::uint8_t> ReceiveReply();
  // Takes the seed message and its checksum byte and seeds the framing;
  // false when it does not arrive or its checksum is wrong.
  bool ReceiveSeed();
  std::uint16_t SeedReceived() const { return seed_; }
  // Version, the reply 255 and the seed.
  bool Handshake();
  // The handshake, then the machine report: the server then awaits the logon.
  bool HandshakeAndInfo2(const std::string& macAddress = "00-11-22-33-44-55",
                         const std::string& cpuId = "TESTCPU");

  // A message with its trailer (the next check byte and the checksum).
  void Send(WireMessage& message);
  void SendFramed(std::span<const std::uint8_t> data);
  // A variable text: the clsPktText header and the body, each framed.
  void SendText(const std::string& text, std::int32_t color = 0, std::uint8_t channel = 0);
  // Bytes exactly as given.
  void SendRaw(std::span<const std::uint8_t> bytes);

  // The next message or text from the server; nullopt when none came in time,
  // the connection ended, or a trailer was wrong (see LastError). A message
  // the patience cut in the middle is not lost: its bytes stay read, and the
  // next call takes it whole.
  std::optional<Incoming> Receive();
  // Hands messages back: Receive and ReceiveAnswer give them again, in this
  // order, before anything else. For a helper that looked for one message
  // and leaves the others to the test.
  void PutBack(std::vector<Incoming> messages);

  // What answers a request that ends in a reply byte (the logon): the
  // messages and texts that came first, then the byte (none when it did not come).
  struct Answer {
    std::vector<Incoming> before;
    std::optional<std::uint8_t> reply;
    std::vector<std::string> Texts() const;
  };
  Answer ReceiveAnswer();
  // Sends a pktLogon and takes its answer. On 255 the online count follows.
  Answer Logon(const std::string& name, const std::string& password, bool newUser = false,
               const std::string& email = "");
  const std::string& LastError() const { return error_; }
  // How long Receive and the answers wait for the server.
  void SetPatience(std::chrono::milliseconds patience) { patience_ = patience; }
  std::chrono::milliseconds Patience() const { return patience_; }
  // True when the server ends the connection in time.
  bool WaitForClose();

  ClientFraming& Framing() { return framing_; }

 private:
  bool ReadExact(std::span<std::uint8_t> into);
  // A message starts at the read position: the bytes from here on are kept
  // until it is whole.
  void Begin_Message();
  // The message begun ran out of patience: the next read starts it again,
  // with its bytes and the check-byte counter as they were.
  void Resume_Later();
  std::optional<Incoming> ReceiveAfterId(std::uint8_t id);
  bool CheckTrailer(std::span<const std::uint8_t> data);

  std::chrono::milliseconds patience_;
  int fd_ = -1;
  ClientFraming framing_;
  std::uint16_t seed_ = 0;
  std::string error_;
  std::deque<Incoming> held_;
  // What the reads took from the socket and no message has used yet, from
  // the start of the message under way (messageAt_) on.
  static constexpr std::size_t kInboxBytes = 64 * 1024;
  std::vector<std::uint8_t> inbox_;
  std::size_t messageAt_ = 0;
  std::size_t inboxAt_ = 0;
  std::size_t inboxEnd_ = 0;
  int messageCheckPosition_ = 0;
};
