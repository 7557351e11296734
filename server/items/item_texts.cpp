#include "items/item_texts.h"

CheckedTable<ItemTextRecord> ItemTexts(0);
