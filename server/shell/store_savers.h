// Every store of the server, saved in one fixed order: world first, tribunal last.
#pragma once

// The shut-down and hourly save: all savers, untimed.
void Save_All_Stores();
// The two-day save of the game clock: the same savers in seven timed groups
// (traders before races), each followed by its NOTE line.
void Save_All_Stores_Timed();
