/*
 * Builds animation, projectile and sound messages and sends each one either to a single connection
 * or to every in-world connection whose character sees the cell. The message carries no level; the
 * level only feeds the view test. Each function runs its body through GuardWith, which writes an
 * error line in that function's own wording when the body fails. Animations and projectiles are
 * dropped silently when their table entry is not in use.
 */
#include "world/view/effect_broadcasts.h"

#include <vector>

#include "base/error_guard.h"
#include "core/connections/client_record.h"
#include "core/misc/animation.h"
#include "core/transport/send.h"
#include "players/player_view.h"
#include "protocol/messages/effect_messages.h"

namespace {

// Broadcasts walk connections 1 to 100 only.
constexpr std::int16_t kLastConnection = 100;

// Every connection in the world whose character sees one of the cells.
template <class Sees>
void Broadcast(const std::vector<std::uint8_t>& message, Sees sees) {
  for (std::int16_t i = 1; i <= kLastConnection; ++i) {
    const ClientRecord& c = ClientAt(i);
    // A connection not yet ClientInWorld is skipped even when its character stands on the cell.
    if (c.ClientState == ClientInWorld && sees(c.PlayerIndex)) Send_Data(i, message, -1, -1);
  }
}

}  // namespace

void modMisc_Send_Animation(std::int16_t animation, std::int16_t x, std::int16_t y, std::int16_t level,
                            std::int16_t connection) {
  auto send = [&] {
    // InUse 0 sends and logs nothing. An index outside the table fails inside AnimationAt instead,
    // and the guard logs it.
    if (AnimationAt(animation).InUse == 0) return;
    clsPktAnimation2 packet;
    packet.AnimationID(animation);
    packet.Xpos(x);
    packet.Ypos(y);
    const std::vector<std::uint8_t> message = packet.GetData();
    // A given connection gets the message with no view or level check.
    if (connection != 0) {
      Send_Data(connection, message, -1, -1);
      return;
    }
    Broadcast(message, [&](std::int16_t player) { return modPlayer_In_View(player, x, y, level) != 0; });
  };
  // The animation's log line drops the error description; the projectile's line below appends it.
  GuardWith([](const std::string&) { return std::string("Error: modMisc_Send_Animation"); }, send);
}

void modMisc_Send_Projectile(std::int16_t animation, std::int16_t startX, std::int16_t startY, std::int16_t level,
                             std::int16_t stopX, std::int16_t stopY, std::int16_t connection) {
  auto send = [&] {
    if (AnimationAt(animation).InUse == 0) return;
    clsPktProjectile packet;
    packet.AnimationID(animation);
    packet.XposStart(startX);
    packet.YposStart(startY);
    packet.XposStop(stopX);
    packet.YposStop(stopY);
    const std::vector<std::uint8_t> message = packet.GetData();
    if (connection != 0) {
      Send_Data(connection, message, -1, -1);
      return;
    }
    // Seeing either end is enough. A player who sees both still gets one copy, because each
    // connection is tested once.
    Broadcast(message, [&](std::int16_t player) {
      return modPlayer_In_View(player, startX, startY, level) != 0 ||
             modPlayer_In_View(player, stopX, stopY, level) != 0;
    });
  };
  GuardWith([](const std::string& d) { return "Error: modMisc_Send_Projectile : " + d; }, send);
}

void modMisc_Send_Sound(const std::string& sound, std::int16_t x, std::int16_t y, std::int16_t level) {
  auto send = [&] {
    clsPktSound packet;
    packet.Sound(sound);  // played once: Looping stays off
    Broadcast(packet.GetData(), [&](std::int16_t player) { return modPlayer_In_View(player, x, y, level) != 0; });
  };
  // This line is prefixed "Error_", unlike the colon form of the other two.
  GuardWith([](const std::string&) { return std::string("Error_modMisc_Send_Sound"); }, send);
}
