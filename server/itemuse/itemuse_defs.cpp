#include "itemuse/itemuse_defs.h"

#include <string>
#include <utility>

#include "core/log/log.h"
#include "items/defs/itemuse_dat.h"
#include "itemuse/itemuse_expansion.h"
#include "itemuse/itemuse_ini.h"
#include "platform/data_folder.h"

CheckedTable<ItemUseDef> ItemUseDefs(0);

bool modItemUse_Init() {
  ItemUseIniRead read;
  std::string text;
  if (!platform::ReadTextFile(platform::FindFileCaseInsensitive("itemuse.ini"), text)) {
    read.Error = platform::LastFileError();
  } else {
    read = ReadItemUseIni(text);
  }
  if (!read.Error.empty()) {
    Add_Log(ItemUseIniErrorLine(read));
    return false;
  }
  // Only a whole read replaces the rules the game runs on and the client's copy of them.
  ItemUseDefs = std::move(read.Defs);
  modItemUse_Calc_SubTypes();
  modItemDef_Save_ItemUse();
  modItemUse_Export();
  return true;
}
