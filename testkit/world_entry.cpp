#include "testkit/world_entry.h"

#include "protocol/messages/handshake_messages.h"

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

std::unique_ptr<ProtocolClient> Logged_On(int port, const std::string& from, const std::string& account, bool create) {
  auto client = std::make_unique<ProtocolClient>();
  if (!client->Connect(port, from) || !client->HandshakeAndInfo2()) return nullptr;
  if (client->Logon(account, "pw", create).reply != 255) return nullptr;
  if (!client->Receive()) return nullptr;  // the online count
  return client;
}

bool Create_Character(ProtocolClient& client, const std::string& name) {
  pktCreate m = Demo_Character(name);
  client.Send(m);
  return client.ReceiveAnswer().reply == 255;
}

bool Enter_World(ProtocolClient& client, const std::string& name) {
  clsPktEnter enter;
  enter.Name(name);
  client.Send(enter);
  if (client.ReceiveAnswer().reply != 255) return false;
  clsPktEnterFinal final;
  client.Send(final);
  if (client.ReceiveAnswer().reply != 255) return false;
  while (auto in = client.Receive()) {
    if (in->text.rfind("Last /POST change : ", 0) == 0) return true;
  }
  return false;
}
