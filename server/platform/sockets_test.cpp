/*
 * Tests the socket array through its public operations, using real asio clients on loopback. Each
 * test starts from a fresh array with socket 0 listening on a free port and requests accepted into
 * slot 3. It then runs the event loop until the expected event or state appears, or until the
 * patience runs out. A Recorder turns every event into text, including the state seen during Close
 * and Error, so tests compare event sequences as strings. Per-test hooks decide what game code
 * would do, and handler errors are captured so that throwing handlers can be checked.
 */
#include "platform/sockets.h"

#include <array>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <asio/ip/tcp.hpp>
#include <asio/io_context.hpp>
#include <asio/read.hpp>
#include <asio/write.hpp>
#include <gtest/gtest.h>

#include "base/error_guard.h"
#include "base/errors.h"
#include "platform/event_loop.h"

namespace platform {

namespace {

using asio::ip::tcp;
using namespace std::chrono_literals;

// The most any RunUntil waits, so a condition that never comes true fails the test instead of
// hanging it.
constexpr auto kPatience = 5000ms;

// One list shared by all tests, reached through a function so CaptureErrorLine can fill it; SetUp
// clears it so each test sees only its own lines.
std::vector<std::string>& ErrorLines() {
  static std::vector<std::string> lines;
  return lines;
}

void CaptureErrorLine(const std::string& line) { ErrorLines().push_back(line); }

// Records every event as text and lets each test choose what the handlers do.
class Recorder final : public SocketEvents {
 public:
  // Empty hooks only record; a test sets one to act as game code would inside that event.
  std::function<void(std::int32_t)> onRequest;
  std::function<void(int, std::int32_t)> onData;
  std::function<void(int)> onClose;
  std::function<void(int, std::int16_t)> onError;
  std::vector<std::string> events;

  void ConnectionRequest(int index, std::int32_t requestId) override {
    events.push_back("request " + std::to_string(index));
    if (onRequest) onRequest(requestId);
  }
  void DataArrival(int index, std::int32_t bytesTotal) override {
    events.push_back("data " + std::to_string(index) + " " + std::to_string(bytesTotal));
    if (onData) onData(index, bytesTotal);
  }
  void Close(int index) override {
    // The state is read during the call, so "state 8" shows the socket is Closing while the event
    // runs.
    events.push_back("close " + std::to_string(index) + " state " + std::to_string(static_cast<int>(State(index))));
    if (onClose) onClose(index);
  }
  void Error(int index, std::int16_t number, const std::string& description) override {
    events.push_back("error " + std::to_string(index) + " " + std::to_string(number) + " " + description + " state " +
                     std::to_string(static_cast<int>(State(index))));
    if (onError) onError(index, number);
  }

  // Has needs an exact match. Count matches by prefix: rfind from position 0 succeeds only when
  // the event starts with the prefix, so Count("data") counts every DataArrival.
  bool Has(const std::string& event) const { return std::find(events.begin(), events.end(), event) != events.end(); }
  std::size_t Count(const std::string& prefix) const {
    return static_cast<std::size_t>(
        std::count_if(events.begin(), events.end(), [&](const std::string& e) { return e.rfind(prefix, 0) == 0; }));
  }
};

class SocketsTest : public ::testing::Test {
 protected:
  // Sockets_Init clears whatever the previous test left. The recorder is attached before Listen,
  // so the first request is heard. Port 0 lets the system pick a free port, which is read back for
  // the clients.
  void SetUp() override {
    Sockets_Init();
    SetSocketEvents(&events_);
    SetErrorSink(&CaptureErrorLine);
    ErrorLines().clear();
    Listen(0, "127.0.0.1");
    port_ = LocalPort(kListenSocket);
    AcceptInto(3);
  }

  // Resets the array so no socket or listening port outlives the test, then detaches the recorder
  // and the sink, which belong to this fixture.
  void TearDown() override {
    Sockets_Init();
    SetSocketEvents(nullptr);
    SetErrorSink(nullptr);
  }

