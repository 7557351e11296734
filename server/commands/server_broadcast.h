#pragma once
#include <string>
// The operator's broadcast: the text in colour 12 to every open connection and
// to every chat channel in use, and logged.
void modMisc_Broadcast_Server_Text(const std::string& text);
