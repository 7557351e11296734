// What a world save cut short by a crash or a failed rename leaves behind is
// dealt with before the stores are read or written again, so that a load
// never sees some stores new and some old.
#pragma once

// Carries out the journal of an interrupted world save (every rename it
// names), or drops a save whose journal was cut short, and logs what it did.
// Raises when the journal cannot be carried out: the stores are then mixed
// and must be neither loaded nor saved over until it is.
void modWorld_Finish_Interrupted_Save();

// Removes the temporary files of interrupted whole-file writes from the data
// folder, with a log line naming them. Only after the journal was dealt with:
// until then its temporary files are the new half of the world.
void modWorld_Remove_Save_Leftovers();
