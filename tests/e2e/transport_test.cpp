// The transport of the real server over loopback: handshake, check bytes,
// framing, slots and the duplicate-address rule, driven by testkit's client.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/check_byte_algorithms.h"
#include "protocol/handshake_messages.h"
#include "protocol/text_messages.h"
#include "testkit/protocol_client.h"
#include "testkit/server_fixture.h"

namespace {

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

TEST_F(TransportE2E, MachineReportSetsTheStringsAndTheLogonState) {
  ProtocolClient client;
  ASSERT_TRUE(client.Connect(Port()));
  ASSERT_TRUE(client.HandshakeAndInfo2("00-1A-2B-3C-4D-5E", "Model 42"));
  EXPECT_TRUE(WaitForTrace("modMisc_Check_MAC_Ban(Model42, 00-1A-2B-3C-4D-5E)"));
  pktLogon logon;
  client.Send(logon);  // taken in state 3
  EXPECT_TRUE(WaitForTrace("Recv_Logon"));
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
  pktLogon logon;
  const auto frame = client->Framing().Frame(logon.GetData());
  client->SendRaw(std::span(frame).first(70));
  // A second connection's refusal is logged after the first half has been read.
  ProtocolClient marker;
  ASSERT_TRUE(marker.Connect(Port(), "127.0.0.2"));
  marker.SendRaw(std::vector<std::uint8_t>{9});
  ASSERT_TRUE(WaitForOutput("BOOTED : Expected Version packet  : 2"));
  EXPECT_EQ(TraceCount("Recv_Logon"), 0);
  client->SendRaw(std::span(frame).subspan(70));
  EXPECT_TRUE(WaitForTrace("Recv_Logon"));
  client->Send(logon);  // still aligned: the next message passes its trailer
  EXPECT_TRUE(WaitForTrace("Recv_Logon", 2));
  EXPECT_EQ(OutputCount("WARNING"), 0);
}

TEST_F(TransportE2E, ThreeMessagesInOneArrivalAreThreeMessages) {
  auto client = ReadyClient();
  pktLogon logon;
  ClientFraming& f = client->Framing();
  client->SendRaw(Join({f.Frame(logon.GetData()), f.Frame(logon.GetData()), f.Frame(logon.GetData())}));
  EXPECT_TRUE(WaitForTrace("Recv_Logon", 3));
  client->Send(logon);
  EXPECT_TRUE(WaitForTrace("Recv_Logon", 4));
  EXPECT_EQ(OutputCount("WARNING"), 0);
}

TEST_F(TransportE2E, CheckByteCountersCycleThroughAThousandAndOnePositions) {
  auto client = ReadyClient();
  // Client to server: the machine report took position 1; 1,001 logons run to 1000, 0, 1.
  pktLogon logon;
  std::vector<std::uint8_t> burst;
  for (int n = 0; n < 1001; ++n) client->Framing().AppendFrame(logon.GetData(), burst);
  client->SendRaw(burst);
  ASSERT_TRUE(WaitForTrace("Recv_Logon", 1001));
  EXPECT_EQ(client->Framing().OutgoingPosition(), 1);
  // Server to client: 501 texts are 1,002 framed messages, each checked by the client.
  for (int n = 0; n < 501; ++n) server.Command("say n" + std::to_string(n));
  for (int n = 0; n < 501; ++n) {
    const auto text = client->Receive();
    ASSERT_TRUE(text) << "text " << n << ": " << client->LastError();
    ASSERT_EQ(text->text, "SERVER says :n" + std::to_string(n));
    ASSERT_EQ(text->As<clsPktText>().Color(), 200 + 256 * 200 + 65536 * 255);  // colour 12
  }
  EXPECT_EQ(client->Framing().IncomingPosition(), 1);
  EXPECT_EQ(OutputCount("WARNING"), 0);
}

TEST_F(TransportE2E, HundredConnectionsAreServedAndTheNextIsRefused) {
  std::vector<std::unique_ptr<ProtocolClient>> clients;
  for (int i = 0; i < 100; ++i) {
    // Every client from an address of its own, so the duplicate rule stays out of the way.
    clients.push_back(ReadyClient("127.0.1." + std::to_string(i + 1)));
  }
  ASSERT_TRUE(WaitForOutput("Client connected on 100, IP: 127.0.1.100"));
  ProtocolClient extra;
  ASSERT_TRUE(extra.Connect(Port(), "127.0.2.1"));
  EXPECT_TRUE(extra.WaitForClose());
  EXPECT_TRUE(WaitForOutput("Client connection refused!"));
  // Everyone served is still served.
  pktLogon logon;
  for (auto& c : clients) c->Send(logon);
  EXPECT_TRUE(WaitForTrace("Recv_Logon", 100));
}

TEST_F(TransportE2E, ThirdConnectionFromOneAddressIsBooted) {
  auto first = ReadyClient();
  auto second = ReadyClient();
  ProtocolClient third;
  ASSERT_TRUE(third.Connect(Port()));
  EXPECT_TRUE(third.WaitForClose());
  EXPECT_TRUE(WaitForOutput("Client connected on 3, IP: 127.0.0.1"));
  EXPECT_TRUE(WaitForOutput("Booted multi-dup IP : 127.0.0.1"));
  pktLogon logon;
  first->Send(logon);
  second->Send(logon);
  EXPECT_TRUE(WaitForTrace("Recv_Logon", 2));
}

}  // namespace
