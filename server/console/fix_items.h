// The console's Fix Items pass: repairs the links between Items and MapItems.
#pragma once

void FixItems();
