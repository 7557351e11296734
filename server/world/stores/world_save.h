// Saving and loading the world: world.dat, the layer files and the stores
// kept with the world.
#pragma once

#include <cstddef>
#include <cstdint>

// Writes world.dat, the layer files, the stores kept with the world and every
// character changed since the last save (online, or left since) as one
// journaled batch, and tells the players "World saved".
void modWorld_Save_World();
// True when the last modWorld_Save_World failed to commit (an error, a full
// disk): what changed since the save before it is only in memory. A save held
// off after a failed load is no failure; it logs its own line.
bool modWorld_Last_Save_Failed();
// The same save with the loop held only while the stores and characters are
// copied in memory: the copy is written and committed on a worker, and the
// save ends ("World saved", the last NOTE line) back on the loop. A save asked
// for while one is being written is skipped with a log line; a foreground save
// first waits for the one being written.
void modWorld_Save_World_In_Background();
// Whether modWorld_Save_World_In_Background uses a worker at all: the server
// turns it on, as its loop runs the saves' ends; off (tests that drive no
// loop), the save is written before the call returns.
void modWorld_Set_Background_Saves(bool on);
// Makes ready, at the sizes of the world now, the buffers a background save
// copies the large stores into, builds the images of the stores that grow
// with the world in, builds player.dat's writes in (for a character in every
// slot) and the characters' images in, and starts the threads it hands the
// copies and the writing to: so that no save (the first one included) takes
// fresh memory or starts threads on the loop (fresh pages cost the loop many
// times the copy). Done when background saves are turned on and after each
// world load; nothing while they are off.
void modWorld_Prepare_Save_Buffers();
// The bytes the last background save had to take fresh on the loop for its
// copies of the large stores, those images and the characters' images: 0
// when its buffers were ready.
std::size_t modWorld_Last_Save_Fresh_Bytes();
// True while a save started in the background is being written.
bool modWorld_Save_Running();
// Waits until a save being written is committed and ends it: for whatever
// reads or copies the stores (a load, a backup), which must not meet them
// half switched.
void modWorld_Wait_For_Save();
// Reads them back (creating a new world when there is none of the configured
// size). World_Running is left as it was: start-up sets it after the load.
void modWorld_Load_World();
// True when the last modWorld_Load_World found no world to load (none, or one
// of another map size) and made a new one instead: that world is in memory
// alone until it is saved.
bool modWorld_Load_Made_New_World();

// Set (-1) when a load stopped part way, cleared by a whole load or a new
// world. While it is set the stores on disk hold the only whole copy of the
// world, and no save writes over them.
extern std::int16_t World_Unsaveable;
