// Every store of the server, saved in one fixed order: world first, tribunal last.
#pragma once

// The shut-down and hourly save: all savers, untimed. With worldInBackground
// the world save is written on a worker (the hourly save); the stop's save
// is written before it returns.
void Save_All_Stores(bool worldInBackground = false);
// The two-day save of the game clock: the same savers in seven timed groups
// (traders before races), each followed by its NOTE line.
void Save_All_Stores_Timed();
