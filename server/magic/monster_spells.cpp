// Spells monsters cast at characters.
#include "magic/monster_spells.h"

#include <cctype>

#include "core/log/stub_trace.h"
#include "core/misc/misc_geometry.h"
#include "players/player_record.h"
#include "world/view/sight_line.h"

namespace {

std::string Traced(const char* name, const std::string& text) { return std::string(name).append(": ").append(text); }

// The slot written after the spell's word, 0 when the text names none.
int Target_Of(const std::string& text) {
  const auto blank = text.find(' ');
  if (blank == std::string::npos || blank + 1 >= text.size() || text.size() - blank > 6) return 0;
  int slot = 0;
  for (std::size_t i = blank + 1; i < text.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return 0;
    slot = slot * 10 + (text[i] - '0');
  }
  return slot;
}

}  // namespace

// Stand-ins until the spells on items, discovery and monster spells issue: nothing is cast.
// Each leaves its name and command text in the trace. The reach of the offensive spells is already known to callers,
// so it is answered; every other outcome is a refusal.
std::int16_t modMagic_offensive_Spell(std::int16_t caster, const std::string& text, const std::string&, std::int16_t,
                                      std::int16_t, std::int16_t, std::int16_t, float) {
  Stub_Trace(Traced("modMagic_offensive_Spell", text).c_str());
  const int t = Target_Of(text);
  if (caster < Player.Lower() || caster > Player.Upper() || t < Player.Lower() || t > Player.Upper()) return 0;
  const PlayerRecord& s = Player.at(caster);
  const PlayerRecord& p = Player.at(t);
  if (s.Zpos != p.Zpos) return 0;
  std::int16_t door = 0;
  if (modMisc_Dist(s.Xpos, s.Ypos, p.Xpos, p.Ypos) > 7) return 10;
  if (modMisc_Open_Sight_Line(s.Xpos, s.Ypos, s.Zpos, p.Xpos, p.Ypos, p.Zpos, door) == 0) return 10;
  return 0;
}

void modMisc_Nova_Player(std::int16_t, std::int16_t, const std::string& text) {
  Stub_Trace(Traced("modMisc_Nova_Player", text).c_str());
}
void modMisc_Ice_Player(std::int16_t, std::int16_t, const std::string& text) {
  Stub_Trace(Traced("modMisc_Ice_Player", text).c_str());
}
void modMisc_Hero_Player(std::int16_t, std::int16_t, const std::string& text) {
  Stub_Trace(Traced("modMisc_Hero_Player", text).c_str());
}
void modMagic_Heal_Player(std::int16_t, std::int16_t, const std::string& text) {
  Stub_Trace(Traced("modMagic_Heal_Player", text).c_str());
}
