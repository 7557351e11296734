// Handlers of the requests a client makes, most of them in the world.
#pragma once

#include <cstdint>

#include "core/transport/in_frame.h"

// In every handler whose body is shown, the work runs inside a guard, so a raised error ends in
// that handler's log line instead of reaching the caller.
void Recv_Text(std::int16_t Index, InFrame& in);
void Recv_Move_Player(std::int16_t Index, InFrame& in);
void Recv_Req_Big_View(std::int16_t Index, InFrame& in);
void Recv_Attack(std::int16_t Index, InFrame& in);
void Recv_Raise_Attrib(std::int16_t Index, InFrame& in);
void Recv_Raise_Skill(std::int16_t Index, InFrame& in);
void Recv_ReqSkillList(std::int16_t Index, InFrame& in);
void Recv_Train_Skill(std::int16_t Index, InFrame& in);
void Recv_Move_Item(std::int16_t Index, InFrame& in);
void Recv_Use_Item(std::int16_t Index, InFrame& in);
void Recv_Look(std::int16_t Index, InFrame& in);
void Recv_Stat_Check(std::int16_t Index, InFrame& in);
void Recv_Trade(std::int16_t Index, InFrame& in);
void Recv_UnTrain_Skill(std::int16_t Index, InFrame& in);
void Recv_Writing_Text(std::int16_t Index, InFrame& in);
void Recv_Request_Appeal(std::int16_t Index, InFrame& in);
void Recv_Appeal(std::int16_t Index, InFrame& in);
void Recv_Appeal_Del(std::int16_t Index, InFrame& in);
// Neither Recv_Cast nor Recv_Spell_Test tests the client state; each only requires the connection
// to hold a player slot.
void Recv_Cast(std::int16_t Index, InFrame& in);
void Recv_Spell_Test(std::int16_t Index, InFrame& in);
void Recv_Drop_Rune(std::int16_t Index, InFrame& in);
void Recv_Container_Action(std::int16_t Index, InFrame& in);
// Answered in every client state; the alignment test counts on that answer to show a stream stayed
// aligned.
void Recv_ReqSkillDef(std::int16_t Index, InFrame& in);
void Recv_Spell_Delete(std::int16_t Index, InFrame& in);
void Recv_Check_Item(std::int16_t Index, InFrame& in);
void Recv_Secure_Trade(std::int16_t Index, InFrame& in);
void Recv_Start_Secure_Trade(std::int16_t Index, InFrame& in);
// Unless client security is off, closes a non-staff client whose report has Data1 0. It sends
// staff a notice when the client's hour is neither the server's hour nor one behind it.
void Recv_Info3(std::int16_t Index, InFrame& in);
