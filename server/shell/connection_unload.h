#pragma once
// The unload's pass over the connection slots: every logged-on account's
// character leaves the world (saved), its socket is closed, and, when saving,
// its account record is written back.
void Unload_Connections(bool save);
