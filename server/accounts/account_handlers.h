// Handlers of the logon and character messages.
#pragma once

#include <cstdint>

#include "core/transport/in_frame.h"

void Recv_Logon(std::int16_t Index, InFrame& in);
// Runs the gate again for the logon a connection sent, once its password work
// has come back.
void Resume_Logon(std::int16_t Index);
void Recv_Create(std::int16_t Index, InFrame& in);
void Recv_ReqPlayerList(std::int16_t Index, InFrame& in);
void Recv_Logout(std::int16_t Index, InFrame& in);
void Recv_Delete(std::int16_t Index, InFrame& in);
void Recv_Enter(std::int16_t Index, InFrame& in);
void Recv_Enter_Final(std::int16_t Index, InFrame& in);
void Recv_Exit_World(std::int16_t Index, InFrame& in);
void Recv_ReqClientList(std::int16_t Index, InFrame& in);
