/*
 * Carries out the STEALTH, WALK and SUICIDE keywords on the speaker's own character. Each one
 * turns the connection index into a player slot with Command_Slot and changes that slot's record.
 * STEALTH and WALK then redraw the speaker's cell through modWorld_Send_Update so other players'
 * views match the Stealth flag. SUICIDE leaves the damage and the death message to
 * modPlayer_Reduce_Life and counts only the blows that land.
 */
#include "commands/player/stealth_suicide.h"

#include <string>

#include "commands/dispatcher/keyword_table.h"
#include "commands/global_message.h"
#include "core/time/game_time.h"
#include "core/transport/send.h"
#include "players/life.h"
#include "players/player_record.h"
#include "players/stealth_scan.h"
#include "protocol/text_colors.h"
#include "world/view/view_window.h"

namespace {

// The cap on the Suicide counter. Once the counter reaches it, SUICIDE does nothing.
constexpr std::int16_t kSuicidesPerStay = 2;
// More than any life, so the blow always kills whoever it does not spare.
constexpr std::int16_t kSuicideBlow = 32000;

// Resends the speaker's cell so those who see it are redrawn with the new Stealth state.
void Redraw_Place(const PlayerRecord& p) { modWorld_Send_Update(p.Xpos, p.Ypos, p.Zpos, 0); }

}  // namespace

void Player_Stealth_Command(std::int16_t index) {
  const std::int16_t slot = Command_Slot(index);
  PlayerRecord& p = PlayerAt(slot);
  // Every early return happens before the roll and sends nothing.
  if (p.Life <= 0 || p.Stealth == 1) return;
  if (GetTime() < p.NextStealthTime) return;
  // Any nonzero Admin flag lifts the equalized-zone block.
  if (p.Equalized != 0 && p.Admin == 0) return;
  p.Stealth = 1;
  std::int16_t divisor = 1;
  // Only a successful roll redraws the cell. A failure tells the speaker in red and sends nothing
  // to anyone else.
  if (modPlayer_Stealth(slot, divisor) != 0) {
    Send_Text(index, "You are sneaking.", kTextGreen);
    Redraw_Place(p);
  } else {
    Send_Text(index, "You failed to sneak.", kTextRed);
  }
}

void Player_Walk_Command(std::int16_t index) {
  PlayerRecord& p = PlayerAt(Command_Slot(index));
  p.Stealth = 0;
  Redraw_Place(p);
  Send_Text(index, "You are walking", kTextOrange);
}

void Player_Suicide_Command(std::int16_t index) {
  const std::int16_t slot = Command_Slot(index);
  // Past the cap the command is silent and no blow is dealt.
  if (PlayerAt(slot).Suicide >= kSuicidesPerStay) return;
  // The death itself is told by the blow; administrators and gods are spared it.
  if (modPlayer_Reduce_Life(slot, kSuicideBlow, -1, 0) == 0) return;
  PlayerRecord& p = PlayerAt(slot);
  // The counter rises only when the blow landed, so a spared administrator or god never uses up an
  // attempt.
  p.Suicide = static_cast<std::int16_t>(p.Suicide + 1);
  modMisc_Send_Global_Message(p.Name.Trimmed() + " commited suicide!", kTextOrange);
}
