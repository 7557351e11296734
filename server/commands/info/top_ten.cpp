#include "commands/info/top_ten.h"

#include <array>
#include <string_view>

#include "base/error_guard.h"
#include "base/errors.h"
#include "base/text.h"
#include "commands/dispatcher/keyword_table.h"
#include "core/transport/send.h"
#include "players/skills/skill_defs.h"
#include "players/store/player_directory.h"
#include "protocol/text_colors.h"

namespace {

struct RankWord {
  std::string_view word;
  int stat;
};

// The ranking values after the skills: where each word's value stands in a
// directory entry.
constexpr RankWord kWords[] = {{"LEVEL", 100},    {"LIFE", 101},      {"STAMINA", 102},
                               {"MANA", 103},     {"STRENGTH", 104},  {"DEXTERITY", 105},
                               {"QUICKNESS", 106}, {"INTELLIGENCE", 107}, {"WISDOM", 108}};

// Characters of this level or more never rank.
constexpr int kStaffLevel = 500;
// A piece of the answer goes out once it passes this many characters.
constexpr std::size_t kPieceLength = 200;

struct Place {
  int entry = 0;
  int value = 0;
};

}  // namespace

void modMisc_TopTen(std::int16_t index, const std::string& text) {
  Guard("modMisc_TopTen", [&] {
    const std::string arg = TrimBlanks(Text_Rest(text, 8));
    std::string lookup = arg;
    int stat = modPlayer_SkillID(lookup);
    if (stat == 0) {
      const std::string word = UCaseAscii(arg);
      for (const RankWord& w : kWords) {
        if (w.word == word) stat = w.stat;
      }
      if (stat == 0) {
        Send_Text(index, "Skill/atrib not found", kTextOrange);
        return;
      }
    }
    // A number typed past the ranking values fails before anything is sent,
    // whether or not any entry would have been looked at.
    if (stat < 0 || stat > 200) RaiseError(ErrorKind::SubscriptOutOfRange);

    std::array<Place, 10> places{};
    for (int u = 1; u <= PlayerDirectory.Upper(); ++u) {
      const DirectoryEntry& e = PlayerDirectory.at(u);
      if (e.InUse == 0 || e.Deleted != 0 || e.Level >= kStaffLevel) continue;
      const int v = e.Stats.at(stat);
      // Strictly lower: an equal value keeps the earlier entry ahead, and a
      // value of 0 or below never takes an empty place.
      for (std::size_t p = 0; p < places.size(); ++p) {
        if (places[p].value >= v) continue;
        for (std::size_t q = places.size() - 1; q > p; --q) places[q] = places[q - 1];
        places[p] = {u, v};
        break;
      }
    }

    std::string piece = "Topten " + UCaseAscii(arg) + " :: ";
    for (const Place& p : places) {
      if (p.entry == 0) continue;
      piece += PlayerDirectory.at(p.entry).Name.Trimmed() + "-" + std::to_string(p.value) + ", ";
      if (piece.size() > kPieceLength) {
        Send_Text(index, piece, kTextPaleBlue);
        piece.clear();
      }
    }
    if (!piece.empty()) Send_Text(index, piece, kTextPaleBlue);
  });
}
