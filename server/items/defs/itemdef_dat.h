// itemdef.dat: the definitions the client shows, written after every read of
// item.ini. The server never reads it back.
#pragma once

// Writes definitions 1 to the table's end as 440-byte records, no header; a
// number no section defines is 440 zero bytes. The file is replaced whole or
// not at all; a failure is logged and the server goes on.
void modItemDef_Save_ItemDef();
