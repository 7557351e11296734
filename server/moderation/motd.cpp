/*
 * Makes six blank 200-character lines and holds both messages.
 */
#include "moderation/motd.h"

MotdText Blank_Motd() {
  return {FixedText(200), FixedText(200), FixedText(200), FixedText(200), FixedText(200), FixedText(200)};
}

MotdText MotdLines = Blank_Motd();
MotdText AdminMotdLines = Blank_Motd();
