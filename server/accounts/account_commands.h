// The player commands that change the stored account: "PASSWORD" and "EMAIL".
// Each gets the whole command text, lead character included.
#pragma once

#include <cstdint>
#include <string>

// The new password is the text after its first 10 characters; only its hash
// is kept, and the reply does not repeat it. The hash is made off the loop:
// the answer comes when it is stored, and the player's other requests are
// served meanwhile. While one change is under way a second is refused with a
// reason, so the account is written in the order the player was answered.
// The change is dropped, unwritten, when the player logs out or the
// connection closes first, and dropped with a reason when the account's
// password was changed meanwhile by someone else (an administrator).
void modMisc_Change_Password(std::int16_t index, const std::string& text);
// The new address is the text after its first 7 characters, as typed; one
// that would break the activation mail (see email_address.h) is refused.
void modMisc_Change_Email(std::int16_t index, const std::string& text);

// The connection logged out: a password change still under way is dropped, so
// it never lands in a later logon on the same connection.
void modMisc_Password_Change_Forget(std::int16_t index);
