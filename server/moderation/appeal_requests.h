// The appeal requests of a connection: the list, a new appeal or an edit, and
// deleting one.
#pragma once

#include <cstdint>

class clsPktAppeal;

// Every appeal the viewer may see, each as an appeal message whose Admin
// byte says whether he may edit it, then the totals line and his own count.
void modAppeal_Send_All(std::int16_t index);
// A new appeal (aIndex 0 or less, or a copy of the sender's own), or an edit
// of appeal aIndex from the listing (Admin byte 1); answered with the stored
// appeal's number.
void modAppeal_Add(std::int16_t index, const clsPktAppeal& request);
// Answered with one raw byte: 255 deleted, 0 refused; nothing for a free or
// unknown record.
void modAppeal_Delete(std::int16_t index, std::int16_t appeal);
