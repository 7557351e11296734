// The operator's list of all stored characters, player.csv.
#pragma once

// Writes player.csv in the data folder: a line of column names, then one line
// per written record of player.dat in record order. The number of characters
// written, or -1 when the file was not written (its error line is logged).
long long modPlayer_Export();
