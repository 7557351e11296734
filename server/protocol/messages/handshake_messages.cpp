/*
 * Implements the login-phase messages. The version message always holds one fixed 42-byte image; a
 * received greeting is checked byte by byte with IsEqual. Logon, delete, enter and player-list
 * messages keep their names in string members. Their setters store the names, Encode copies them
 * into the buffer as space-filled fields, and Decode reads them back. clsPktInfo2 stores each of
 * its two texts as a mask plus the text XORed with that mask. pktCreate reads and writes its skill
 * slots directly in the buffer, with a bounds check.
 */
#include "protocol/messages/handshake_messages.h"

#include <algorithm>

#include "base/errors.h"

namespace {

// Must equal the table size for ID 2.
constexpr int kVersionSize = 42;

// ID 2, the greeting, a 0, the version text, then zeros.
constexpr std::array<std::uint8_t, kVersionSize> kVersionImage = [] {
  // Zero-initialised, so every byte not written below stays 0.
  std::array<std::uint8_t, kVersionSize> image{};
  constexpr std::string_view greeting = "MOBRE IS COMING!!!!";
  image[0] = 2;
  // The greeting fills bytes 1 to 19, leaving byte 20 at 0 before the version text.
  for (std::size_t i = 0; i < greeting.size(); ++i) image[1 + i] = static_cast<std::uint8_t>(greeting[i]);
  for (std::size_t i = 0; i < kProtocolVersionText.size(); ++i) {
    // The version text starts at byte 21.
    image[21 + i] = static_cast<std::uint8_t>(kProtocolVersionText[i]);
  }
  return image;
}();

constexpr int kNameWidth = 20;
constexpr int kInfoWidth = 30;

// Any mask will do; the client decodes without a key.
std::uint8_t InfoMask(int i) { return static_cast<std::uint8_t>(0x5A ^ (i * 37)); }

// Each text takes 60 bytes: 30 mask bytes, then 30 masked characters. Data1 covers bytes 1 to 60
// and Data2 covers 61 to 120, so 121 bytes in all with the ID. Positions 0 to 29 of kept are read,
// so it must hold at least 30 characters.
void WriteMasked(codec::Bytes buffer, int k, const std::string& kept) {
  for (int i = 0; i < kInfoWidth; ++i) {
    const std::uint8_t mask = InfoMask(i);
    buffer[k + i] = mask;
    buffer[k + kInfoWidth + i] = static_cast<std::uint8_t>(kept[i]) ^ mask;
  }
}

// The original decoder trimmed the text before appending each character, so
// every space the decoding yields is lost wherever it stood; code 0 stays.
std::string ReadMasked(codec::ConstBytes buffer, int k) {
  std::string text;
  for (int i = 0; i < kInfoWidth; ++i) {
    // XORing a mask byte with its masked byte gives back the character.
    const auto c = static_cast<char>(buffer[k + i] ^ buffer[k + kInfoWidth + i]);
    // Spaces are dropped wherever they fall; "A B" decodes as "AB".
    if (c != ' ') text.push_back(c);
  }
  return codec::KeepSpaceFilled(text, kInfoWidth);
}

// Skill slots and their specialization flags are one byte each from a base
// offset; a slot outside the list would reach the next field, so it is refused.
int SkillSlotOffset(int base, std::int64_t slot) {
  // Slot 0 through SkillCount() inclusive are accepted; for example, slot 3 from base 32 is byte
  // 35.
  if (codec::CheckedInt16(slot) < 0 || slot > pktCreate::SkillCount()) RaiseError(ErrorKind::SubscriptOutOfRange);
  return base + static_cast<int>(slot);
}

constexpr int kSkillBase = 32;
constexpr int kSpecializedBase = 55;

}  // namespace

// Decode is what copies the image, so a new object already holds the full greeting.
pktVersion::pktVersion() : WireMessage(2) { Decode(); }

// Received bytes never survive: SetData's Decode overwrites them with the image, so checking a
// peer's greeting needs IsEqual on the raw bytes.
void pktVersion::Decode() { std::copy(kVersionImage.begin(), kVersionImage.end(), Buffer().begin()); }

// Returns -1 on a full match and 0 at the first differing byte. Short input raises an error only
// when every earlier byte matched, and bytes past 42 are ignored.
std::int16_t pktVersion::IsEqual(std::span<const std::uint8_t> bytes) const {
  for (std::size_t j = 0; j < kVersionImage.size(); ++j) {
    if (j >= bytes.size()) RaiseError(ErrorKind::SubscriptOutOfRange);
    if (bytes[j] != kVersionImage[j]) return 0;
  }
  return -1;
}

// Both texts start as 30 spaces, so an untouched object still sends 30 mask and 30 masked bytes
// each.
clsPktInfo2::clsPktInfo2() : WireMessage(90), data1_(kInfoWidth, ' '), data2_(kInfoWidth, ' ') {}
std::string clsPktInfo2::Data1() const { return codec::TrimSpaces(data1_); }
void clsPktInfo2::Data1(std::string_view text) { data1_ = codec::KeepSpaceFilled(text, kInfoWidth); }
std::string clsPktInfo2::Data2() const { return codec::TrimSpaces(data2_); }
void clsPktInfo2::Data2(std::string_view text) { data2_ = codec::KeepSpaceFilled(text, kInfoWidth); }

