// Stub until the animation loader lands: the table and the name look-up, with nothing loaded.
#include "core/animation.h"

#include "base/error_guard.h"
#include "base/errors.h"
#include "base/numbers.h"
#include "base/text.h"
#include "core/log.h"
#include "core/stub_trace.h"

std::vector<AnimationRecord> Animations;

void modAnimation_Init() { Stub_Trace("modAnimation_Init"); }

AnimationRecord& AnimationAt(int number) {
  // The negative check comes first, so the size_t cast never wraps; a bad number raises instead of
  // returning a reference.
  if (number < 0 || static_cast<std::size_t>(number) >= Animations.size()) RaiseError(ErrorKind::SubscriptOutOfRange);
  return Animations[static_cast<std::size_t>(number)];
}

std::int16_t modAnimation_ID(const std::string& text) {
  return Guard<std::int16_t>("modAnimation_ID", 0, [&]() -> std::int16_t {
    // A numeric text is returned as its number even when that record is out of range or not in
    // use.
    if (IsNumeric(text)) return CInt16(ParseNumber(text));
    // Both sides are trimmed and upper-cased, so the blank-padded stored names match plain text in
    // any case.
    const std::string name = UCaseAscii(TrimBlanks(text));
    for (std::size_t i = 0; i < Animations.size(); ++i)
      if (Animations[i].InUse != 0 && UCaseAscii(TrimBlanks(Animations[i].Name)) == name)
        return static_cast<std::int16_t>(i);
    // Returns 0, the same value Guard gives when the look-up raises.
    Add_Log("WARNING: modAnimation_ID unknown : " + text);
    return 0;
  });
}
