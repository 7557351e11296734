#include "commands/chat/swear_filter.h"

#include "base/error_guard.h"
#include "base/text.h"
#include "core/settings/settings.h"

namespace {
constexpr std::string_view kMask = "!@#$";
}  // namespace

std::string modMisc_Chat_Filter(const std::string& text) {
  std::string out = text;
  try {
    if (Settings.SwearFilterOn == 0) return out;
    const std::size_t upper = Settings.SwearWords.size();
    for (std::size_t i = 1; i < upper; ++i) {
      const std::string word = UCaseAscii(TrimBlanks(Settings.SwearWords[i]));
      if (word.empty()) continue;
      // A word that the mask itself holds would be found again in every mask:
      // for such a word the search goes on after the mask instead of from the start.
      const bool inMask = kMask.find(word) != std::string_view::npos;
      std::size_t from = 0;
      for (;;) {
        const std::size_t at = UCaseAscii(out).find(word, from);
        if (at == std::string::npos) break;
        out = out.substr(0, at) + std::string(kMask) + out.substr(at + word.size());
        from = inMask ? at + kMask.size() : 0;
      }
    }
  } catch (...) {
    LogErrorLine("Error_modMisc_Chat_Filter : " + CurrentErrorDescription());
  }
  return out;
}