  // Replaces the request hook, so a test that connects a second client into another slot must call
  // this first.
  void AcceptInto(int slot) {
    events_.onRequest = [slot](std::int32_t id) { Accept(slot, id); };
  }

  // Returns false on timeout; callers wrap it in ASSERT or EXPECT.
  static bool RunUntil(const std::function<bool()>& done) { return RunEventLoopUntil(done, kPatience); }

  // A client whose connection has been accepted into slot.
  tcp::socket Connect(int slot, int receiveBuffer = 0) {
    // The client runs on the server's own loop. Its blocking connect returns once the system has
    // completed the handshake, and only then does running the loop let the server accept. The
    // receive buffer is set before connecting, while the connection's window is still being sized.
    tcp::socket client(EventLoop());
    client.open(tcp::v4());
    if (receiveBuffer > 0) client.set_option(asio::socket_base::receive_buffer_size(receiveBuffer));
    client.connect(tcp::endpoint(asio::ip::make_address_v4("127.0.0.1"), port_));
    // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions
    // returning void.
    EXPECT_TRUE(RunUntil([&] { return State(slot) == SocketState::Connected; })) << "slot " << slot;
    return client;
  }

  static void Write(tcp::socket& client, const std::string& bytes) { asio::write(client, asio::buffer(bytes)); }

  static void SendText(int slot, const std::string& text) {
    // In this void helper, a failed ASSERT ends only the helper; the test goes on and fails at its
    // next check.
    ASSERT_TRUE(Send(slot, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size())));
  }

  // Runs the loop while the client takes n bytes as they come.
  static std::string Receive(tcp::socket& client, std::size_t n) {
    std::string bytes;
    while (bytes.size() < n) {
      // The loop must run before the server's output can move. Stopping on timeout returns a short
      // string, which then fails the caller's comparison.
      if (!RunUntil([&] { return client.available() > 0; })) break;
      // Reads only what is available, so asio::read never blocks the loop. For example, with 11
      // wanted and 6 available it takes 6, then waits for the remaining 5.
      std::string chunk(std::min(client.available(), n - bytes.size()), '\0');
      asio::read(client, asio::buffer(chunk));
      bytes += chunk;
    }
    return bytes;
  }

  // True once the client reads the end of the connection (orderly or reset).
  static bool ClientSeesEnd(tcp::socket& client) {
    // Non-blocking, so an empty read returns would_block instead of halting the loop. Any data
    // read is discarded; only eof or a reset ends the wait.
    client.non_blocking(true);
    return RunUntil([&] {
      std::array<char, 4096> sink;
      asio::error_code ec;
      client.read_some(asio::buffer(sink), ec);
      return ec == asio::error::eof || ec == asio::error::connection_reset;
    });
  }

