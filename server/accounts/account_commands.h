// The player commands that change the stored account: "PASSWORD" and "EMAIL".
// Each gets the whole command text, lead character included.
#pragma once

#include <cstdint>
#include <string>

// The new password is the text after its first 10 characters; only its hash
// is kept, and the reply does not repeat it.
void modMisc_Change_Password(std::int16_t index, const std::string& text);
// The new address is the text after its first 7 characters, as typed.
void modMisc_Change_Email(std::int16_t index, const std::string& text);
