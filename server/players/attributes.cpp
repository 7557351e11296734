/*
 * Lets a living player spend earned experience to raise one of eight attributes by a point, and
 * prices each raise from how many were bought before. modPlayer_Raise_Attrib picks the field pair
 * by attribute number and checks the price. It works out every new value with checked arithmetic
 * and then writes them all. Afterwards it resends stats, attributes and skills.
 */
#include "players/attributes.h"

#include <string>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "core/transport/send.h"
#include "players/effective_values.h"
#include "players/player_record.h"
#include "players/player_status.h"
#include "players/skills/skill_values.h"
#include "players/skills/skills_send.h"
#include "protocol/text_colors.h"

namespace {

// The attribute's value and the count of raises bought for it.
struct AttributeFields {
  std::int16_t PlayerRecord::*value;
  std::int16_t PlayerRecord::*raises;
};

// Indexed directly by attribute number, so the rows must follow those numbers and the order of
// kNames.
constexpr AttributeFields kAttributes[] = {
    {&PlayerRecord::MaxLife, &PlayerRecord::LifeRaises},
    {&PlayerRecord::MaxStamina, &PlayerRecord::StaminaRaises},
    {&PlayerRecord::MaxMana, &PlayerRecord::ManaRaises},
    {&PlayerRecord::Strength, &PlayerRecord::StrengthRaises},
    {&PlayerRecord::Dexterity, &PlayerRecord::DexterityRaises},
    {&PlayerRecord::Quickness, &PlayerRecord::QuicknessRaises},
    {&PlayerRecord::Intelligence, &PlayerRecord::IntelligenceRaises},
    {&PlayerRecord::Wisdom, &PlayerRecord::WisdomRaises},
};

}  // namespace

// Returns -1 when the raise is made and 0 otherwise: for a dead player, an unknown attribute, too
// little XP, or any error, which is caught and logged.
std::int16_t modPlayer_Raise_Attrib(std::int16_t index, std::int32_t attribute) {
  try {
    PlayerRecord& p = PlayerAt(index);
    if (p.Life <= 0) return 0;
    if (attribute < AttributeLife || attribute > AttributeWisdom) return 0;
    const AttributeFields& a = kAttributes[attribute];
    const std::string name = modPlayer_Attribute_Name(attribute);
    const std::int32_t price = modPlayer_Calc_Needed_XP(p.*a.raises, 0);
    if (p.EarnedExp < price) {
      Send_Text(p.ConnectionIndex,
                std::string("You need ").append(std::to_string(price)).append(" XP to raise ").append(name).append("."),
                kTextOrange);
      return 0;
    }
    // Every value the raise changes is worked out before any is written, so
    // one that would not fit leaves the character as he was, unpaid.
    const std::int16_t raised = Add16(p.*a.value, 1);
    const std::int16_t count = Add16(p.*a.raises, 1);
    const std::int32_t next = modPlayer_Calc_Needed_XP(count, 0);
    const std::int32_t earned = Sub32(p.EarnedExp, price);
    // LIFE carries MaxStamina with it and WISDOM MaxMana.
    const std::int16_t maxStamina = attribute == AttributeLife ? Add16(p.MaxStamina, 1) : p.MaxStamina;
    const std::int16_t maxMana = attribute == AttributeWisdom ? Add16(p.MaxMana, 1) : p.MaxMana;
    if (attribute == AttributeStrength) {
      // The effective STRENGTH the burden limit follows must fit as well.
      Sub16(Add16(Add16(raised, p.StrengthBonus), p.StrengthMagicBonus), p.StrengthMagicPenalty);
    }

    if (attribute == AttributeLife) p.MaxStamina = maxStamina;
    if (attribute == AttributeWisdom) p.MaxMana = maxMana;
    p.*a.value = raised;
    p.*a.raises = count;
    if (attribute == AttributeStrength) {
      // Read after the write, so it includes the new point: an effective STRENGTH of 25 gives
      // 1000.
      p.MaxBurden = static_cast<std::int32_t>(modPlayer_Attrib_Value(index, AttribStrength)) * 40;
    }
    p.EarnedExp = earned;

    // Runs only after every write, so the updates it sends see the raised values.
    modPlayer_Adjust_Skill(index);
    modPlayer_Send_Stats(index);
    modPlayer_Send_Stats2(index);
    modPlayer_Send_Attrib(index);
    modPlayer_Send_Skills(index);
    Send_Text(PlayerAt(index).ConnectionIndex,
              std::string("Your ")
                  .append(name)
                  .append(" is now ")
                  .append(std::to_string(raised))
                  .append(". ")
                  .append(std::to_string(next))
                  .append(" XP till next raise."),
              kTextOrange);
    return -1;
  } catch (...) {
    LogErrorLine("Error: modPlayer_Raise_Attrib");
    return 0;
  }
}

// The price is n²b + nb + 100 with b = n/25 + 5, rounded half to even. Count 0 costs 100. Count 5
// has b = 5.2, so 130 + 26 + 100 = 256, or 128 when half is set. A failure returns 2000000000, a
// price that is unlikely to be paid.
std::int32_t modPlayer_Calc_Needed_XP(std::int16_t count, std::int16_t half) {
  try {
    const double n = count;
    // b is narrowed to float, so the result carries single-precision error; it is small enough
    // that 5.2 still gives 256.
    const double b = static_cast<float>(n / 25 + 5);
    std::int32_t price = CInt32(RoundHalfEven(n * n * b + n * b + 100));
    if (half != 0) price = CInt32(RoundHalfEven(price * 0.5));
    return price;
  } catch (...) {
    LogErrorLine("Error: modPlayer_Calc_Needed_XP");
    return 2000000000;
  }
}

std::string modPlayer_Attribute_Name(std::int32_t attribute) {
  static const char* const kNames[] = {"LIFE",      "STAMINA",   "MANA",         "STRENGTH",
                                       "DEXTERITY", "QUICKNESS", "INTELLIGENCE", "WISDOM"};
  // A name for messages only; the raise path has already checked the range.
  if (attribute < AttributeLife || attribute > AttributeWisdom) return "ATTRIBUTE";
  return kNames[attribute];
}
