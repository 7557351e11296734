#include "monsters/monster_attack_log.h"

#include "core/log/stub_trace.h"

void modMonster_Log_Attack(std::int16_t, std::int16_t, std::int16_t) { Stub_Trace("modMonster_Log_Attack"); }
