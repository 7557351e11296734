#include "commands/info/motd_commands.h"

#include "base/error_guard.h"
#include "base/numbers.h"
#include "base/text.h"
#include "commands/chat/chat_guards.h"
#include "commands/dispatcher/keyword_table.h"
#include "core/transport/send.h"
#include "moderation/motd.h"
#include "platform/clock.h"
#include "players/player_record.h"
#include "protocol/text_colors.h"
#include "world/world_state.h"

namespace {

// One of the two messages and how its command reads.
struct MotdForm {
  const char* word;     // "MOTD" or "AMOTD": the listing and the answers name it
  MotdText& lines;
  double& changed;      // the world state's date of the last change
  bool trimmedListing;  // the administrators' lines are listed without their filling
  std::int32_t setColor;
};

// A line as the players see it: the stored 200 characters; a line never set
// shows as blanks rather than as the zero bytes it is stored with.
std::string Shown(const FixedText& line) { return line.NeverSet() ? std::string(line.Width(), ' ') : line.Raw(); }

void Run_Motd(const MotdForm& form, std::int16_t index, const std::string& text) {
  const std::size_t keyword = 1 + std::string_view(form.word).size();
  if (TrimBlanks(text).size() == keyword) {
    for (int i = 0; i < 6; ++i) {
      const std::string line = Shown(form.lines[static_cast<std::size_t>(i)]);
      Send_Text(index, std::string(form.word) + " " + std::to_string(i) + " : " +
                           (form.trimmedListing ? TrimBlanks(line) : line),
                kTextBlack);
    }
    return;
  }
  // The line number is the one character right after the keyword; anything
  // but a digit there (a blank, say) fails with the error line.
  const double n = ParseNumber(Text_Rest(text, keyword).substr(0, 1));
  if (n < 0 || n > 5) {
    Send_Text(index, "Index out of range", kTextOrange);
    return;
  }
  FixedText& line = form.lines[static_cast<std::size_t>(n)];
  // "/MOTD3" alone empties line 3. The line goes out to other players, so it
  // keeps none of the marks that would steer their clients.
  line.Assign(TrimBlanks(Strip_Control_Marks(text.size() > keyword + 2 ? text.substr(keyword + 2) : std::string())));
  form.changed = platform::Now_Serial();
  Send_Text(index, std::string(form.word) + " " + std::to_string(static_cast<int>(n)) + " set to: " + line.Raw(),
            form.setColor);
}

}  // namespace

void modMisc_MOTD(std::int16_t index, const std::string& text) {
  Guard("modMisc_MOTD", [&] {
    const MotdForm form{"MOTD", MotdLines, WorldState.MotdDate, false, kTextOrange};
    if (TrimBlanks(text).size() != 5 && PlayerAt(Command_Slot(index)).Admin == 0) return;
    Run_Motd(form, index, text);
  });
}

void modMisc_Admin_MOTD(std::int16_t index, const std::string& text) {
  Guard("modMisc_Admin_MOTD", [&] {
    Run_Motd({"AMOTD", AdminMotdLines, WorldState.AdminMotdDate, true, kTextPaleBlue}, index, text);
  });
}
