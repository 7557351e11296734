#include "testkit/protocol_client.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iterator>
#include <stdexcept>
#include <utility>

#include "core/transport/check_byte_algorithms.h"
#include "protocol/message_table.h"
#include "protocol/messages/handshake_messages.h"
#include "protocol/messages/text_messages.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::uint8_t kSeedId = 73;
constexpr std::uint8_t kTextId = 41;

}  // namespace

ProtocolClient::ProtocolClient(std::chrono::milliseconds patience) : patience_(patience) {}

ProtocolClient::~ProtocolClient() { Disconnect(); }

bool ProtocolClient::Connect(int port, const std::string& localAddress) {
  Disconnect();
  fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd_ < 0) return false;
  const int one = 1;
  ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  if (!localAddress.empty()) {
    sockaddr_in local{};
    local.sin_family = AF_INET;
    ::inet_pton(AF_INET, localAddress.c_str(), &local.sin_addr);
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
      error_ = std::string("cannot bind to ") + localAddress + ": " + std::strerror(errno);
      return false;
    }
  }
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(static_cast<std::uint16_t>(port));
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd_, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0) return true;
  error_ = std::string("cannot connect: ") + std::strerror(errno);
  return false;
}

void ProtocolClient::Disconnect() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  messageAt_ = inboxAt_ = inboxEnd_ = 0;
}

std::vector<std::uint8_t> ProtocolClient::VersionImage() { return pktVersion().GetData(); }

void ProtocolClient::SendVersion(std::span<const std::uint8_t> image) { SendRaw(image); }

void ProtocolClient::SendRaw(std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::send(fd_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // the server has gone; the test sees it on its next read
    done += static_cast<std::size_t>(n);
  }
}

void ProtocolClient::SendFramed(std::span<const std::uint8_t> data) { SendRaw(framing_.Frame(data)); }

void ProtocolClient::Send(WireMessage& message) { SendFramed(message.GetData()); }

