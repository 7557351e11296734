// Every store of the server, saved in the world save's one journaled commit:
// the world, the characters and every other store of one moment.
#pragma once

// The shut-down, hourly and console save, untimed. With worldInBackground the
// commit is written on a worker (the hourly and the console's save); the
// stop's save is written before it returns.
void Save_All_Stores(bool worldInBackground = false);
// The two-day save of the game clock: the same commit, then the savers' seven
// timed groups (traders before races), each followed by its NOTE line.
void Save_All_Stores_Timed();