  static std::string Text(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

  Recorder events_;
  std::uint16_t port_ = 0;
};

TEST_F(SocketsTest, AcceptsOnTheChosenSocketAndKnowsBothEnds) {
  auto client = Connect(3);
  EXPECT_EQ(State(kListenSocket), SocketState::Listening);
  EXPECT_NE(port_, 0);
  EXPECT_EQ(State(1), SocketState::Closed);
  EXPECT_EQ(RemoteHostIP(3), "127.0.0.1");
  EXPECT_EQ(LocalIP(3), "127.0.0.1");
  EXPECT_EQ(LocalPort(3), port_);

  // A socket in use takes no second connection; another one does.
  bool tookBusySlot = true;
  // Tries the busy slot 3 first; after that refusal the same request is still pending, so
  // Accept(7) can take it.
  events_.onRequest = [&](std::int32_t id) {
    tookBusySlot = Accept(3, id);
    Accept(7, id);
  };
  auto second = Connect(7);
  EXPECT_FALSE(tookBusySlot);
  // One request per Connect: the one from slot 3 and the one from slot 7.
  EXPECT_EQ(events_.Count("request 0"), 2u);
}

TEST_F(SocketsTest, RequestsNotAcceptedAreLetGo) {
  // Three ways a request goes untaken. In the third, the wrong id is refused and the real request
  // is still pending when the handler returns, so it is closed. Each time, the client must see the
  // end and no client slot may be in use.
  const std::vector<std::pair<const char*, std::function<void(std::int32_t)>>> cases = {
      {"rejected", [](std::int32_t id) { Reject(id); }},
      {"ignored", [](std::int32_t) {}},
      {"unknown request id", [](std::int32_t id) { EXPECT_FALSE(Accept(4, id + 1000)); }},
  };
  for (const auto& [name, handler] : cases) {
    SCOPED_TRACE(name);
    events_.onRequest = handler;
    tcp::socket client(EventLoop());
    client.connect(tcp::endpoint(asio::ip::make_address_v4("127.0.0.1"), port_));
    EXPECT_TRUE(ClientSeesEnd(client));
    for (int i = 1; i < kSocketCount; ++i) EXPECT_EQ(State(i), SocketState::Closed);
  }
}

// A refused client hears its farewell whole, also when it has sent bytes the
// server never reads, and then an orderly end.
TEST_F(SocketsTest, ARejectedRequestHearsItsFarewellBeforeTheEnd) {
  const std::string words = "no room here";
  events_.onRequest = [&](std::int32_t id) {
    Reject(id, std::span(reinterpret_cast<const std::uint8_t*>(words.data()), words.size()));
  };
  tcp::socket client(EventLoop());
  client.connect(tcp::endpoint(asio::ip::make_address_v4("127.0.0.1"), port_));
  // Bytes the server never reads are still waiting when the socket closes. The expected eof shows
  // the farewell path ends in an orderly close, not a reset.
  Write(client, std::string(42, 'v'));
  EXPECT_EQ(Receive(client, words.size()), words);
  client.non_blocking(true);
  asio::error_code ended;
  EXPECT_TRUE(RunUntil([&] {
    std::array<char, 64> sink;
    client.read_some(asio::buffer(sink), ended);
    // would_block and try_again only mean nothing has arrived yet; the wait ends on the first real
    // outcome, which must be eof.
    return ended && ended != asio::error::would_block && ended != asio::error::try_again;
  }));
  EXPECT_EQ(ended, asio::error::eof) << ended.message();
  for (int i = 1; i < kSocketCount; ++i) EXPECT_EQ(State(i), SocketState::Closed);
}

TEST_F(SocketsTest, DataArrivalCountsEveryByteWaiting) {
  auto client = Connect(3);
  Write(client, "abc");
  ASSERT_TRUE(RunUntil([&] { return events_.Has("data 3 3"); }));
  EXPECT_EQ(PeekByte(3), 'a');
  EXPECT_EQ(BytesWaiting(3), 3);

  // Bytes left unread are announced again only together with new ones.
  RunEventLoopFor(10ms);
  // After 10ms with nothing new, the three unread bytes have raised no second event.
  EXPECT_EQ(events_.Count("data"), 1u);
  Write(client, "de");
  // The new event's total of 5 counts the 3 unread bytes plus the 2 new ones.
  ASSERT_TRUE(RunUntil([&] { return events_.Has("data 3 5"); }));

  EXPECT_EQ(Text(Read(3, 2)), "ab");
  EXPECT_EQ(ReadByte(3), 'c');
  EXPECT_EQ(BytesWaiting(3), 2);
  // Three are asked for but only "de" waits, so the read raises and the next line shows both bytes
  // are still there.
  EXPECT_THROW(Read(3, 3), RuntimeError);
  EXPECT_EQ(BytesWaiting(3), 2) << "a short read takes nothing";
  EXPECT_EQ(Text(Read(3, 2)), "de");
  EXPECT_EQ(PeekByte(3), -1);
  EXPECT_THROW(ReadByte(3), RuntimeError);
}

TEST_F(SocketsTest, SentMessagesArriveWholeAndInOrder) {
  auto client = Connect(3);
  SendText(3, "hello ");
  SendText(3, "world");
  EXPECT_EQ(Receive(client, 11), "hello world");

  // A message larger than the system buffers still arrives whole.
  std::string big(kDefaultOutputCap, 'x');
  // Puts a letter every 4096 bytes, cycling a to z (at i = 8192 it is 'c'), so a lost or reordered
  // block changes the string. The message is exactly the output cap. It is accepted because the
  // first 11 bytes have already left.
  for (std::size_t i = 0; i < big.size(); i += 4096) big[i] = static_cast<char>('a' + i / 4096 % 26);
  SendText(3, big);
  EXPECT_EQ(Receive(client, big.size()), big);

  EXPECT_FALSE(Send(4, std::vector<std::uint8_t>{1})) << "closed socket";
  EXPECT_FALSE(Send(kListenSocket, std::vector<std::uint8_t>{1}));
}

TEST_F(SocketsTest, YieldPushesOutWaitingOutputWithoutRunningEvents) {
  auto client = Connect(3);
  Write(client, "in");
  SendText(3, "out");
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  // Polls with Yield_Events and short sleeps instead of RunUntil, because running the loop would
  // dispatch the DataArrival this test expects to be held back.
  while (client.available() < 3 && std::chrono::steady_clock::now() < deadline) {
    Yield_Events();
    std::this_thread::sleep_for(1ms);
  }
  EXPECT_EQ(client.available(), 3u);
  EXPECT_EQ(events_.Count("data"), 0u) << "the arrival waits for the loop";
  EXPECT_TRUE(RunUntil([&] { return events_.Has("data 3 2"); }));
}

TEST_F(SocketsTest, ServerCloseRaisesNoEventAndFreesTheSocket) {
  auto client = Connect(3);
  SendText(3, "bye");
  Close(3);
  EXPECT_EQ(State(3), SocketState::Closed);
  EXPECT_EQ(BytesWaiting(3), 0);
  EXPECT_EQ(Receive(client, 3), "bye") << "output waiting at the close still goes out";
  EXPECT_TRUE(ClientSeesEnd(client));
  // A short run confirms that no Close event arrives later for a close made by the server.
  RunEventLoopFor(5ms);
  EXPECT_EQ(events_.Count("close"), 0u);
  EXPECT_EQ(RemoteHostIP(3), "127.0.0.1") << "kept until the next accept";
}

TEST_F(SocketsTest, PeerCloseRaisesCloseAfterTheLastData) {
  auto client = Connect(3);
  Write(client, "last");
  client.close();
  ASSERT_TRUE(RunUntil([&] { return events_.Count("close") > 0; }));
  // The data event comes before the close, and during the close the state is Closing.
  EXPECT_EQ(events_.events, (std::vector<std::string>{"request 0", "data 3 4", "close 3 state 8"}));
  EXPECT_EQ(State(3), SocketState::Closed) << "closed after the event even though the handler did not close it";

  // Reconnecting into slot 3 shows that the automatic close freed it.
  auto again = Connect(3);
  EXPECT_EQ(State(3), SocketState::Connected);
}

TEST_F(SocketsTest, PeerResetRaisesError) {
  auto client = Connect(3);
  // Linger on with a zero timeout makes close send a reset instead of an orderly end.
  client.set_option(asio::socket_base::linger(true, 0));
  client.close();
  ASSERT_TRUE(RunUntil([&] { return events_.Count("error") > 0; }));
  // The error number is the system's ECONNRESET. The check matches by prefix because the
  // description is system text.
  EXPECT_EQ(events_.events.back().rfind("error 3 " + std::to_string(ECONNRESET) + " ", 0), 0u) << events_.events.back();
  EXPECT_EQ(State(3), SocketState::Closed);
}

TEST_F(SocketsTest, HandlersMayCloseTheirSocket) {
  auto client = Connect(3);
  // Closing inside DataArrival: the socket is Closed afterwards and the client sees the end.
  events_.onData = [](int slot, std::int32_t) { Close(slot); };
  Write(client, "x");
  ASSERT_TRUE(RunUntil([&] { return State(3) == SocketState::Closed; }));
  EXPECT_TRUE(ClientSeesEnd(client));

  auto other = Connect(3);
  events_.onData = nullptr;
  // Closing inside Close: the handler's close and the close that follows the event raise no second
  // event and no error.
  events_.onClose = [](int slot) { Close(slot); };
  other.close();
  ASSERT_TRUE(RunUntil([&] { return events_.Count("close") == 1; }));
  EXPECT_EQ(State(3), SocketState::Closed);
  RunEventLoopFor(5ms);
  EXPECT_EQ(events_.Count("close"), 1u);
  EXPECT_EQ(events_.Count("error"), 0u);
}

TEST_F(SocketsTest, AThrowingHandlerIsLoggedAndTheSocketServesOn) {
  auto client = Connect(3);
  events_.onData = [](int slot, std::int32_t) {
    // The handler takes the byte before throwing, so the second write is announced again as "data
    // 3 1" and not as 2.
    ReadByte(slot);
    throw RuntimeError(ErrorKind::Overflow);
  };
  Write(client, "a");
  ASSERT_TRUE(RunUntil([&] { return events_.Has("data 3 1"); }));
  Write(client, "b");
  ASSERT_TRUE(RunUntil([&] { return events_.Count("data 3 1") == 2; }));
  EXPECT_EQ(State(3), SocketState::Connected);
  EXPECT_EQ(ErrorLines(), (std::vector<std::string>{"Error_Socket_DataArrival : Overflow",
                                                    "Error_Socket_DataArrival : Overflow"}));
}

TEST_F(SocketsTest, UnreadInputOverTheCapEndsTheConnectionWithAnError) {
  // An input cap of 8 bytes keeps the thresholds small enough to trace.
  SetSocketBufferCaps(8, kDefaultOutputCap);
  auto client = Connect(3);
  // Input that is read as it comes never fills the buffer.
  events_.onData = [](int slot, std::int32_t total) { Read(slot, static_cast<std::size_t>(total)); };
  // 24 bytes in total pass through with a cap of 8, because each burst is read in its own event.
  // The wait also requires the event count to reach i+1, so the next write starts a new event.
  for (int i = 0; i < 3; ++i) {
    Write(client, "12345678");
    ASSERT_TRUE(RunUntil([&] { return BytesWaiting(3) == 0 && events_.Count("data") == static_cast<std::size_t>(i + 1); }));
  }
  events_.onData = nullptr;
  Write(client, "12345");
  ASSERT_TRUE(RunUntil([&] { return events_.Has("data 3 5"); }));
  // Five unread bytes plus four more make 9, over the cap of 8, which raises error 30001 with the
  // state Error, followed by a close.
  Write(client, "6789");
  ASSERT_TRUE(RunUntil([&] { return events_.Count("error") > 0; }));
  EXPECT_EQ(events_.events.back(), "error 3 30001 Input buffer full state 9");
  EXPECT_EQ(State(3), SocketState::Closed);
  EXPECT_TRUE(ClientSeesEnd(client));
}

// A connection with a long backlog is served in turns: another connection's
// bytes are handled while most of the backlog still waits.
TEST_F(SocketsTest, AConnectionWithALongBacklogTakesTurnsWithTheOthers) {
  auto flood = Connect(3);
  AcceptInto(7);
  auto other = Connect(7);
  std::size_t taken = 0;
  std::size_t takenWhenOtherServed = 0;
  events_.onData = [&](int slot, std::int32_t total) {
    if (slot == 3) {
      // Slot 3 takes at most 8 bytes per event, so its 32 KiB backlog needs thousands of turns.
      // Slot 7's single byte should be served before 8 KiB of it have been taken.
      const auto n = std::min<std::size_t>(static_cast<std::size_t>(total), 8);
      Read(slot, n);
      taken += n;
    } else {
      Read(slot, static_cast<std::size_t>(total));
      takenWhenOtherServed = taken;
    }
  };
  constexpr std::size_t kBacklog = 32 * 1024;  // under the input cap, and within what loopback buffers take
  Write(flood, std::string(kBacklog, 'f'));
  Write(other, "b");
  ASSERT_TRUE(RunUntil([&] { return taken == kBacklog && events_.Count("data 7") > 0; }));
  EXPECT_LT(takenWhenOtherServed, kBacklog / 4) << "the other connection waited for the backlog";
  EXPECT_EQ(State(3), SocketState::Connected);
  EXPECT_EQ(events_.Count("error"), 0u);
}

// What is read and not handled counts against the input cap; what the system
// still holds does not. A sender whose input is handled as it is read passes
// many times the cap, held back by the system's flow control; one that sends
// faster than its handler takes is closed at the cap.
TEST_F(SocketsTest, InputOutrunningItsHandlerIsClosedAtTheCapAndUnreadInputWaitsWithTheSystem) {
  const struct {
    const char* what;
    std::size_t perEvent;  // 0: everything announced
    bool closed;
  } cases[] = {{"handled as read", 0, false}, {"handled slower than read", 8, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Cleared so that the second case's check of the last event sees only its own events.
    events_.events.clear();
    auto client = Connect(3);
    std::size_t taken = 0;
    events_.onData = [&](int slot, std::int32_t total) {
      const auto n = c.perEvent == 0 ? static_cast<std::size_t>(total) : std::min<std::size_t>(static_cast<std::size_t>(total), c.perEvent);
      Read(slot, n);
      taken += n;
    };
    // 16 times the input cap, which is 1 MiB.
    constexpr std::size_t kTotal = 16 * kDefaultInputCap;
    const std::string chunk(4096, 'x');
    client.non_blocking(true);
    std::size_t sent = 0;
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    bool failed = false;
    while (!failed && sent < kTotal && State(3) == SocketState::Connected && std::chrono::steady_clock::now() < deadline) {
      // The client fills what the system takes, then the server runs.
      asio::error_code ec;
      while (sent < kTotal && !ec) sent += client.write_some(asio::buffer(chunk), ec);
      // would_block only means the system is full for now; any other error, such as a reset after
      // the server has closed, ends the sending.
      failed = ec && ec != asio::error::would_block;
      // poll runs only the handlers that are ready, giving the server one round between bursts.
      EventLoop().poll();
    }
    if (c.closed) {
      ASSERT_TRUE(RunUntil([&] { return events_.Count("error") > 0; }));
      EXPECT_EQ(events_.events.back(), "error 3 30001 Input buffer full state 9");
    } else {
      ASSERT_EQ(sent, kTotal);
      ASSERT_TRUE(RunUntil([&] { return taken == kTotal; }));
      EXPECT_EQ(events_.Count("error"), 0u);
      // Frees slot 3 so the next case can connect into it again.
      Close(3);
    }
  }
}

TEST_F(SocketsTest, OutputOverTheCapIsRefusedWholeAndReportedFromTheLoop) {
  SetSocketBufferCaps(kDefaultInputCap, 100);
  auto client = Connect(3);
  // With the loop not yet run, these 60 bytes still count as waiting. Adding 41 makes 101, over
  // the cap of 100, so the second message is refused whole.
  EXPECT_TRUE(Send(3, std::vector<std::uint8_t>(60, 1)));
  EXPECT_FALSE(Send(3, std::vector<std::uint8_t>(41, 2)));
  // The sender is not interrupted: the error comes once the loop runs.
  EXPECT_EQ(State(3), SocketState::Error);
  EXPECT_EQ(events_.Count("error"), 0u);
  // In the Error state the socket no longer counts as connected, so even a single byte is refused.
  EXPECT_FALSE(Send(3, std::vector<std::uint8_t>(1, 3)));
  ASSERT_TRUE(RunUntil([&] { return events_.Count("error") > 0; }));
  EXPECT_EQ(events_.events.back(), "error 3 30002 Output buffer full state 9");
  EXPECT_EQ(State(3), SocketState::Closed);
  EXPECT_TRUE(ClientSeesEnd(client));
}

TEST_F(SocketsTest, AClientThatStopsReadingIsCutOffAtTheOutputCap) {
  constexpr std::size_t kCap = 64 * 1024;
  SetSocketBufferCaps(kDefaultInputCap, kCap);
  // A 4096-byte receive buffer on a client that never reads limits how much the system can absorb.
  auto client = Connect(3, 4096);
  const std::vector<std::uint8_t> message(16 * 1024, 7);
  std::size_t accepted = 0;
  // The 256 MiB bound stops the loop if the cap never trips. Each poll lets the system take what
  // it can.
  while (accepted < 256u * 1024 * 1024 && Send(3, message)) {
    accepted += message.size();
    EventLoop().poll();
  }
  // More than the cap is accepted, because the system buffers took bytes before the queue began to
  // fill.
  EXPECT_GT(accepted, kCap) << "the system buffers took their share first";
  // Send is all or nothing, so the total is a whole number of 16 KiB messages.
  EXPECT_EQ(accepted % message.size(), 0u);
  ASSERT_TRUE(RunUntil([&] { return events_.Count("error") > 0; }));
  EXPECT_EQ(events_.events.back(), "error 3 30002 Output buffer full state 9");
}

TEST_F(SocketsTest, ClosingTheListenerStopsNewConnections) {
  Close(kListenSocket);
  EXPECT_EQ(State(kListenSocket), SocketState::Closed);
  // A closed listener reports port 0.
  EXPECT_EQ(LocalPort(kListenSocket), 0);
  tcp::socket client(EventLoop());
  asio::error_code ec;
  client.connect(tcp::endpoint(asio::ip::make_address_v4("127.0.0.1"), port_), ec);
  EXPECT_EQ(ec, asio::error::connection_refused);
}

TEST_F(SocketsTest, ListenFailuresRaiseWithTheirReason) {
  // Holds a free loopback port so that Listen on the same port must fail, carrying the system's
  // "in use" description.
  tcp::acceptor holder(EventLoop(), tcp::endpoint(asio::ip::make_address_v4("127.0.0.1"), 0));
  try {
    Listen(holder.local_endpoint().port(), "127.0.0.1");
    ADD_FAILURE() << "listened on a port in use";
  } catch (const RuntimeError& e) {
    EXPECT_NE(std::string(e.what()).find("in use"), std::string::npos) << e.what();
  }
  EXPECT_THROW(Listen(0, "not an address"), RuntimeError);
}

TEST_F(SocketsTest, TheWildcardListenerNamesAMachineAddress) {
  Listen(0);
  EXPECT_NE(LocalPort(kListenSocket), 0);
  const std::string ip = LocalIP(kListenSocket);
  EXPECT_NE(ip, "0.0.0.0");
  // Three dots: a dotted IPv4 address of the machine, not the wildcard.
  EXPECT_EQ(std::count(ip.begin(), ip.end(), '.'), 3) << ip;
}

TEST_F(SocketsTest, IndexesOutsideTheArrayRaise) {
  // -1 and 101 lie just outside 0..100.
  for (const int slot : {-1, kSocketCount}) {
    EXPECT_THROW(State(slot), RuntimeError);
    EXPECT_THROW(Close(slot), RuntimeError);
    EXPECT_THROW(BytesWaiting(slot), RuntimeError);
  }
}

}  // namespace

}  // namespace platform
