// PLOT land by the tribunal's vote: the owner's request, the members' claim
// and un-claim of the parcel they stand on, and what the third approval
// carries out. The four player commands are declared in modes/tribunal_commands.h.
#pragma once

#include <cstdint>

// Makes the parcel of a PLOT-claim task (its slot in TribunalTasks) PLOT land
// and pays the former owner and the rights holders prestige; the caller
// erases the task.
void modTribunal_Plot_Claim_DoIt(std::int32_t task);
// Makes the parcel of an un-claim task unclaimed land that pays no prestige.
void modTribunal_Un_Claim_DoIt(std::int32_t task);
