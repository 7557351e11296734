// The world's log entry for the connection, logon and character-flow lines.
#pragma once

#include <string>

// Passes the line on to the server's log unchanged.
void modWorld_Log(const std::string& text);
