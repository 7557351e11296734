/*
 * Changes how a character is drawn. modMisc_Image_Change splits "name,number" or "number" and
 * keeps the caller as the target unless he has the Admin or SuperAdmin flag. It finds the target
 * by shown name, checks the range and the reserved images, then sets Image and sends a world
 * update at the target's cell. modMisc_Dynamic_Image_Change reads one number after the keyword,
 * checks it against its part's range and stores it as a byte. Parse failures raise inside Guard
 * and never change the character.
 */
#include "commands/info/image_change.h"

#include <string_view>

#include "base/error_guard.h"
#include "base/errors.h"
#include "base/numbers.h"
#include "base/text.h"
#include "commands/dispatcher/keyword_table.h"
#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "players/player_record.h"
#include "protocol/text_colors.h"
#include "world/view/view_window.h"

namespace {

// The lowest character slot, monsters excepted, whose shown name (with an
// administrator's marks) is the upper-cased name; 0 when none is.
int Find_Character(const std::string& name) {
  // A blank name matches nothing, so an in-use slot with an empty name is never chosen.
  if (name.empty()) return 0;
  for (int s = 1; s <= Player.Upper(); ++s) {
    const PlayerRecord& p = PlayerAt(s);
    // Slots without a connection, such as monsters, are passed over, even when they sit lower and
    // carry the same name as a player.
    if (p.InUse == 0 || p.ConnectionIndex == NoConnection) continue;
    // DisplayName includes an administrator's marks, so "@CARL" finds Carl and "CARL" does not.
    if (UCaseAscii(TrimBlanks(DisplayName(p))) == name) return s;
  }
  return 0;
}

// These images belong to the character the operator names in
// RESERVEDIMAGENAME=; with no name set nobody takes them.
bool Reserved_Image(double number) { return number == 431 || number == 432 || number == 441 || number == 442; }

// A substring test on upper-cased text: an owner of "ER" matches "HERO".
bool May_Take_Reserved(const PlayerRecord& caller) {
  const std::string& owner = Settings.RESERVEDIMAGENAME;
  if (owner.empty()) return false;
  return UCaseAscii(DisplayName(caller)).find(UCaseAscii(owner)) != std::string::npos;
}

}  // namespace

void modMisc_Image_Change(std::int16_t index, const std::string& text) {
  Guard("modMisc_Image_Change", [&] {
    const std::int16_t slot = Command_Slot(index);
    const PlayerRecord& caller = PlayerAt(slot);
    // Under faction rules only the Admin flag passes; a super administrator without it is refused
    // silently.
    if (Settings.FACTIONRULES != 0 && caller.Admin == 0) return;
    const bool admin = caller.Admin != 0 || caller.SuperAdmin != 0;
    const std::string ownName = UCaseAscii(TrimBlanks(DisplayName(caller)));

    // "name,number" or "number"; commas past the first are dropped.
    const std::string arg = Text_Rest(text, 7);
    // Example: "bob,1,2" gives first "bob" and second "12", because the later commas are dropped.
    const std::size_t comma = arg.find(',');
    const std::string first = arg.substr(0, comma);
    std::string second;
    if (comma != std::string::npos) {
      for (const char ch : std::string_view(arg).substr(comma + 1)) {
        if (ch != ',') second += ch;
      }
    }
    std::string target = UCaseAscii(TrimBlanks(first));
    double number = 0;
    if (IsNumeric(second)) number = ParseNumber(second);
    // A numeric first part wins: "/IMAGE 12" sets number 12 and aims at the caller, whatever
    // follows a comma.
    if (IsNumeric(first)) {
      number = ParseNumber(first);
      target = ownName;
    }
    // A plain player's named target is replaced, so "/IMAGE bob,12" changes his own image.
    if (!admin) target = ownName;

    const int found = Find_Character(target);
    // Rounding happens before the checks. No target, a negative number or one of 1000 and up
    // returns without an answer.
    number = RoundHalfEven(number);
    if (found == 0 || number < 0 || number >= 1000) return;
    // Checked before the reserved test, so a plain player's 431 gets this range message and not
    // the refusal.
    if (!admin && number > 100) {
      Send_Text(index, "Image # must be from 0 to 100", kTextOrange);
      return;
    }
    // The reserved test reads the caller's name, not the target's.
    if (Reserved_Image(number) && !May_Take_Reserved(caller)) {
      Send_Text(index, "You are NOT READY!", kTextCream);
      return;
    }
    PlayerRecord& p = PlayerAt(found);
    // The number lies in 0..999 here, so it fits the 16-bit field.
    p.Image = static_cast<std::int16_t>(number);
    modWorld_Send_Update(p.Xpos, p.Ypos, p.Zpos, 0);
  });
}

void modMisc_Dynamic_Image_Change(std::int16_t index, const std::string& text, std::int16_t part) {
  Guard("modMisc_Dynamic_Image_Change", [&] {
    const std::int16_t slot = Command_Slot(index);
    // The mark, the word and one separating character.
    const std::int16_t n = CInt16(ParseNumber(Text_Rest(text, part == BodyChest ? 7 : 6)));
    if (n <= 0) {
      Send_Text(index, "Image number must be > 0", kTextOrange);
      return;
    }
    // The head takes 1..99; every other part takes 1..9.
    if (part == BodyHead && n >= 100) {
      Send_Text(index, "Image number must be < 100", kTextOrange);
      return;
    }
    if (part != BodyHead && n > 9) {
      Send_Text(index, "Image number must be < 10", kTextOrange);
      return;
    }
    PlayerRecord& p = PlayerAt(slot);
    const auto value = static_cast<std::uint8_t>(n);
    switch (part) {
      case BodyHead: p.HeadImage = value; break;
      case BodyArms: p.ArmsImage = value; break;
      case BodyChest: p.ChestImage = value; break;
      case BodyLegs: p.LegsImage = value; break;
      // Any other part raises before the update is sent.
      default: RaiseError(ErrorKind::InvalidArgument);
    }
    modWorld_Send_Update(p.Xpos, p.Ypos, p.Zpos, 0);
  });
}
