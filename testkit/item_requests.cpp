#include "testkit/item_requests.h"

#include "protocol/messages/item_messages.h"
#include "protocol/messages/location_messages.h"

void Send_Move_Item(ProtocolClient& c, int type, std::int32_t index, int x, int y, std::int16_t to) {
  clsPktMoveItem m;
  m.MoveType(type);
  m.iIndex(index);
  m.Xpos(x);
  m.Ypos(y);
  m.pIndex(to);
  c.Send(m);
}

std::function<bool(const ProtocolClient::Incoming&)> Item_Location(std::int16_t itemID, int spot) {
  return [=](const ProtocolClient::Incoming& in) {
    if (in.id != 19) return false;
    const auto m = in.As<clsPktItemLocation>();
    return m.ItemID() == itemID && m.spot() == spot;
  };
}
