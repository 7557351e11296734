// What an account's e-mail address may hold. The address goes into the
// activation mail, a client command ("@@\\//MAIL address, subject, body")
// that the administrator's client acts on, so it must not be able to end
// that command's line or its address field.
#pragma once

#include <string>
#include <string_view>

// Why the address is refused, to follow "may not hold ": "control characters"
// (a CR LF would start a line of its own) or "commas" (a comma ends the
// address field); nullptr for an address that may be stored and mailed.
const char* Email_Address_Fault(std::string_view address);

// The address a fixed-width field holds (the new-account logon's, a stored
// record's): up to its first NUL, since a field never filled holds only NULs,
// with the blanks around it trimmed.
std::string Email_Address_In_Field(std::string_view field);
