#include "core/misc/animation.h"

#include <sstream>

#include "base/error_guard.h"
#include "base/errors.h"
#include "base/numbers.h"
#include "base/text.h"
#include "core/log/log.h"
#include "core/misc/animation_dat.h"
#include "core/settings/settings.h"
#include "platform/data_folder.h"

std::vector<AnimationRecord> Animations;

namespace {

bool StartsWith(const std::string& upper, const char* key) { return upper.rfind(key, 0) == 0; }

// Fills the field in place rather than moving a padded copy into it: the copy
// was one allocation more per line, and GCC 12 at -O2 follows the moved
// string's small-buffer branch with the padded length and reports a read past
// that buffer (-Wstringop-overread) on a path no string of that length takes.
void AssignPadded(std::string& field, const std::string& text, std::size_t width) {
  field.assign(text, 0, width);
  field.resize(width, ' ');
}

std::int16_t NumberAfter(const std::string& line, std::size_t keyLength) {
  return CInt16(ParseNumber(line.substr(keyLength)));
}

// A folder or an unreadable file stops the read as a missing one does, with its own cause.
std::vector<std::string> ReadLines(const std::string& path) {
  std::string text;
  if (!platform::ReadTextFile(path, text)) {
    if (platform::LastFileError() == ErrorDescription(ErrorKind::FileNotFound)) RaiseError(ErrorKind::FileNotFound);
    RaiseError(ErrorKind::Other, platform::LastFileError() + " : " + path);
  }
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// Fills the table from the file's lines; raises on the first bad line.
void Parse(const std::vector<std::string>& lines, std::vector<AnimationRecord>& table) {
  int count = 0;
  std::int16_t last = 0;
  for (const std::string& line : lines) {
    if (StartsWith(UCaseAscii(line.substr(0, 10)), "ANIMATION=")) {
      ++count;
      last = NumberAfter(line, 10);
    }
  }
  if (last < 0) RaiseError(ErrorKind::SubscriptOutOfRange);
  table.assign(static_cast<std::size_t>(last) + 1, AnimationRecord{});
  Add_Log("Animation Count=" + std::to_string(count));

  std::size_t current = 0;
  int frame = 0;
  auto record = [&]() -> AnimationRecord& {
    if (current >= table.size()) RaiseError(ErrorKind::SubscriptOutOfRange);
    return table[current];
  };
  auto frameSlot = [&]() -> std::size_t {
    // A frame size or sound before the record's first frame has no frame to belong to.
    if (frame < 1 || frame > 20) RaiseError(ErrorKind::SubscriptOutOfRange);
    return static_cast<std::size_t>(frame);
  };
  for (const std::string& line : lines) {
    if (!line.empty() && line[0] == ';') continue;
    if (TrimBlanks(line).empty()) continue;
    const std::string upper = UCaseAscii(line);
    if (StartsWith(upper, "ANIMATION=")) {
      const std::int16_t n = NumberAfter(line, 10);
      if (n < 0 || static_cast<std::size_t>(n) >= table.size()) RaiseError(ErrorKind::SubscriptOutOfRange);
      current = static_cast<std::size_t>(n);
      AnimationRecord& r = record();
      r.InUse = -1;
      for (auto& s : r.Sound) s.clear();
      frame = 0;
    } else if (StartsWith(upper, "NAME=")) {
      AssignPadded(record().Name, UCaseAscii(TrimBlanks(line.substr(5))), 20);
    } else if (StartsWith(upper, "ROTATIONAL")) {
      record().Rotational = -1;
    } else if (StartsWith(upper, "FIRELINE")) {
      record().FireLine = -1;
    } else if (StartsWith(upper, "FRAMESIZE=")) {
      const std::size_t slot = frameSlot();
      record().FrameSize[slot] = NumberAfter(line, 10);
    } else if (StartsWith(upper, "FRAME=")) {
      const std::int16_t value = NumberAfter(line, 6);
      ++frame;
      const std::size_t slot = frameSlot();  // a 21st frame is an error
      record().Frame[slot] = value;
    } else if (StartsWith(upper, "SOUND=")) {
      const std::size_t slot = frameSlot();
      record().Sound[slot] = UCaseAscii(TrimBlanks(line.substr(6))).substr(0, 50);
    } else {
      Add_Log("WARNING: Animation.ini unknown line : " + LineForLog(line));
    }
  }
}

}  // namespace

bool modAnimation_Init() {
  return Guard<bool>("modAnimation_Init", false, [] {
    std::vector<AnimationRecord> fresh;
    Parse(ReadLines(platform::FindFileCaseInsensitive("animation.ini")), fresh);
    Animations = std::move(fresh);
    if (Settings.EXPLODEANIMATION == 0) Settings.EXPLODEANIMATION = modAnimation_ID("EXPLODE");
    modItemDef_Save_Animation();
    return true;
  });
}

AnimationRecord& AnimationAt(int number) {
  if (number < 0 || static_cast<std::size_t>(number) >= Animations.size()) RaiseError(ErrorKind::SubscriptOutOfRange);
  return Animations[static_cast<std::size_t>(number)];
}

std::int16_t modAnimation_ID(const std::string& text) {
  return Guard<std::int16_t>("modAnimation_ID", 0, [&]() -> std::int16_t {
    if (IsNumeric(text)) return CInt16(ParseNumber(text));
    const std::string name = UCaseAscii(TrimBlanks(text));
    for (std::size_t i = 0; i < Animations.size(); ++i)
      if (Animations[i].InUse != 0 && UCaseAscii(TrimBlanks(Animations[i].Name)) == name)
        return static_cast<std::int16_t>(i);
    Add_Log("WARNING: modAnimation_ID unknown : " + text);
    return 0;
  });
}
