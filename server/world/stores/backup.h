// Ten rotating copies of the data folder's files: each backup fills the next
// folder "auto-backup1" .. "auto-backup10" beside the stores, replacing the
// files of the same name it held and leaving its other files alone.
#pragma once

#include <cstdint>

// Copies every store, map, settings, program, text, list and script file
// into the next backup folder (WorldState.BackupSlot). The copies hold the
// accounts, so folder and files are the owner's alone.
void modWorld_Auto_Backup();
