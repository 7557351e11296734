#pragma once
// Timer6's minute: counts the logon minutes of every connection and boots
// accounts that reached LOGONTIMELIMIT.
void Logon_Time_Limit_Pass();
