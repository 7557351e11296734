#include "testkit/protocol_client.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/transport/check_byte_algorithms.h"
#include "protocol/messages/text_messages.h"

namespace {

constexpr std::uint16_t kSeed = 1234;

// The server's end of one loopback connection: it sends the seed and framed
// texts, byte for byte as the server does, in pieces a test chooses.
class ServerEnd {
 public:
  ServerEnd() {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof at;
    ::bind(listener_, reinterpret_cast<sockaddr*>(&at), sizeof at);
    ::listen(listener_, 1);
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&at), &size);
    port_ = ntohs(at.sin_port);
    Build_Check_Byte_Rows(kSeed, receive_, send_);
  }
  ~ServerEnd() {
    if (fd_ >= 0) ::close(fd_);
    ::close(listener_);
  }
  int Port() const { return port_; }
  void Accept() { fd_ = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC); }

  std::vector<std::uint8_t> Seed() const {
    std::vector<std::uint8_t> bytes = {73, kSeed & 0xFF, kSeed >> 8};
    bytes.push_back(Calc_CheckSum(bytes, 0));
    return bytes;
  }
  // A text as the server frames it: the header, then the body, each with
  // the next check byte of the send row and its checksum.
  std::vector<std::uint8_t> Text(const std::string& body) {
    clsPktText header;
    header.TextSize(static_cast<std::int64_t>(body.size()));
    std::vector<std::uint8_t> out;
    Frame(header.GetData(), out);
    Frame(std::vector<std::uint8_t>(body.begin(), body.end()), out);
    return out;
  }
  void Write(std::span<const std::uint8_t> bytes) const {
    ASSERT_EQ(::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(bytes.size()));
  }

 private:
  void Frame(std::span<const std::uint8_t> data, std::vector<std::uint8_t>& out) {
    position_ = position_ + 1 > kCheckByteRowLength - 1 ? 0 : position_ + 1;
    const std::uint8_t check = send_[static_cast<std::size_t>(position_)];
    out.insert(out.end(), data.begin(), data.end());
    out.push_back(check);
    out.push_back(Calc_CheckSum(data, check));
  }

  int listener_ = -1;
  int fd_ = -1;
  int port_ = 0;
  CheckByteRow receive_{};
  CheckByteRow send_{};
  int position_ = 0;
};

// A text the client's patience cuts short, wherever the cut falls (in the
// header, after its trailer, in the body), comes whole at the next Receive,
// and the messages after it are read in step.
TEST(ProtocolClient, AMessageCutByThePatienceComesWholeLater) {
  const std::string body = "The surface flame you for 15 LIFE!";
  for (const std::size_t cut : {std::size_t{1}, std::size_t{4}, std::size_t{8}, std::size_t{20}}) {
    SCOPED_TRACE("cut after byte " + std::to_string(cut));
    ServerEnd server;
    ProtocolClient client(std::chrono::milliseconds(50));
    ASSERT_TRUE(client.Connect(server.Port()));
    server.Accept();
    server.Write(server.Seed());
    ASSERT_TRUE(client.ReceiveSeed()) << client.LastError();

    const std::vector<std::uint8_t> first = server.Text(body);
    ASSERT_LT(cut, first.size());
    server.Write(std::span(first).first(cut));
    EXPECT_FALSE(client.Receive()) << "only part of the text came";
    server.Write(std::span(first).subspan(cut));
    const auto whole = client.Receive();
    ASSERT_TRUE(whole) << client.LastError();
    EXPECT_EQ(whole->id, 41);
    EXPECT_EQ(whole->text, body);

    server.Write(server.Text("next"));
    const auto next = client.Receive();
    ASSERT_TRUE(next) << client.LastError();
    EXPECT_EQ(next->text, "next");
  }
}

}  // namespace
