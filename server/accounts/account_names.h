// The names an account may be given. One rule for every place that stores
// one (a new account at its logon, "CLIENTADD", an exception from address
// bans): the name fits its field and holds no byte that would break a text
// line, a list, a file path or the client's in-band marks.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// ClientName, the first field of an account record.
inline constexpr std::size_t kAccountNameWidth = 20;

// Why the name, trimmed of blanks, may not name an account: the reason as it
// follows "Sorry, " in a refusal; "" when it may.
std::string Account_Name_Fault(std::string_view name);
