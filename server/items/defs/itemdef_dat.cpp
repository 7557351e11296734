/*
 * Writes the definition table as a binary image and four CSV lists in one pass over ids 1 to
 * Upper(). Each file goes through WriteFileAtomic. Every failure is logged with the
 * "Error_modItemDef_Save_ItemDef : " prefix, and the remaining files are still written.
 */
#include "items/defs/itemdef_dat.h"

#include "base/byte_image.h"
#include "base/error_guard.h"
#include "core/log/log.h"
#include "items/defs/item_csv_lists.h"
#include "items/defs/item_def_image.h"
#include "items/defs/item_defs.h"
#include "items/defs/item_rules.h"
#include "platform/data_folder.h"

namespace {

void Error_Line(const std::string& description) {
  Add_Log("Error_modItemDef_Save_ItemDef : " + description);
}

void Write(const char* name, std::string_view text) {
  if (!platform::WriteFileAtomic(platform::DataPath(name), text))
    Error_Line(platform::LastFileError());
}

}  // namespace

void modItemDef_Save_ItemDef() {
  Guard("modItemDef_Save_ItemDef", [] {
    const int last = ItemDefs.Upper();
    // Reserves capacity for Upper() records, or 0 when the table is empty.
    ByteWriter out(last > 0 ? static_cast<std::size_t>(last) * kItemDefRecordSize : 0);
    std::string weapons = Weapon_Csv_Header();
    std::string food = Food_Csv_Header();
    std::string armor = Armor_Csv_Header();
    std::string wands = Wand_Csv_Header();
    for (int id = 1; id <= last; ++id) {
      const ItemDef& d = ItemDefs.at(id);
      // The record is written outside the inner guard, so it enters the image even when its CSV
      // lines fail.
      WriteRecord(out, d);
      // One line that cannot be made is left out; the lists go on.
      GuardWith([](const std::string& e) { return "Error_modItemDef_Save_ItemDef : " + e; }, [&] {
        // A throw here ends the guarded lambda, so lists tested after it miss this definition too;
        // lines already appended stay.
        if (d.Class == ItemClassWeapon || d.Class == ItemClassAmmo) weapons += Weapon_Csv_Line(d);
        // The food list goes by Is_Eatable rather than class, so a weapon that feeds appears in
        // both the weapon and food lists.
        if (modItemDef_Is_Eatable(static_cast<std::int16_t>(id))) food += Food_Csv_Line(d);
        if (d.Class == ItemClassArmor) armor += Armor_Csv_Line(d);
        if (d.Class == ItemClassWand) wands += Wand_Csv_Line(d);
      });
    }
    const auto bytes = out.Bytes();
    if (!platform::WriteFileAtomic(platform::DataPath("itemdef.dat"), bytes)) Error_Line(platform::LastFileError());
    Write("item-weapon.csv", weapons);
    Write("item-food.csv", food);
    Write("item-armor.csv", armor);
    Write("item-wand.csv", wands);
  });
}