void ProtocolClient::SendText(const std::string& text, std::int32_t color, std::uint8_t channel) {
  clsPktText header;
  header.Color(color);
  header.Channel(channel);
  header.TextSize(static_cast<std::int64_t>(text.size()));
  Send(header);
  if (text.empty()) return;
  SendFramed(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

bool ProtocolClient::ReadExact(std::span<std::uint8_t> into) {
  const auto deadline = Clock::now() + patience_;
  std::size_t done = 0;
  while (done < into.size()) {
    if (inboxAt_ < inboxEnd_) {
      const std::size_t n = std::min(into.size() - done, inboxEnd_ - inboxAt_);
      std::memcpy(into.data() + done, inbox_.data() + inboxAt_, n);
      inboxAt_ += n;
      done += n;
      continue;
    }
    // Whatever has come in, in one read: a busy client takes many messages
    // a call instead of three calls a message. The part of the message under
    // way already read moves to the front, so that it can be read again.
    const std::size_t kept = inboxEnd_ - messageAt_;
    if (kept > 0) std::memmove(inbox_.data(), inbox_.data() + messageAt_, kept);
    messageAt_ = 0;
    inboxAt_ = inboxEnd_ = kept;
    if (inbox_.size() < kept + kInboxBytes) inbox_.resize(kept + kInboxBytes);
    const ssize_t n = ::recv(fd_, inbox_.data() + inboxEnd_, inbox_.size() - inboxEnd_, MSG_DONTWAIT);
    if (n > 0) {
      inboxEnd_ += static_cast<std::size_t>(n);
      continue;
    }
    if (n == 0) {
      error_ = "connection ended";
      return false;
    }
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK) {
      error_ = "connection ended";
      return false;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) {
      error_ = "timed out";
      return false;
    }
    pollfd p{fd_, POLLIN, 0};
    ::poll(&p, 1, static_cast<int>(left));
  }
  return true;
}

void ProtocolClient::Begin_Message() {
  messageAt_ = inboxAt_;
  messageCheckPosition_ = framing_.IncomingPosition();
}

void ProtocolClient::Resume_Later() {
  inboxAt_ = messageAt_;
  framing_.RewindIncoming(messageCheckPosition_);
}

std::optional<std::uint8_t> ProtocolClient::ReceiveReply() {
  Begin_Message();
  std::uint8_t byte = 0;
  if (!ReadExact(std::span(&byte, 1))) return std::nullopt;
  return byte;
}

bool ProtocolClient::ReceiveSeed() {
  Begin_Message();
  std::uint8_t bytes[4] = {};
  if (!ReadExact(bytes)) return false;
  if (bytes[0] != kSeedId) {
    error_ = "expected the seed message, got ID " + std::to_string(bytes[0]);
    return false;
  }
  // The seed message carries a checksum made with check byte 0 and no check byte.
  if (bytes[3] != Calc_CheckSum(std::span(bytes, 3), 0)) {
    error_ = "bad checksum on the seed message";
    return false;
  }
  seed_ = static_cast<std::uint16_t>(bytes[1] | (bytes[2] << 8));
  framing_.Seed(seed_);
  return true;
}

bool ProtocolClient::Handshake() {
  SendVersion();
  const auto reply = ReceiveReply();
  if (!reply || *reply != 255) {
    if (reply) error_ = "version refused";
    return false;
  }
  return ReceiveSeed();
}

bool ProtocolClient::HandshakeAndInfo2(const std::string& macAddress, const std::string& cpuId) {
  if (!Handshake()) return false;
  clsPktInfo2 info;
  info.Data1(macAddress);
  info.Data2(cpuId);
  Send(info);
  return true;
}

bool ProtocolClient::CheckTrailer(std::span<const std::uint8_t> data) {
  std::uint8_t trailer[2] = {};
  if (!ReadExact(trailer)) return false;
  const std::uint8_t expected = framing_.NextIncomingCheckByte();
  if (trailer[0] != expected) {
    error_ = "check byte " + std::to_string(trailer[0]) + ", expected " + std::to_string(expected);
    return false;
  }
  if (trailer[1] != Calc_CheckSum(data, trailer[0])) {
    error_ = "bad checksum after message " + std::to_string(data.empty() ? 0 : data[0]);
    return false;
  }
  return true;
}

void ProtocolClient::PutBack(std::vector<Incoming> messages) {
  held_.insert(held_.begin(), std::make_move_iterator(messages.begin()), std::make_move_iterator(messages.end()));
}

std::optional<ProtocolClient::Incoming> ProtocolClient::Receive() {
  if (!held_.empty()) {
    Incoming in = std::move(held_.front());
    held_.pop_front();
    return in;
  }
  Begin_Message();
  std::uint8_t id = 0;
  if (!ReadExact(std::span(&id, 1))) return std::nullopt;
  auto in = ReceiveAfterId(id);
  if (!in && error_ == "timed out") Resume_Later();
  return in;
}

std::vector<std::string> ProtocolClient::Answer::Texts() const {
  std::vector<std::string> texts;
  for (const Incoming& in : before) {
    if (in.id == kTextId) texts.push_back(in.text);
  }
  return texts;
}

ProtocolClient::Answer ProtocolClient::ReceiveAnswer() {
  Answer answer;
  answer.before.assign(std::make_move_iterator(held_.begin()), std::make_move_iterator(held_.end()));
  held_.clear();
  for (;;) {
    Begin_Message();
    std::uint8_t id = 0;
    if (!ReadExact(std::span(&id, 1))) return answer;
    // No message has the ID 0 or 255: those are the reply byte.
    if (id == 0 || id == 255) {
      answer.reply = id;
      return answer;
    }
    auto in = ReceiveAfterId(id);
    if (!in) {
      if (error_ == "timed out") Resume_Later();
      return answer;
    }
    answer.before.push_back(std::move(*in));
  }
}

ProtocolClient::Answer ProtocolClient::Logon(const std::string& name, const std::string& password, bool newUser,
                                             const std::string& email) {
  pktLogon logon;
  logon.UserName(name);
  logon.PassWord(password);
  logon.NewUser(newUser ? -1 : 0);
  logon.Email(email);
  Send(logon);
  return ReceiveAnswer();
}

std::optional<ProtocolClient::Incoming> ProtocolClient::ReceiveAfterId(std::uint8_t id) {
  Incoming in;
  in.id = id;
  const MessageInfo* info = FindMessage(in.id);
  if (info == nullptr) {
    error_ = "unknown message ID " + std::to_string(in.id);
    return std::nullopt;
  }
  in.bytes.resize(static_cast<std::size_t>(info->size));
  in.bytes[0] = in.id;
  if (!ReadExact(std::span(in.bytes).subspan(1)) || !CheckTrailer(in.bytes)) return std::nullopt;
  if (in.id != kTextId) return in;
  clsPktText header;
  header.SetData(in.bytes);
  in.channel = header.Channel();
  in.color = static_cast<std::uint32_t>(header.Color());
  std::vector<std::uint8_t> body(header.TextSize());
  if (body.empty()) return in;
  if (!ReadExact(body) || !CheckTrailer(body)) return std::nullopt;
  in.text.assign(body.begin(), body.end());
  return in;
}

bool ProtocolClient::WaitForClose() {
  const auto deadline = Clock::now() + patience_;
  std::uint8_t sink[4096];
  while (Clock::now() < deadline) {
    pollfd p{fd_, POLLIN, 0};
    const int ready = ::poll(&p, 1, 50);
    if (ready <= 0) continue;
    const ssize_t n = ::recv(fd_, sink, sizeof sink, 0);
    if (n == 0) return true;
    if (n < 0 && errno != EINTR && errno != EAGAIN) return true;
  }
  return false;
}
