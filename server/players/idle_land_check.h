// Characters whose players stay away too long lose what they hold in the
// world: their land parcels, their tamed monsters and traders (a trader's
// gold falls where it stood) and the ownership of the wooden doors they set.
#pragma once

// Walks the player directory once; run at midnight of game days 15 and 30.
void modPlayer_Idle_Land_Check();
