// Services of subsystems that are not built yet leave their names here, so a
// test can see which were called and in what order. The trace goes to the file
// named by the environment variable TARROWMERE_TRACE; without it nothing is written.
#pragma once

void Stub_Trace(const char* name);
