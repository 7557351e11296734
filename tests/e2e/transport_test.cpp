// The transport of the real server over loopback: handshake, check bytes,
// framing, slots and the duplicate-address rule, driven by testkit's client.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/transport/check_byte_algorithms.h"
#include "protocol/messages/handshake_messages.h"
#include "protocol/messages/text_messages.h"
#include "testkit/protocol_client.h"
#include "testkit/server_fixture.h"

namespace {

// A logon with a blank name is taken and refused.
const std::string kRefusedBlank = "denied login! User= on IP: ";
pktLogon BlankLogon() {
  pktLogon logon;
  logon.UserName("");
  return logon;
}

// A logon asking for a new account of that name.
pktLogon NewAccount(const std::string& name) {
  pktLogon logon;
  logon.UserName(name);
  logon.PassWord("pass");
  logon.NewUser(-1);
  return logon;
}

class TransportE2E : public ServerTest {
 protected:
  void SetUp() override { StartServer(); }

  // A client connected from the address (127.x.y.z), through the handshake and
  // the machine report: the server awaits its logon.
  std::unique_ptr<ProtocolClient> ReadyClient(const std::string& from = "127.0.0.1") {
    auto client = std::make_unique<ProtocolClient>();
    EXPECT_TRUE(client->Connect(Port(), from));
    EXPECT_TRUE(client->HandshakeAndInfo2()) << client->LastError();
    return client;
  }
  static std::vector<std::uint8_t> Join(const std::vector<std::vector<std::uint8_t>>& parts) {
    std::vector<std::uint8_t> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
  }
};

TEST_F(TransportE2E, GoodVersionGets255AndTheSeedWithItsChecksum) {
  ProtocolClient client;
  ASSERT_TRUE(client.Connect(Port()));
  client.SendVersion();
  EXPECT_EQ(client.ReceiveReply(), 255);
  EXPECT_TRUE(client.ReceiveSeed()) << client.LastError();  // the checksum is tested there
  EXPECT_LE(client.SeedReceived(), kCheckByteSeedBound);
}

TEST_F(TransportE2E, VersionDifferingInOneByteGetsZeroAndAClosedSocketWithoutALogLine) {
  ProtocolClient refused;
  ASSERT_TRUE(refused.Connect(Port()));
  auto image = ProtocolClient::VersionImage();
  image[22] = '2';  // "1.25"
  refused.SendVersion(image);
  EXPECT_EQ(refused.ReceiveReply(), 0);
  EXPECT_TRUE(refused.WaitForClose());
  // The next client takes the same slot; nothing was logged in between.
  ProtocolClient next;
  ASSERT_TRUE(next.Connect(Port()));
  const std::vector<std::uint8_t> notVersion = {4, 0, 0, 0};
  next.SendRaw(notVersion);
  ASSERT_TRUE(WaitForOutput("BOOTED : Expected Version packet  : 1 : 127.0.0.1"));
  const std::string out = Output();
  const std::string connected = "Client connected on 1, IP: 127.0.0.1\n";
  const auto first = out.find(connected);
  ASSERT_NE(first, std::string::npos);
  EXPECT_EQ(out.find(connected, first + 1), first + connected.size()) << out;
}

TEST_F(TransportE2E, MachineReportMovesToTheLogonState) {
  ProtocolClient client;
  ASSERT_TRUE(client.Connect(Port()));
  ASSERT_TRUE(client.HandshakeAndInfo2("00-1A-2B-3C-4D-5E", "Model 42"));
  pktLogon logon = BlankLogon();
  client.Send(logon);  // taken in state 3, and refused
  EXPECT_TRUE(WaitForOutput(kRefusedBlank)) << Output();
  clsPktReqClientList other;
  client.Send(other);  // anything else is not
  EXPECT_TRUE(WaitForOutput("BOOTED : Expected Logon packet : 1 : 127.0.0.1"));
  EXPECT_TRUE(client.WaitForClose());
}

TEST_F(TransportE2E, WrongCheckByteOrChecksumClosesTheConnectionWithItsWarning) {
  struct Case {
    std::size_t fromEnd;  // 2: the check byte, 1: the checksum
    std::string line;
  };
  for (const Case& k : {Case{2, "WARNING: RandomByte Check Failed : "}, Case{1, "WARNING: Checksum Failed : Booted  : pkt 4"}}) {
    auto client = ReadyClient();
    pktLogon logon;
    auto frame = client->Framing().Frame(logon.GetData());
    const std::uint8_t good = frame[frame.size() - 2];
    frame[frame.size() - k.fromEnd] ^= 0x55;
    client->SendRaw(frame);
    EXPECT_TRUE(client->WaitForClose());
    EXPECT_TRUE(WaitForOutput(k.line)) << Output();
    if (k.fromEnd == 2) {
      EXPECT_TRUE(WaitForOutput(k.line + std::to_string(good ^ 0x55) + "/" + std::to_string(good) + " : Booted "));
    }
  }
}

TEST_F(TransportE2E, MessageSplitOverTwoArrivalsIsHandledOnceWhole) {
  auto client = ReadyClient();
  const pktLogon logon = NewAccount("SPLIT");
  const auto frame = client->Framing().Frame(pktLogon(logon).GetData());
  client->SendRaw(std::span(frame).first(70));
  // A second connection's refusal is logged after the first half has been read.
  ProtocolClient marker;
  ASSERT_TRUE(marker.Connect(Port(), "127.0.0.2"));
  marker.SendRaw(std::vector<std::uint8_t>{9});
  ASSERT_TRUE(WaitForOutput("BOOTED : Expected Version packet  : 2"));
  EXPECT_EQ(OutputCount("logged in as"), 0);
  client->SendRaw(std::span(frame).subspan(70));
  EXPECT_TRUE(WaitForOutput("Client 1 logged in as 'SPLIT' on IP: 127.0.0.1"));
  clsPktLogout logout;
  client->Send(logout);  // still aligned: the next message passes its trailer
  EXPECT_TRUE(WaitForOutput(") logged out"));
  EXPECT_EQ(OutputCount("WARNING"), 0);
}

TEST_F(TransportE2E, ThreeMessagesInOneArrivalAreThreeMessages) {
  auto client = ReadyClient();
  pktLogon create = NewAccount("TRIPLE");
  pktLogon again = create;
  again.NewUser(0);
  clsPktLogout logout;
  ClientFraming& f = client->Framing();
  client->SendRaw(Join({f.Frame(create.GetData()), f.Frame(logout.GetData()), f.Frame(again.GetData())}));
  EXPECT_TRUE(WaitForOutputCount("Client 1 logged in as 'TRIPLE'", 2));
  EXPECT_EQ(OutputCount(") logged out"), 1);
  EXPECT_EQ(OutputCount("WARNING"), 0);
}

TEST_F(TransportE2E, CheckByteCountersCycleThroughAThousandAndOnePositions) {
  auto client = ReadyClient();
  // Logged on, the server takes each further logon off the wire and ignores it.
  pktLogon create = NewAccount("CYCLE");
  client->Send(create);
  ASSERT_EQ(client->ReceiveReply(), 255);
  ASSERT_TRUE(client->Receive()) << client->LastError();  // the online count
  // Client to server: the machine report took position 1 and the logon 2;
  // 1,001 more logons run round to 2, and the logout takes 3.
  std::vector<std::uint8_t> burst;
  for (int n = 0; n < 1001; ++n) client->Framing().AppendFrame(create.GetData(), burst);
  client->SendRaw(burst);
  clsPktLogout logout;
  client->Send(logout);
  ASSERT_TRUE(WaitForOutput(") logged out"));
  EXPECT_EQ(client->Framing().OutgoingPosition(), 3);
  // Server to client: the online count took position 1; 501 texts are 1,002
  // framed messages, each checked by the client, running round to 2.
  for (int n = 0; n < 501; ++n) server.Command("say n" + std::to_string(n));
  for (int n = 0; n < 501; ++n) {
    const auto text = client->Receive();
    ASSERT_TRUE(text) << "text " << n << ": " << client->LastError();
    ASSERT_EQ(text->text, "SERVER says :n" + std::to_string(n));
    ASSERT_EQ(text->As<clsPktText>().Color(), 200 + 256 * 200 + 65536 * 255);  // colour 12
  }
  EXPECT_EQ(client->Framing().IncomingPosition(), 2);
  EXPECT_EQ(OutputCount("WARNING"), 0);
}

// Connections that have not logged on hold at most half of the 100 slots:
// each one beyond that closes the oldest of them, and the newer ones are
// served as before.
TEST_F(TransportE2E, ConnectionsNotLoggedOnHoldHalfTheSlotsTheOldestMakingRoom) {
  std::vector<std::unique_ptr<ProtocolClient>> clients;
  for (int i = 0; i < 60; ++i) {
    // Every client from an address of its own, so the duplicate rule stays out of the way.
    clients.push_back(ReadyClient("127.0.1." + std::to_string(i + 1)));
  }
  EXPECT_TRUE(WaitForOutputCount("connections had not logged on, IP: ", 10));
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(clients[static_cast<std::size_t>(i)]->WaitForClose()) << i;
  pktLogon logon = BlankLogon();
  for (std::size_t i = 10; i < clients.size(); ++i) clients[i]->Send(logon);
  EXPECT_TRUE(WaitForOutputCount(kRefusedBlank, 50));
}

TEST_F(TransportE2E, ThirdConnectionFromOneAddressIsBooted) {
  auto first = ReadyClient();
  auto second = ReadyClient();
  ProtocolClient third;
  ASSERT_TRUE(third.Connect(Port()));
  EXPECT_TRUE(third.WaitForClose());
  EXPECT_TRUE(WaitForOutput("Client connected on 3, IP: 127.0.0.1"));
  EXPECT_TRUE(WaitForOutput("Booted multi-dup IP : 127.0.0.1"));
  pktLogon logon = BlankLogon();
  first->Send(logon);
  second->Send(logon);
  EXPECT_TRUE(WaitForOutputCount(kRefusedBlank, 2));
}

}  // namespace
