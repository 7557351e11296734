#include "items/item_texts.h"

CheckedTable<ItemTextRecord> ItemTexts(0);
CheckedTable<ItemTextRecord> ItemDefTexts(0);
