// The operator's list of all stored characters, player.csv.
#pragma once

// Writes player.csv in the data folder: a line of column names, then one line
// per written record of player.dat in record order.
void modPlayer_Export();
