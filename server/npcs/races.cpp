#include "npcs/races.h"

#include "core/log/stub_trace.h"

CheckedTable<RaceAlly> RaceAllies(1);

// Stand-ins until the races issue: each only leaves its name in the trace.
void modRace_Init() { Stub_Trace("modRace_Init"); }
void modRace_Save() { Stub_Trace("modRace_Save"); }
void modRace_Process() { Stub_Trace("modRace_Process"); }
void modMonster_Load_Race() { Stub_Trace("modMonster_Load_Race"); }
void modMonster_Save_Race() { Stub_Trace("modMonster_Save_Race"); }
void modMonster_Init_Ally() { Stub_Trace("modMonster_Init_Ally"); }
void modMonster_Ally_Save() { Stub_Trace("modMonster_Ally_Save"); }
void modRace_Remove_Monster_Event(std::int16_t) { Stub_Trace("modRace_Remove_Monster_Event"); }
void modMonster_Race_Stats_DoIt(std::int16_t, std::int16_t) { Stub_Trace("modMonster_Race_Stats_DoIt"); }
