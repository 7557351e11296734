#pragma once

struct PlayerRecord;

// The starter kit of a new character: the items its trained skills call for
// (once each), the STARTERITEM items, and the STARTERSPELL spells with their
// runes. Nothing in conquest. Items that find no free inventory slot are
// created and freed again without being given.
void modPlayer_Give_Starter_Items(PlayerRecord& record);
