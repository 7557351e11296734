/*
 * Serializes ItemUseDefs into itemuse.dat as fixed-size records, one per rule number from 1. Image
 * sets the byte layout through its call order, and Write_ItemUse_Record checks the result against
 * kItemUseRecordSize. The saver zero-fills hidden rules and raises any write failure into its
 * Guard.
 */
#include "items/defs/itemuse_dat.h"

#include "base/byte_image.h"
#include "base/error_guard.h"
#include "base/errors.h"
#include "itemuse/itemuse_defs.h"
#include "platform/data_folder.h"

namespace {

// Writes a ten-element 16-bit array in index order.
void I16s(ByteWriter& w, const std::array<std::int16_t, 10>& values) {
  for (const std::int16_t v : values) w.I16(v);
}

// The call order is the file layout: moving, adding or resizing a field shifts every later offset
// and trips the size check below.
void Image(ByteWriter& w, const ItemUseDef& r) {
  w.I16(r.Active);
  w.I16(r.PkChange);
  w.I16(r.ItemTool);
  w.I16(r.ItemFocus);
  I16s(w, r.SuccessItem);
  I16s(w, r.SuccessItemQty);
  for (const std::int16_t v : {r.SetResurrectSpot, r.PublicUse, r.Warp, r.ItemToolQty, r.Hidden, r.MortarSpeed,
                               r.UseItemSkillReq, r.SuccessTool, r.SuccessFocus})
    w.I16(v);
  I16s(w, r.FailedItem);
  I16s(w, r.FailedItemQty);
  for (const std::int16_t v : {r.FailedTool, r.FailedFocus, r.Skill, r.SkillMin, r.SkillMax, r.SkillXpSuccess,
                               r.SkillXpFailure, r.SurfaceWater, r.NeedFlatSurface, r.Range, r.UsePlayerPosition,
                               r.NeedUnlevelSurface})
    w.I16(v);
  w.Fixed(r.SuccessMsg);
  w.Fixed(r.FailedMsg);
  for (const std::int16_t v : {r.LockFocus, r.KeyFocus, r.StaminaCost, r.ShowWriting, r.DispKeyFocus, r.PreserveData,
                               r.OwnLand, r.DigUnderground, r.SurfaceOnly, r.UndergroundOnly, r.PickLock, r.SetWriting})
    w.I16(v);
  // Spare bytes are written as they are, which keeps the later fields at their offsets.
  w.Raw(r.Spare1);
  w.I16(r.SetAim);
  w.Raw(r.Spare2);
  for (const std::int16_t v : {r.SetFocusData8, r.UseAllQty, r.FailedDamage, r.DisarmTrap, r.PlotUse, r.ResetItemUse,
                               r.ResetWeapon, r.ResetArmor, r.RaiseLand, r.LowerLand, r.RenewInnRoom, r.FishVariance,
                               r.NotOnPlayer, r.GiveSkillBonus})
    w.I16(v);
  w.Fixed(r.FocusSubType);
  for (const std::int16_t v : {r.ReverseTool, r.Heal, r.HealPoison, r.PlayerUsageTimeout, r.MonsterId, r.SurfaceGround,
                               r.Animation, r.Drunk})
    w.I16(v);
  // Guild is written as 32 bits, like the Player entries below; the other fields here are 16 bits.
  w.I32(r.Guild);
  for (const std::int16_t v : {r.ItemFocusQty, r.SurfaceUnderground, r.Revive, r.Mana, r.MortarDamage}) w.I16(v);
  I16s(w, r.ProximityItem);
  I16s(w, r.ProximityRange);
  for (const std::int16_t v : {r.HasProximity, r.AddSurfaceWater, r.AddAirWater, r.AddTame, r.Perks, r.MagicBonus})
    w.I16(v);
  for (const std::int32_t v : r.Player) w.I32(v);
  w.I16(r.FactionRank);
  w.I16(r.Trigger);
  w.I16(r.SetFocusData1);
  w.Raw(r.Spare3);
}

}  // namespace

void Write_ItemUse_Record(std::vector<std::uint8_t>& out, const ItemUseDef& r) {
  ByteWriter w(kItemUseRecordSize);
  Image(w, r);
  // The error is raised before anything is appended, so out never receives a record of the wrong
  // size.
  if (w.Size() != kItemUseRecordSize) RaiseError(ErrorKind::Other, "item-use record image of a wrong size");
  out.insert(out.end(), w.Bytes().begin(), w.Bytes().end());
}

void modItemDef_Save_ItemUse() {
  Guard("modItemDef_Save_ItemUse", [] {
    std::vector<std::uint8_t> out;
    const int last = ItemUseDefs.Upper();
    // This only reserves space; when the table is empty, the loop adds nothing and the file is
    // written empty.
    if (last > 0) out.reserve(static_cast<std::size_t>(last) * kItemUseRecordSize);
    for (int n = 1; n <= last; ++n) {
      const ItemUseDef& r = ItemUseDefs.at(n);
      // A hidden rule keeps its slot as zeros, so rule n still starts at (n-1) times the record
      // size.
      if (r.Hidden != 0) {
        out.insert(out.end(), kItemUseRecordSize, 0);
      } else {
        Write_ItemUse_Record(out, r);
      }
    }
    // The failure is raised here rather than logged, leaving the report to Guard.
    if (!platform::WriteFileAtomic(platform::DataPath("itemuse.dat"), out))
      RaiseError(ErrorKind::Other, platform::LastFileError());
  });
}
