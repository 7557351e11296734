// itemdef.dat: the definitions the client shows, written after every read of
// item.ini, with the operator's four item lists beside it. The server never
// reads them back.
#pragma once

// Writes definitions 1 to the table's end as 440-byte records, no header; a
// number no section defines is 440 zero bytes. Then "item-weapon.csv",
// "item-food.csv", "item-armor.csv" and "item-wand.csv". Each file is
// replaced whole or not at all; a failure (a file, or one line that cannot
// be made) is logged and the others are still written.
void modItemDef_Save_ItemDef();
