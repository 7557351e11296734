#include "items/defs/itemdef_dat.h"

#include "base/byte_image.h"
#include "base/error_guard.h"
#include "core/log/log.h"
#include "items/defs/item_def_image.h"
#include "items/defs/item_defs.h"
#include "platform/data_folder.h"

void modItemDef_Save_ItemDef() {
  Guard("modItemDef_Save_ItemDef", [] {
    const int last = ItemDefs.Upper();
    ByteWriter out(last > 0 ? static_cast<std::size_t>(last) * kItemDefRecordSize : 0);
    for (int id = 1; id <= last; ++id) WriteRecord(out, ItemDefs.at(id));
    if (!platform::WriteFileAtomic(platform::DataPath("itemdef.dat"), out.Bytes())) {
      Add_Log("Error_modItemDef_Save_ItemDef : " + platform::LastFileError());
    }
  });
}
