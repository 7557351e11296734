/*
 * Hands world log lines to the server's log without changing them.
 */
#include "world/world_log.h"

#include "core/log/log.h"

void modWorld_Log(const std::string& text) { Add_Log(text); }
