/*
 * Hashes and checks account passwords with libsodium's Argon2id. A record holds a four-byte marker
 * followed by the hash string at the start of Reserved, with its Password field blanked. Key
 * normalises the stored and the typed password the same way, so Password_Set and Password_Check
 * agree. Password_Check serves both clear and hashed records and answers MatchNeedsUpdate when the
 * caller should store a fresh hash. Password_Copy and Password_Same treat the Password text plus
 * the first kHashBlock bytes of Reserved as one field.
 */
#include "accounts/store/password_hash.h"

#include <sodium.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "base/text.h"
#include "core/settings/settings.h"

namespace {

// Reserved bytes 0..3 hold the marker, 4.. the libsodium string with its
// terminating zero; the rest of the block is left as it is.
constexpr std::array<std::uint8_t, 4> kMarker = {'P', 'W', 'H', '1'};
constexpr std::size_t kHashAt = kMarker.size();
// The marker plus libsodium's full string buffer; Reserved bytes past this are never touched here.
constexpr std::size_t kHashBlock = kHashAt + crypto_pwhash_STRBYTES;
constexpr std::size_t kPasswordWidth = 20;

bool Sodium_Ready() {
  // sodium_init runs once per process. If it fails, hashing returns false and checks of hashed
  // records return NoMatch.
  static const bool ready = sodium_init() >= 0;
  return ready;
}

// What the hash is taken of: the password as the logon compares it.
std::string Key(std::string_view password) {
  // The cut to 20 characters comes before trimming: "  Swordfish " gives "SWORDFISH", and
  // "12345678901234567890EXTRA" keeps only its first 20.
  return UCaseAscii(TrimBlanks(password.substr(0, std::min(password.size(), kPasswordWidth))));
}

std::string StoredHash(const ClientRecord& c) {
  const auto* at = reinterpret_cast<const char*>(c.Reserved.data() + kHashAt);
  // strnlen stops at the buffer's size even if the terminating zero is absent.
  return std::string(at, strnlen(at, crypto_pwhash_STRBYTES));
}

}  // namespace

bool Password_Is_Blank(std::string_view text) { return TrimBlanks(text).empty(); }

bool Password_Is_Hashed(const ClientRecord& c) {
  // Only the marker decides whether a record counts as hashed.
  return std::equal(kMarker.begin(), kMarker.end(), c.Reserved.begin());
}

bool Password_Is_Clear(const ClientRecord& c) {
  return !Password_Is_Hashed(c) && !Password_Is_Blank(c.Password.Raw());
}

bool Password_Set(ClientRecord& c, std::string_view password) {
  const std::string key = Key(password);
  // Both early returns leave c unchanged.
  if (key.empty() || !Sodium_Ready()) return false;
  char hash[crypto_pwhash_STRBYTES] = {};
  if (crypto_pwhash_str_alg(hash, key.data(), key.size(), kPasswordOpsLimit, kPasswordMemLimit,
                            crypto_pwhash_ALG_ARGON2ID13) != 0) {
    return false;
  }
  // The record is written only after the hash succeeded, so a failed hash leaves it as it was.
  std::copy(kMarker.begin(), kMarker.end(), c.Reserved.begin());
  std::memcpy(c.Reserved.data() + kHashAt, hash, sizeof hash);
  c.Password.Assign("");
  // Wipes the stack copy of the hash string now that it is in the record.
  sodium_memzero(hash, sizeof hash);
  return true;
}

PasswordCheck Password_Check(const ClientRecord& c, std::string_view typed) {
  const std::string key = Key(typed);
  if (key.empty()) return PasswordCheck::NoMatch;
  if (!Password_Is_Hashed(c)) {
    const std::string clear = UCaseAscii(c.Password.Trimmed());
    // The lengths are checked first because sodium_memcmp compares a fixed count of bytes from
    // both sides.
    if (clear.empty() || clear.size() != key.size()) return PasswordCheck::NoMatch;
    // A clear match reports MatchNeedsUpdate so that the caller hashes the password.
    return sodium_memcmp(clear.data(), key.data(), key.size()) == 0 ? PasswordCheck::MatchNeedsUpdate
                                                                   : PasswordCheck::NoMatch;
  }
  if (!Sodium_Ready()) return PasswordCheck::NoMatch;
  const std::string hash = StoredHash(c);
  if (crypto_pwhash_str_verify(hash.c_str(), key.data(), key.size()) != 0) return PasswordCheck::NoMatch;
  const int rehash = crypto_pwhash_str_needs_rehash(hash.c_str(), kPasswordOpsLimit, kPasswordMemLimit);
  // A nonzero answer from needs_rehash means the stored costs differ from kPasswordOpsLimit and
  // kPasswordMemLimit.
  return rehash == 0 ? PasswordCheck::Match : PasswordCheck::MatchNeedsUpdate;
}

bool Password_Convert(ClientRecord& c) {
  if (!Password_Is_Clear(c)) return false;
  return Password_Set(c, c.Password.Raw());
}

void Password_Copy(const ClientRecord& from, ClientRecord& to) {
  to.Password = from.Password;
  std::copy_n(from.Reserved.begin(), kHashBlock, to.Reserved.begin());
}

bool Password_Same(const ClientRecord& a, const ClientRecord& b) {
  return a.Password.Raw() == b.Password.Raw() &&
         std::equal(a.Reserved.begin(), a.Reserved.begin() + kHashBlock, b.Reserved.begin());
}

bool Master_Password_Matches(std::string_view typed) {
  const std::string& master = Settings.MASTERPASSWORD;
  if (master.empty() || !Sodium_Ready()) return false;
  // Only the typed side is trimmed; case must match exactly.
  const std::string given = TrimBlanks(typed);
  // Both sides go through a fixed-size digest first, so neither the length
  // nor the first differing character shows in the time taken.
  std::array<unsigned char, 32> a{}, b{};
  crypto_generichash(a.data(), a.size(), reinterpret_cast<const unsigned char*>(master.data()), master.size(),
                     nullptr, 0);
  crypto_generichash(b.data(), b.size(), reinterpret_cast<const unsigned char*>(given.data()), given.size(),
                     nullptr, 0);
  return sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}
