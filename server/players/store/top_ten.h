// The operator's report of the strongest stored characters, "TopTen.txt".
#pragma once

// Writes "TopTen.txt" in the data folder from every record of player.dat
// (administrators and cheaters left out; ties keep the earlier record).
// False, with the error line logged, when the file was not written.
bool modPlayer_TopTen();
