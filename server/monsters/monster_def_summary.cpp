// monsterdef.dat: what the client shows of each monster definition. The
// server writes it after every read of monster.ini and never reads it back.
#include <string>

#include "base/byte_image.h"
#include "base/error_guard.h"
#include "core/log/log.h"
#include "monsters/monster_defs.h"
#include "platform/data_folder.h"

namespace {

constexpr std::size_t kSummaryRecordSize = 131;
constexpr std::size_t kSummaryReserved = 100;

void Write_Summary(ByteWriter& out, const MonsterDef& d) {
  out.I16(-1);
  out.I16(0);
  out.Fixed(d.Name);
  out.I16(d.Image);
  out.I16(d.ImageType);
  out.I16(d.Level);
  out.U8(d.NotAttackable != 0 ? 0 : 1);
  out.Zeros(kSummaryReserved);
}

}  // namespace

void modMonsterDef_Save() {
  Guard("modMonsterDef_Save", [] {
    const int last = MonsterDefs.Upper();
    ByteWriter out(4 + static_cast<std::size_t>(last + 1 > 0 ? last + 1 : 0) * kSummaryRecordSize);
    out.I32(last);
    for (int n = 0; n <= last; ++n) {
      // Number 0 is never a definition, whatever its entry holds.
      const MonsterDef& d = MonsterDefs.at(n);
      if (n >= 1 && d.Active != 0)
        Write_Summary(out, d);
      else
        out.Zeros(kSummaryRecordSize);
    }
    // Replaced whole: a shorter table leaves nothing of a longer earlier file.
    if (!platform::WriteFileAtomic(platform::DataPath("monsterdef.dat"), out.Bytes())) {
      Add_Log("Error_modMonsterDef_Save : " + platform::LastFileError());
    }
  });
}
