// Account passwords are never kept in clear. A record holds an Argon2id hash
// (libsodium) of the password, trimmed and upper-cased so that the match stays
// blind to letter case, in the first bytes of its reserved block behind a
// format marker; its Password field is blank. Records written before hashing
// still carry the clear text there until their first good logon.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/connections/client_record.h"

// The hash cost: about 9 ms for one verification on the reference machine
// (16 MiB, two passes, one lane).
inline constexpr unsigned long long kPasswordOpsLimit = 2;
inline constexpr std::size_t kPasswordMemLimit = 16u * 1024u * 1024u;

// True for a password that is empty once its blanks are taken off.
bool Password_Is_Blank(std::string_view text);

bool Password_Is_Hashed(const ClientRecord& c);
// A record from before hashing: no hash, and a password that is not blank.
bool Password_Is_Clear(const ClientRecord& c);

// Stores the hash of password (trimmed, upper-cased, cut to the field's 20
// characters) and blanks the Password field. False (record unchanged) when
// the password is blank or the hash could not be made.
bool Password_Set(ClientRecord& c, std::string_view password);

enum class PasswordCheck { NoMatch, Match, MatchNeedsUpdate };
// Compares the typed password, trimmed and upper-cased, with the record's.
// MatchNeedsUpdate: it matched, but the record holds it in clear or hashed
// with other costs. A blank typed password never matches.
PasswordCheck Password_Check(const ClientRecord& c, std::string_view typed);

// Hashes a clear password in place; true when the record changed.
bool Password_Convert(ClientRecord& c);

// The password as an account field: the Password text and the hash block.
void Password_Copy(const ClientRecord& from, ClientRecord& to);
// True when both records hold the same password field (as Password_Copy takes it).
bool Password_Same(const ClientRecord& a, const ClientRecord& b);

// The operator's master password: on when the setting is not empty; the
// trimmed typed password must equal it exactly. Compared in constant time.
bool Master_Password_Matches(std::string_view typed);
