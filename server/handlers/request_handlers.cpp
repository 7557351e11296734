// The in-world requests are not built yet: each handler only takes its
// message and trailer. Filled in with the request handlers.
#include "handlers/request_handlers.h"

#include "core/transport/stub_handler.h"
#include "protocol/messages/appeal_messages.h"
#include "protocol/messages/handshake_messages.h"
#include "protocol/messages/item_messages.h"
#include "protocol/messages/magic_messages.h"
#include "protocol/messages/map_messages.h"
#include "protocol/messages/skill_messages.h"
#include "protocol/messages/stats_messages.h"
#include "protocol/messages/text_messages.h"
#include "protocol/messages/trade_messages.h"

void Recv_Text(std::int16_t Index, InFrame& in) { Stub_Handler<pktText>("Recv_Text", Index, in); }
void Recv_Move_Player(std::int16_t Index, InFrame& in) {
  Stub_Handler<clsPktMovePlayer>("Recv_Move_Player", Index, in);
}
void Recv_Req_Big_View(std::int16_t Index, InFrame& in) {
  Stub_Handler<clsPktReqBigView>("Recv_Req_Big_View", Index, in);
}
void Recv_Attack(std::int16_t Index, InFrame& in) { Stub_Handler<clsPktAttack>("Recv_Attack", Index, in); }
void Recv_Raise_Attrib(std::int16_t Index, InFrame& in) {
  Stub_Handler<clsPktRaiseAttribute>("Recv_Raise_Attrib", Index, in);
}
void Recv_Raise_Skill(std::int16_t Index, InFrame& in) {
  Stub_Handler<clsPktRaiseSkill>("Recv_Raise_Skill", Index, in);
}
void Recv_Train_Skill(std::int16_t Index, InFrame& in) {
  Stub_Handler<clsPktTrainSkill>("Recv_Train_Skill", Index, in);
}
void Recv_Move_Item(std::int16_t Index, InFrame& in) { Stub_Handler<clsPktMoveItem>("Recv_Move_Item", Index, in); }
void Recv_Use_Item(std::int16_t Index, InFrame& in) { Stub_Handler<clsPktuseItem>("Recv_Use_Item", Index, in); }
void Recv_Look(std::int16_t Index, InFrame& in) { Stub_Handler<clsPktLook>("Recv_Look", Index, in); }
void Recv_Stat_Check(std::int16_t Index, InFrame& in) { Stub_Handler<clsPktStatCheck>("Recv_Stat_Check", Index, in); }
void Recv_Trade(std::int16_t Index, InFrame& in) { Stub_Handler<clsPktTrade>("Recv_Trade", Index, in); }
void Recv_UnTrain_Skill(std::int16_t Index, InFrame& in) {
  Stub_Handler<clsPktUnTrainSkill>("Recv_UnTrain_Skill", Index, in);
}
void Recv_Writing_Text(std::int16_t Index, InFrame& in) {
  Stub_Handler<clsPktWrtingText>("Recv_Writing_Text", Index, in);
}
void Recv_Request_Appeal(std::int16_t Index, InFrame& in) {
  Stub_Handler<clsPktRequestAppeal>("Recv_Request_Appeal", Index, in);
}
void Recv_Appeal(std::int16_t Index, InFrame& in) { Stub_Handler<clsPktAppeal>("Recv_Appeal", Index, in); }
void Recv_Appeal_Del(std::int16_t Index, InFrame& in) { Stub_Handler<clsPktAppealDel>("Recv_Appeal_Del", Index, in); }
void Recv_Cast(std::int16_t Index, InFrame& in) { Stub_Handler<clsPktCast>("Recv_Cast", Index, in); }
void Recv_Spell_Test(std::int16_t Index, InFrame& in) { Stub_Handler<clsPktSpellTest>("Recv_Spell_Test", Index, in); }
void Recv_Drop_Rune(std::int16_t Index, InFrame& in) { Stub_Handler<clsPktDropRune>("Recv_Drop_Rune", Index, in); }
void Recv_Container_Action(std::int16_t Index, InFrame& in) {
  Stub_Handler<clsPktContainerAction>("Recv_Container_Action", Index, in);
}
void Recv_Spell_Delete(std::int16_t Index, InFrame& in) {
  Stub_Handler<clsPktSpellDelete>("Recv_Spell_Delete", Index, in);
}
void Recv_Check_Item(std::int16_t Index, InFrame& in) { Stub_Handler<clsPktCheckItem>("Recv_Check_Item", Index, in); }
void Recv_Secure_Trade(std::int16_t Index, InFrame& in) {
  Stub_Handler<clsPktSecureTrade>("Recv_Secure_Trade", Index, in);
}
void Recv_Start_Secure_Trade(std::int16_t Index, InFrame& in) {
  Stub_Handler<clsPktStartSecureTrade>("Recv_Start_Secure_Trade", Index, in);
}
void Recv_Info3(std::int16_t Index, InFrame& in) { Stub_Handler<clsPktInfo3>("Recv_Info3", Index, in); }