// Data1's block starts at byte 1 and Data2's at byte 61.
void clsPktInfo2::Encode() {
  WriteMasked(Buffer(), 1, data1_);
  WriteMasked(Buffer(), 61, data2_);
}

void clsPktInfo2::Decode() {
  data1_ = ReadMasked(Buffer(), 1);
  data2_ = ReadMasked(Buffer(), 61);
}

// A never-set text is all code 0, so a fresh object sends zero bytes.
pktLogon::pktLogon()
    : WireMessage(4), user_name_(kNameWidth, '\0'), pass_word_(kNameWidth, '\0'), email_(100, '\0') {}
std::string pktLogon::UserName() const { return codec::TrimSpaces(user_name_); }
void pktLogon::UserName(std::string_view text) { user_name_ = codec::KeepSpaceFilled(text, kNameWidth); }
std::string pktLogon::PassWord() const { return codec::TrimSpaces(pass_word_); }
void pktLogon::PassWord(std::string_view text) { pass_word_ = codec::KeepSpaceFilled(text, kNameWidth); }
std::string pktLogon::Email() const { return codec::TrimSpaces(email_); }
void pktLogon::Email(std::string_view text) { email_ = codec::KeepSpaceFilled(text, 100); }

// User name at 1, password at 21, email at 42; byte 41 is never written here, so it keeps its
// earlier value.
void pktLogon::Encode() {
  codec::WriteSpaceFilled(Buffer(), 1, kNameWidth, user_name_);
  codec::WriteSpaceFilled(Buffer(), 21, kNameWidth, pass_word_);
  codec::WriteSpaceFilled(Buffer(), 42, 100, email_);
}

void pktLogon::Decode() {
  user_name_ = codec::ReadSpaceFilled(Buffer(), 1, kNameWidth);
  pass_word_ = codec::ReadSpaceFilled(Buffer(), 21, kNameWidth);
  email_ = codec::ReadSpaceFilled(Buffer(), 42, 100);
}

// Slot i starts at byte 1 + 20 * i; slot 2, for example, starts at byte 41.
clsPktPlayerList::clsPktPlayerList() : WireMessage(7) { names_.fill(std::string(kNameWidth, '\0')); }

void clsPktPlayerList::SetName(std::string_view name, std::int64_t index) {
  // An out-of-range index is ignored silently, unlike pktCreate's slots, which raise an error.
  if (codec::CheckedInt16(index) < 0 || index >= kSlots) return;
  names_[static_cast<std::size_t>(index)] = codec::KeepSpaceFilled(name, kNameWidth);
}

std::string clsPktPlayerList::GetName(std::int64_t index) const {
  // An out-of-range index reads as empty text.
  if (codec::CheckedInt16(index) < 0 || index >= kSlots) return {};
  return codec::TrimSpaces(names_[static_cast<std::size_t>(index)]);
}

void clsPktPlayerList::Encode() {
  for (int i = 0; i < kSlots; ++i) codec::WriteSpaceFilled(Buffer(), 1 + kNameWidth * i, kNameWidth, names_[i]);
}

// Kept as received, untrimmed: the getter trims.
void clsPktPlayerList::Decode() {
  for (int i = 0; i < kSlots; ++i) names_[i] = codec::GetFStr(Buffer(), 1 + kNameWidth * i, kNameWidth);
}

// A single 20-byte name from byte 1, matching the table size of 21; clsPktEnter below uses the
// same layout.
clsPktDelete::clsPktDelete() : WireMessage(9), name_(kNameWidth, '\0') {}
std::string clsPktDelete::Name() const { return codec::TrimSpaces(name_); }
void clsPktDelete::Name(std::string_view text) { name_ = codec::KeepSpaceFilled(text, kNameWidth); }
void clsPktDelete::Encode() { codec::WriteSpaceFilled(Buffer(), 1, kNameWidth, name_); }
void clsPktDelete::Decode() { name_ = codec::ReadSpaceFilled(Buffer(), 1, kNameWidth); }

clsPktEnter::clsPktEnter() : WireMessage(11), name_(kNameWidth, '\0') {}
std::string clsPktEnter::Name() const { return codec::TrimSpaces(name_); }
void clsPktEnter::Name(std::string_view text) { name_ = codec::KeepSpaceFilled(text, kNameWidth); }
void clsPktEnter::Encode() { codec::WriteSpaceFilled(Buffer(), 1, kNameWidth, name_); }
void clsPktEnter::Decode() { name_ = codec::ReadSpaceFilled(Buffer(), 1, kNameWidth); }

void pktCreate::SetSkill(std::int64_t slot, std::int64_t skill_id) {
  // The value goes straight into the buffer with no member, so Encode has nothing to add and the
  // value survives GetData.
  codec::SetU8(Buffer(), SkillSlotOffset(kSkillBase, slot), skill_id);
}

std::uint8_t pktCreate::GetSkill(std::int64_t slot) const {
  return codec::GetU8(Buffer(), SkillSlotOffset(kSkillBase, slot));
}

void pktCreate::SetSpecialized(std::int64_t slot) {
  // Only the value 1 is ever written; no operation here clears the flag.
  codec::SetU8(Buffer(), SkillSlotOffset(kSpecializedBase, slot), 1);
}

std::uint8_t pktCreate::GetSpecialized(std::int64_t slot) const {
  return codec::GetU8(Buffer(), SkillSlotOffset(kSpecializedBase, slot));
}
