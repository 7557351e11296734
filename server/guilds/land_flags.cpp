#include "guilds/land_flags.h"

#include "base/error_guard.h"
#include "base/numbers.h"
#include "commands/dispatcher/keyword_table.h"
#include "core/transport/send.h"
#include "guilds/land_parcels.h"
#include "guilds/land_plot_claims.h"
#include "players/player_record.h"
#include "protocol/text_colors.h"

namespace {

void Say(std::int16_t index, const std::string& text) { Send_V_Text(index, text, kTextOrange, 0); }

std::string Word(std::int16_t flag) { return flag != 0 ? "True" : "False"; }

// Finds the parcel under the administrator, lets change set one field and
// name what it became, and replies with the area text and that.
template <class Change>
void Toggle(std::int16_t index, Change&& change) {
  const PlayerRecord& p = PlayerAt(Command_Slot(index));
  LandParcel& parcel = Land_Parcel_At(p.Xpos, p.Ypos);
  Say(index, Land_Area_Text_Of_Cell(p.Xpos, p.Ypos) + change(parcel));
}

// The two 8-bit flags hold 1 or 0; any other value an old file left counts as off.
std::uint8_t Flip_Byte(std::uint8_t flag) { return flag == 1 ? 0 : 1; }

}  // namespace

std::string Land_Pk_Mode_Name(std::int16_t mode) {
  switch (mode) {
    case -1:
      return "NO PK";
    case 0:
      return "NORMAL";
    case 1:
      return "PK";
    case 2:
      return "EQUALIZE";
    default:
      return "";
  }
}

void modMisc_Land_No_Warp(std::int16_t index) {
  Guard("modMisc_Land_No_Warp", [&] {
    Toggle(index, [](LandParcel& parcel) {
      parcel.NoWarp = static_cast<std::int16_t>(~parcel.NoWarp);
      return " No Warp = " + Word(parcel.NoWarp);
    });
  });
}

void modMisc_Land_CTF(std::int16_t index) {
  Guard("modMisc_Land_CTF", [&] {
    Toggle(index, [](LandParcel& parcel) {
      parcel.CTF = Flip_Byte(parcel.CTF);
      return " CTF = " + std::to_string(parcel.CTF);
    });
  });
}

void modMisc_Land_Explode(std::int16_t index) {
  Guard("modMisc_Land_Explode", [&] {
    Toggle(index, [](LandParcel& parcel) {
      parcel.NoExplodeDamage = Flip_Byte(parcel.NoExplodeDamage);
      return " NoExplodeDamage = " + std::to_string(parcel.NoExplodeDamage);
    });
  });
}

void modMisc_Land_Item_Decay(std::int16_t index) {
  Guard("modMisc_Land_Item_Decay", [&] {
    Toggle(index, [](LandParcel& parcel) {
      parcel.NoItemDecay = static_cast<std::int16_t>(~parcel.NoItemDecay);
      return " No Item Decay = " + Word(parcel.NoItemDecay);
    });
  });
}

void modMisc_Land_No_PK(std::int16_t index, const std::string& text) {
  Guard("modMisc_Land_No_PK", [&] {
    const PlayerRecord& p = PlayerAt(Command_Slot(index));
    LandParcel& parcel = Land_Parcel_At(p.Xpos, p.Ypos);
    std::int16_t mode = Add16(parcel.PkMode, 1);
    if (mode > 2) mode = -1;
    parcel.PkMode = mode;
    const std::string name = Land_Pk_Mode_Name(mode);
    if (!Land_Command_All(text)) {
      Say(index, "Land set to: " + name);
      return;
    }
    Visit_Land_Block(p.Xpos, p.Ypos, [mode](LandParcel& other, int, int) { other.PkMode = mode; });
    Say(index, "You set the area ALL to " + name);
  });
}
