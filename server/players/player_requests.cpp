#include "players/player_requests.h"

#include "core/log/stub_trace.h"

void modPlayer_Raise_Attrib(std::int16_t, std::int16_t) { Stub_Trace("modPlayer_Raise_Attrib"); }
void modPlayer_Raise_Skill(std::int16_t, std::int16_t) { Stub_Trace("modPlayer_Raise_Skill"); }
void modPlayer_Train_Skill(std::int16_t, std::int16_t) { Stub_Trace("modPlayer_Train_Skill"); }
void modPlayer_UnTrain_Skill(std::int16_t, std::int16_t) { Stub_Trace("modPlayer_UnTrain_Skill"); }
void modPlayer_Look(std::int16_t, std::int16_t) { Stub_Trace("modPlayer_Look"); }
