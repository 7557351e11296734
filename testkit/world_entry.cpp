/*
 * Drives a ProtocolClient against a running server through logon, character creation and the
 * two-step entry, each wait widened by Answer_Patience for its scope. Logged_On and
 * Enter_World_Messages are the building blocks; Create_Characters and Enter_Characters repeat them
 * per account, one loopback address each, and Walk_Step retries a move until the server stops
 * answering too soon.
 */
#include "testkit/world_entry.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>

#include "base/text.h"
#include "protocol/messages/effect_messages.h"
#include "protocol/messages/handshake_messages.h"
#include "protocol/messages/location_messages.h"
#include "protocol/messages/map_messages.h"

pktCreate Demo_Character(const std::string& name) {
  pktCreate m;
  m.Name(name);
  m.Life(40);
  m.Strength(50);
  m.Dexterity(50);
  m.Quickness(50);
  m.Intelligence(40);
  m.Wisdom(40);
  m.SetSkill(0, 1);
  m.SetSkill(1, 3);
  m.Head(2);
  m.Arms(3);
  m.Chest(4);
  m.Legs(5);
  return m;
}

Answer_Patience::Answer_Patience(ProtocolClient& client) : client_(client), patience_(client.Patience()) {
  // Patience only grows here: a client already waiting longer keeps its own, and the destructor
  // restores the value saved in patience_.
  client_.SetPatience(std::max(patience_, kAnswerPatience));
}

Answer_Patience::~Answer_Patience() { client_.SetPatience(patience_); }

std::unique_ptr<ProtocolClient> Logged_On(int port, const std::string& from, const std::string& account, bool create) {
  auto client = std::make_unique<ProtocolClient>();
  const Answer_Patience patience(*client);
  if (!client->Connect(port, from) || !client->HandshakeAndInfo2()) return nullptr;
  if (client->Logon(account, "pw", create).reply != 255) return nullptr;
  // Even an accepted logon fails the call when that following message never arrives.
  if (!client->Receive()) return nullptr;  // the online count
  return client;
}

bool Create_Character(ProtocolClient& client, const std::string& name) {
  const Answer_Patience patience(client);
  pktCreate m = Demo_Character(name);
  client.Send(m);
  return client.ReceiveAnswer().reply == 255;
}

bool Enter_World(ProtocolClient& client, const std::string& name) { return !Enter_World_Messages(client, name).empty(); }

bool Enter_World(ProtocolClient& client, const std::string& name, std::vector<ProtocolClient::Incoming>* seen) {
  std::vector<ProtocolClient::Incoming> got = Enter_World_Messages(client, name);
  if (seen != nullptr) seen->insert(seen->end(), got.begin(), got.end());
  return !got.empty();
}

std::vector<ProtocolClient::Incoming> Enter_World_Messages(ProtocolClient& client, const std::string& name) {
  const Answer_Patience patience(client);
  clsPktEnter enter;
  enter.Name(name);
  client.Send(enter);
  ProtocolClient::Answer first = client.ReceiveAnswer();
  // Each step must be answered 255; messages that arrived before each answer are kept in order.
  if (first.reply != 255) return {};
  std::vector<ProtocolClient::Incoming> got = std::move(first.before);
  clsPktEnterFinal final;
  client.Send(final);
  ProtocolClient::Answer second = client.ReceiveAnswer();
  if (second.reply != 255) return {};
  got.insert(got.end(), second.before.begin(), second.before.end());
  // The welcome ends with the list of the players in the world.
  while (auto in = client.Receive()) {
    got.push_back(*in);
    if (in->id == 41 && in->text.rfind("\r\nPlayers online: ", 0) == 0) return got;
  }
  // A client that falls quiet before that line makes the whole entry count as failed.
  return {};
}

namespace {
std::string Loopback(std::size_t i) { return "127.0.0." + std::to_string(i + 1); }
}  // namespace

bool Create_Characters(int port, const std::vector<std::string>& accounts, const std::vector<std::string>& names) {
  for (std::size_t i = 0; i < accounts.size() && i < names.size(); ++i) {
    // Each client is destroyed at the end of its iteration; only as many pairs as the shorter of
    // the two lists are used.
    auto client = Logged_On(port, Loopback(i), accounts[i], true);
    if (!client || !Create_Character(*client, names[i])) return false;
  }
  return true;
}

std::vector<std::unique_ptr<ProtocolClient>> Enter_Characters(int port, const std::vector<std::string>& accounts,
                                                              const std::vector<std::string>& names) {
  std::vector<std::unique_ptr<ProtocolClient>> clients;
  for (std::size_t i = 0; i < accounts.size() && i < names.size(); ++i) {
    auto client = Logged_On(port, Loopback(i), accounts[i], false);
    if (!client || !Enter_World(*client, names[i])) return {};
    // Those already in the world take the notice of the arrival; what came
    // before it stays for the test.
    const std::string notice = names[i] + " has entered the world.";
    for (const auto& earlier : clients) {
      std::vector<ProtocolClient::Incoming> before;
      std::optional<ProtocolClient::Incoming> in;
      while ((in = earlier->Receive()) && !(in->id == 41 && in->text == notice)) before.push_back(std::move(*in));
      // If an earlier client never sees the notice, the whole result is empty.
      if (!in) return {};
      // The messages read ahead of the notice are handed back to that client through PutBack.
      earlier->PutBack(std::move(before));
    }
    clients.push_back(std::move(client));
  }
  return clients;
}

int Read_Slot_Of(ProtocolClient& client, const std::string& name,
                 const std::function<void(const ProtocolClient::Incoming&)>& take) {
  while (auto in = client.Receive()) {
    take(*in);
    // Names are compared after trailing blanks are trimmed off the message's name field.
    if (in->id == 17 && RTrimBlanks(in->As<clsPktPlayerLocation>().Name()) == name) {
      return static_cast<int>(in->As<clsPktPlayerLocation>().Index());
    }
  }
  return 0;
}

std::vector<ProtocolClient::Incoming> Walk_Step(ProtocolClient& client, int direction, int viewOffset) {
  std::vector<ProtocolClient::Incoming> got;
  // A new character walks every 0.725 s at most; a few tries cover any interval.
  for (int tries = 0; tries < 50; ++tries) {
    clsPktMovePlayer move;
    move.Direction(direction);
    move.ViewOffset(viewOffset);
    client.Send(move);
    std::optional<ProtocolClient::Incoming> in;
    while ((in = client.Receive())) {
      got.push_back(*in);
      // Event 33 answers the move; every message up to it is collected.
      if (in->id == 33) break;
    }
    if (!in) return {};
    // Result 1 is too soon, so the move is sent again after 100 ms; any other result ends the
    // walk. Fifty tries spend up to 5 s asleep, far past 0.725 s.
    if (in->As<clsPktEvent>().Result() != 1) return got;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  // After fifty answers of 1 the messages are returned anyway, their last event still 1.
  return got;
}

int Step_Result(const std::vector<ProtocolClient::Incoming>& got) {
  // -1 marks no answering event, as with Walk_Step's empty result.
  if (got.empty() || got.back().id != 33) return -1;
  return got.back().As<clsPktEvent>().Result();
}
