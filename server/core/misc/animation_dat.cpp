#include "core/misc/animation_dat.h"

#include "base/byte_image.h"
#include "base/error_guard.h"
#include "base/errors.h"
#include "core/misc/animation.h"
#include "platform/data_folder.h"

namespace {

// A text field of the record: blank-padded to its width.
void Padded(ByteWriter& w, const std::string& text, std::size_t width) {
  std::string field = text.substr(0, width);
  field.resize(width, ' ');
  w.Text(field, width);
}

}  // namespace

std::vector<std::uint8_t> AnimationDatImage(const std::vector<AnimationRecord>& table) {
  ByteWriter w(2 + table.size() * kAnimationRecordBytes);
  w.I16(static_cast<std::int16_t>(table.empty() ? -1 : static_cast<int>(table.size()) - 1));
  for (const AnimationRecord& r : table) {
    // A number no line defined is written as it was never set: all zero.
    if (r.InUse == 0) {
      w.Zeros(kAnimationRecordBytes);
      continue;
    }
    w.I16(r.InUse);
    if (r.Name.empty()) {
      w.Zeros(20);  // no NAME= line: never set
    } else {
      Padded(w, r.Name, 20);
    }
    for (int i = 1; i <= 20; ++i) w.I16(r.Frame[i]);
    for (int i = 1; i <= 20; ++i) w.I16(r.FrameSize[i]);
    for (int i = 1; i <= 20; ++i) Padded(w, r.Sound[i], 50);
    w.I16(r.Rotational);
    w.I16(r.FireLine);
    w.Zeros(97);
  }
  return w.Take();
}

void modItemDef_Save_Animation() {
  Guard("modItemDef_Save_Animation", [] {
    if (!platform::WriteFileAtomic(platform::DataPath("animation.dat"), AnimationDatImage(Animations)))
      RaiseError(ErrorKind::Other, platform::LastFileError());
  });
}
