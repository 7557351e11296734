/*
 * Describes every key of the settings file as one constant table and does the per-key work of a
 * read from it. Small constexpr builders fill one SettingsKey per value form: the key text, the
 * member pointer into ServerSettings that receives the value, its default and an optional
 * follow-up effect. The reader finds each prepared line's key with Settings_Find_Key, which scans
 * the table in order. It then passes the rest of the line to Settings_Apply_Key, which converts it
 * by form, stores it through the member pointer and runs the effect. Before a read,
 * Settings_Apply_Key_Defaults resets every plain-form field from the same table, so a key absent
 * from the file keeps its default.
 */
#include "core/settings/settings_keys.h"

#include "base/errors.h"
#include "base/numbers.h"
#include "base/text.h"
#include "core/misc/animation.h"
#include "core/settings/settings_hooks.h"
#include "core/settings/settings_rules.h"
#include "core/settings/settings_values.h"

namespace {

using S = ServerSettings;
using I16 = std::int16_t S::*;
using I32 = std::int32_t S::*;
using F32 = float S::*;
using Txt = std::string S::*;

// Sets only the key text and the form. Every other member keeps its in-class initializer (null
// pointers, Default 0, FlagValue -1) until a more specific builder overwrites what its form needs.
constexpr SettingsKey Base(std::string_view key, KeyForm form) {
  SettingsKey k;
  k.Key = key;
  k.Form = form;
  return k;
}

// A flag carries no value: its presence alone stores on, and off is what
// Settings_Apply_Key_Defaults stores when the key is absent. Anything after the key text is
// ignored, so a line USEMONSTERLEVEL=0 still stores -1, and a file without it leaves 0.
// HOURLYWORLDSAVE passes 0 and 1 instead of the default pair.
constexpr SettingsKey Flag(std::string_view key, I16 field, std::int16_t off = 0, std::int16_t on = -1,
                           SettingsEffect after = nullptr) {
  SettingsKey k = Base(key, KeyForm::Flag);
  k.Int16Field = field;
  k.Default = off;
  k.FlagValue = on;
  k.After = after;
  return k;
}

// The six switches that are on unless their key is in the file.
constexpr SettingsKey FlagOff(std::string_view key, I16 field) { return Flag(key, field, -1, 0); }

// The default must fit std::int16_t, because Settings_Apply_Key_Defaults narrows the stored double
// with static_cast. The optional effect runs after each stored value, as After_ServerPort does for
// SERVERPORT.
constexpr SettingsKey Int16(std::string_view key, I16 field, std::int16_t def, SettingsEffect after = nullptr) {
  SettingsKey k = Base(key, KeyForm::Int16);
  k.Int16Field = field;
  k.Default = def;
  k.After = after;
  return k;
}

// Used for costs and limits beyond the 16-bit range, such as ITEMSTACKLIMIT's 100000. This builder
// takes no follow-up effect.
constexpr SettingsKey Int32(std::string_view key, I32 field, std::int32_t def) {
  SettingsKey k = Base(key, KeyForm::Int32);
  k.Int32Field = field;
  k.Default = def;
  return k;
}

// The default is given as a double and narrowed to float when defaults are applied, so
// VITAEPENALTY's 0.05 is stored as the nearest float.
constexpr SettingsKey Real(std::string_view key, F32 field, double def, SettingsEffect after = nullptr) {
  SettingsKey k = Base(key, KeyForm::Real);
  k.RealField = field;
  k.Default = def;
  k.After = after;
  return k;
}

// A value read from the file is stored 100 higher than written, while the default is stored as
// given. With no MAXELEVATION= line the field holds 200, and MAXELEVATION=150 stores 250.
constexpr SettingsKey Elevation(std::string_view key, I16 field, std::int16_t def) {
  SettingsKey k = Base(key, KeyForm::Elevation);
  k.Int16Field = field;
  k.Default = def;
  return k;
}

// The value is turned into the field by Settings_Truth. ALLOWDUPIPCLIENTS is the only key of this
// form, and its default is -1.
constexpr SettingsKey Truth(std::string_view key, I16 field, std::int16_t def) {
  SettingsKey k = Base(key, KeyForm::Truth);
  k.Int16Field = field;
  k.Default = def;
  return k;
}

// Stores the rest of the line without trimming its start. The reader upper-cases each line before
// matching, so text read from the file is in capitals even where the default is not. The default
// views a string literal, so it stays valid for the program's life.
constexpr SettingsKey Text(std::string_view key, Txt field, std::string_view def = {}) {
  SettingsKey k = Base(key, KeyForm::Text);
  k.TextField = field;
  k.DefaultText = def;
  return k;
}

// The value is trimmed of blanks, and the default is always empty. For example, MASTERPASSWORD=
// abc arrives upper-cased and is stored as "ABC".
constexpr SettingsKey TrimmedText(std::string_view key, Txt field) {
  SettingsKey k = Base(key, KeyForm::TrimmedText);
  k.TextField = field;
  return k;
}

// The trimmed value goes to fn, and its 16-bit result is stored. No default is set here, so
// Settings_Apply_Key_Defaults resets the field to 0. METEORITEITEM goes through Settings_Item_ID,
// which yields 0 until an item hook is installed.
constexpr SettingsKey Lookup(std::string_view key, I16 field, SettingsLookup fn) {
  SettingsKey k = Base(key, KeyForm::Lookup);
  k.Int16Field = field;
  k.LookupFn = fn;
  return k;
}

// Each line of the key adds one name through Settings_Name_List_Add, so repeated ADMIN= lines
// build up the list. Applying defaults leaves the list untouched.
constexpr SettingsKey NameList(std::string_view key, std::vector<std::string> S::*list) {
  SettingsKey k = Base(key, KeyForm::NameList);
  k.ListField = list;
  return k;
}

// The handler gets the whole read state along with the value, so it can keep counts across lines,
// such as the slot of the last STARTERITEM= line.
constexpr SettingsKey Special(std::string_view key, SettingsHandler handler) {
  SettingsKey k = Base(key, KeyForm::Special);
  k.Handler = handler;
  return k;
}

// The order is the reader's: the first key a line begins with handles it, so a key
// must come before any later key that begins with it (PERKSLOGINONLY before PERKS).
const SettingsKey kKeys[] = {
    Special("MAPSIZE=", &Read_MapSize),
    NameList("ADMIN=", &S::AdminList),
    NameList("SUPERADMIN=", &S::SuperAdminList),
    NameList("ULTRAADMIN=", &S::UltraAdminList),
    NameList("BUILDERADMIN=", &S::BuilderAdminList),
    NameList("SECRETCLIENT=", &S::SecretClients),
    NameList("BANCLIENT=", &S::BannedClients),
    Int16("AUTOSHUTDOWN=", &S::AUTOSHUTDOWN, -1),
    Flag("HOURLYWORLDSAVE", &S::HourlySaveState, 0, 1),
    Int16("PKPROTECTIONLEVEL=", &S::PKPROTECTIONLEVEL, 6),
    Flag("USEMONSTERLEVEL", &S::USEMONSTERLEVEL),
    Int16("SERVERPORT=", &S::SERVERPORT, 6015, &After_ServerPort),
    Flag("CLIENTRESTRICTED", &S::CLIENTRESTRICTED),
    Flag("SPECIALFEATURES", &S::SPECIALFEATURES),
    Int16("MAXPLAYERPERCLIENT=", &S::MAXPLAYERPERCLIENT, 5),
    Text("SERVERMESSAGE=", &S::SERVERMESSAGE),
    Real("VITAEPENALTY=", &S::VITAEPENALTY, 0.05, &After_VitaePenalty),
    Real("VITAEFACTOR=", &S::VITAEFACTOR, 3.6),
    Int32("ITEMSTACKLIMIT=", &S::ITEMSTACKLIMIT, 100000),
    Int16("MAXPLAYERFOOD=", &S::MAXPLAYERFOOD, 250),
    Int16("MAXPLAYERWATER=", &S::MAXPLAYERWATER, 250),
    Int16("MAXDUPIP=", &S::MAXDUPIP, 2),
    Flag("ALLOWSUPERALLRIGHTS", &S::ALLOWSUPERALLRIGHTS),
    Flag("NOSEASONS", &S::NOSEASONS),
    Flag("USETERRAIN", &S::USETERRAIN),
    Flag("DISABLECLIENTSECURITY", &S::DISABLECLIENTSECURITY),
    Text("EMAILMESSAGE=", &S::EMAILMESSAGE, "Your ZULTA account has been activated!"),
    Text("OWNEREMAIL=", &S::OWNEREMAIL, "operator@example.com"),
    Int16("GLOBALCHATDELAY=", &S::GLOBALCHATDELAY, 60),
    Flag("GLOBALREQUIRESPERKS", &S::GLOBALREQUIRESPERKS),
    Flag("SIMRULES", &S::SIMRULES, 0, -1, &After_SimRules),
    Flag("FACTIONRULES", &S::FACTIONRULES),
    Int16("ITEMOWNERDECAY=", &S::ITEMOWNERDECAY, 30),
    Special("CARRYIMAGE=", &Read_CarryImage),
    Int16("FOODONDEATH=", &S::FOODONDEATH, 15),
    Int16("DELETEPLAYERVDAYDELAY=", &S::DELETEPLAYERVDAYDELAY, 0),
    Int16("TIMETORESURRECT=", &S::TIMETORESURRECT, 8),
    Special("STARTXPOS=", &Read_StartXPos),
    Special("STARTYPOS=", &Read_StartYPos),
    Special("STARTZPOS=", &Read_StartZPos),
    Int16("LEVELXPLIMIT=", &S::LEVELXPLIMIT, 0),
    Special("STARTPLACE=", &Read_StartPlace),
    Flag("USESTARTPLACE", &S::USESTARTPLACE),
    Flag("DISABLESURFACE", &S::DISABLESURFACE),
    Flag("AUTOSHUTDOWNONMONSTERSPAWNERROR", &S::AUTOSHUTDOWNONMONSTERSPAWNERROR),
    Flag("NEWCOMBATROLL", &S::NEWCOMBATROLL),
    Flag("AUTOGUILDTOWNCLAIM", &S::AUTOGUILDTOWNCLAIM),
    Flag("USEFORCEDPKSKILLS", &S::USEFORCEDPKSKILLS),
    Flag("DISABLELANDCLAIM", &S::DISABLELANDCLAIM),
    Flag("PERKSLOGINONLY", &S::PERKSLOGINONLY),
    Flag("SECURETRADEDISABLED", &S::SECURETRADEDISABLED),
    Flag("EMPTYMINING", &S::EMPTYMINING),
    Flag("FLATMAP", &S::FLATMAP),
    Flag("ALLOWTOPTEN", &S::ALLOWTOPTEN),
    Flag("TRIBUNALRULES", &S::TRIBUNALRULES),
    Int16("TRIBUNALMODE=", &S::TRIBUNALMODE, 0),
    Flag("CONQUEST", &S::CONQUEST),
    Special("TEAMFLAG=", &Read_TeamFlag),
    Special("TEAMNAME=", &Read_TeamName),
    Int16("MININGHAZARD=", &S::MININGHAZARD, 0),
    TrimmedText("MASTERPASSWORD=", &S::MASTERPASSWORD),
    Int16("MONSTERSPREAD=", &S::MONSTERSPREAD, 20),
    Int16("MONSTERCHASE=", &S::MONSTERCHASE, 15),
    Int16("PKLEVELRANGE=", &S::PKLEVELRANGE, 1000),
    Int16("MININGBRACESURFACE=", &S::MININGBRACESURFACE, 0),
    Flag("RESURRECTONENTER", &S::RESURRECTONENTER),
    Flag("DISABLEGUILDQUIT", &S::DISABLEGUILDQUIT),
    Int16("LOGONTIMELIMIT=", &S::LOGONTIMELIMIT, 0),
    Real("XPFACTOR=", &S::XPFACTOR, 1.0, &After_XpFactor),
    Flag("GUILDWAR", &S::GUILDWAR),
    Flag("DEITYRULES", &S::DEITYRULES),
    Flag("TRADERDEATH", &S::TRADERDEATH),
    Flag("NPCLEVEL", &S::NPCLEVEL),
    Int32("PLAYERSURFACECOST=", &S::PLAYERSURFACECOST, 5),
    Int32("PPSLIMIT=", &S::PPSLIMIT, 2000000),
    Int16("DEFAULTSURFACE=", &S::DEFAULTSURFACE, 5),
    Flag("NOWATER", &S::NOWATER),
    Flag("DISABLEARTIFACT", &S::DISABLEARTIFACT),
    Elevation("MAXELEVATION=", &S::MAXELEVATION, 200),
    Int16("MININGDEPTHMAX=", &S::MININGDEPTHMAX, 5),
    Real("DAMAGEPERCENT=", &S::DAMAGEPERCENT, 1.0),
    Int16("REPAIRDEGRADE=", &S::REPAIRDEGRADE, 5),
    Int16("DARKSECTORXPOS=", &S::DARKSECTORXPOS, -1),
    Int16("DARKSECTORYPOS=", &S::DARKSECTORYPOS, -1),
    Int16("LIGHTSECTORXPOS=", &S::LIGHTSECTORXPOS, -1),
    Int16("LIGHTSECTORYPOS=", &S::LIGHTSECTORYPOS, -1),
    Int16("MAXLANDOWN=", &S::MAXLANDOWN, 2),
    Flag("USELEVELFORMAXLANDCLAIM", &S::USELEVELFORMAXLANDCLAIM),
    Special("SWEAR=", &Read_Swear),
    Special("GUILDNPCBUY=", &Read_GuildNpcBuy),
    Flag("LANDRESERVE", &S::LANDRESERVE),
    Flag("DISABLETAMETRANSFER", &S::DISABLETAMETRANSFER),
    Flag("OPENRESERVEDLAND", &S::OPENRESERVEDLAND),
    Flag("NOCRITICALDAMAGE", &S::NOCRITICALDAMAGE),
    Int16("LOGTHRESHOLD=", &S::LOGTHRESHOLD, 10, &After_LogThreshold),
    Int16("NPCIDLETIMEOUT=", &S::NPCIDLETIMEOUT, 90),
    Int16("LANDCLAIMMAXRANGE=", &S::LANDCLAIMMAXRANGE, 32000),
    Int16("EXPLODEDEBRIS=", &S::EXPLODEDEBRIS, 0),
    Int16("EXPLODEANIMATION=", &S::EXPLODEANIMATION, 0),
    Special("CAVEINANIMATION=", &Read_CaveInAnimation),
    Special("LANDCLAIMRANGE ", &Read_LandClaimRange),
    Int16("PLAYERLIVES=", &S::PLAYERLIVES, 0),
    Special("CONTENT=", &Read_Content),
    Special("FACTIONTROOP=", &Read_FactionTroop),
    Int16("LOOTTIMETOLIVE=", &S::LOOTTIMETOLIVE, 20),
    Int32("LANDCLAIMCOST=", &S::LANDCLAIMCOST, 1000),
    Int16("MAXPOISON=", &S::MAXPOISON, 200),
    Int16("ECONOMYFACTOR=", &S::ECONOMYFACTOR, 10),
    Int16("MAXALLOWEDCLIENTS=", &S::MAXALLOWEDCLIENTS, 100),
    Truth("ALLOWDUPIPCLIENTS=", &S::ALLOWDUPIPCLIENTS, -1),
    Int16("MAXUNCLAIMCOUNT=", &S::MAXUNCLAIMCOUNT, 2),
    FlagOff("DONOTSAVETAMES", &S::SaveTamesOn),
    Flag("DISABLETAMES", &S::DISABLETAMES),
    Int16("SPAMCOUNT=", &S::SPAMCOUNT, 3),
    FlagOff("DISABLEOPTIMIZEPLAYERPROCESSING", &S::OptimizePlayerProcessingOn),
    FlagOff("DISABLEECONOMY", &S::EconomyOn),
    FlagOff("DISABLEMONSTERSKIP", &S::MonsterSkipOn),
    Flag("AUTOROTATESEIGE", &S::AUTOROTATESEIGE),
    Flag("DISABLECHANNELS", &S::DISABLECHANNELS),
    Flag("NOPKPENALTY", &S::NOPKPENALTY),
    Flag("TRAPSHURTMONSTERS", &S::TRAPSHURTMONSTERS),
    Flag("CAVEINITEMDESTROY", &S::CAVEINITEMDESTROY),
    Special("TERRAINCLIMB=", &Read_TerrainClimb),
    Special("TERRAIN=", &Read_Terrain),
    Int32("GUILDCREATECOST=", &S::GUILDCREATECOST, 10000),
    Int16("GUILDCREATELEVEL=", &S::GUILDCREATELEVEL, 10),
    Int16("GUILDJOINLEVEL=", &S::GUILDJOINLEVEL, 10),
    Int32("GUILDJOINCOST=", &S::GUILDJOINCOST, 1000),
    Int32("GUILDLANDCLAIMCOST=", &S::GUILDLANDCLAIMCOST, 10000),
    Int32("GUILDMAINTAINCOST=", &S::GUILDMAINTAINCOST, 1000),
    Real("GUILDXPPERCENT=", &S::GUILDXPPERCENT, 0.01),
    Flag("GUILDTOWN", &S::GUILDTOWN),
    Int16("SPEEDUPGROWTH=", &S::SPEEDUPGROWTH, 0),
    Flag("BITCH", &S::BITCH),
    Int16("PLAYEREXITDELAY=", &S::PLAYEREXITDELAY, 5),
    Int16("MONSTERSPAWNPROCESSSECONDS=", &S::MONSTERSPAWNPROCESSSECONDS, 60),
    Int16("MONSTERPROCESSSECONDS=", &S::MONSTERPROCESSSECONDS, 2),
    Int16("ATTACKSTEALTHBONUS=", &S::ATTACKSTEALTHBONUS, 20),
    Int16("ATTACKELEVATIONBONUS=", &S::ATTACKELEVATIONBONUS, 10),
    Int16("MAXITEMSKILLBONUS=", &S::MAXITEMSKILLBONUS, 100),
    Int16("JEWELRYDECAY=", &S::JEWELRYDECAY, 2000),
    Int16("IDLEPLAYERTIMEOUT=", &S::IDLEPLAYERTIMEOUT, 10),
    Flag("FORCEPK", &S::FORCEPK),
    Flag("USABLEUNCLAIMEDLAND", &S::USABLEUNCLAIMEDLAND),
    Flag("ITEMSSTEALABLE", &S::ITEMSSTEALABLE),
    Flag("LOGHISTORY", &S::LOGHISTORY),
    Flag("DISABLENEWBIEISLAND", &S::DISABLENEWBIEISLAND),
    Flag("DISABLETELL", &S::DISABLETELL),
    Special("STARTERITEM=", &Read_StarterItem),
    Special("STARTERQTY=", &Read_StarterQty),
    Int16("DEATHPROTECTIONTIME=", &S::DEATHPROTECTIONTIME, 5),
    Int16("MAXACTIVEPLAYERS=", &S::MAXACTIVEPLAYERS, 1),
    Int16("MAXTAMECOUNT=", &S::MAXTAMECOUNT, 20),
    Int16("TAMEFACTOR=", &S::TAMEFACTOR, 8),
    Int16("TAMELEVELRANGE=", &S::TAMELEVELRANGE, 5),
    Int16("MONSTERSPAWNCOUNT=", &S::MONSTERSPAWNCOUNT, 3),
    Int16("APPEALTIMETOLIVE=", &S::APPEALTIMETOLIVE, 15),
    Int16("MELEEDEFENSEFACTOR=", &S::MELEEDEFENSEFACTOR, 6),
    Int16("MISSLEDEFENSEFACTOR=", &S::MISSLEDEFENSEFACTOR, 10),
    Int16("LANDOWNERTIMETOLIVEDAYS=", &S::LANDOWNERTIMETOLIVEDAYS, 360),
    Int16("ITEMSKILLBONUSVALUE=", &S::ITEMSKILLBONUSVALUE, 20),
    Int16("SKILLPOINTS=", &S::SKILLPOINTS, 30),
    Int16("ATTRIBUTEPOINTS=", &S::ATTRIBUTEPOINTS, 270),
    Int32("NPCTRADERSTARTGOLD=", &S::NPCTRADERSTARTGOLD, 100000),
    Int16("NPCTRADERITEMTTL=", &S::NPCTRADERITEMTTL, 20),
    Int16("METEORITERATE=", &S::METEORITERATE, 0),
    Int16("METEORITESIZE=", &S::METEORITESIZE, 2),
    Int16("METEORITESPAWN=", &S::METEORITESPAWN, 25),
    Lookup("METEORITEITEM=", &S::METEORITEITEM, &Settings_Item_ID),
    Int16("SKILLCAP=", &S::SKILLCAP, 400),
    Int16("POSTDELAY=", &S::POSTDELAY, 60),
    Special("SURFACEDAMAGE=", &Read_SurfaceDamage),
    Int16("MAXREPRODUCECOUNT=", &S::MAXREPRODUCECOUNT, 200),
    Int32("TRADERBUYCOST=", &S::TRADERBUYCOST, 10000),
    Int16("TRADERBUYMAX=", &S::TRADERBUYMAX, 1),
    Int32("MULEBUYCOST=", &S::MULEBUYCOST, 1000),
    Int16("MULEBUYMAX=", &S::MULEBUYMAX, 1),
    Int16("PASSEDOUTIMAGE=", &S::PASSEDOUTIMAGE, 0),
    Int16("MOBEFFECT=", &S::MOBEFFECT, 10),
    Special("EVENTSTART=", &Read_EventStart),
    Lookup("GUNSHOTHIT=", &S::GUNSHOTHIT, &modAnimation_ID),
    Flag("PLAYERACTIVATION", &S::PLAYERACTIVATION),
    Flag("RESTRICTGLOBAL", &S::RESTRICTGLOBAL),
    Flag("100RULE", &S::RULE100),
    Flag("PERKS", &S::PERKS),
    Special("STARTERSPELL=", &Read_StarterSpell),
    Flag("ADMINONLY", &S::ADMINONLY),
    Flag("DISABLEMAIL", &S::DISABLEMAIL),
    Flag("DISABLEPOST", &S::DISABLEPOST),
    Flag("ALLOWIMAGECHANGE", &S::ALLOWIMAGECHANGE),
    FlagOff("DISABLEAUTOSTALKERS", &S::AutoStalkersOn),
    Int16("AUTOSTALKERID=", &S::AUTOSTALKERID, 439),
    Int16("AUTOSTALKERLEVEL=", &S::AUTOSTALKERLEVEL, 10),
    FlagOff("DISABLEOPTIMIZEDMONSTERMOVES", &S::OptimizedMonsterMovesOn),
    Flag("DISABLEMACROWARNING", &S::DISABLEMACROWARNING),
    Flag("SKIPITEMFIX", &S::SKIPITEMFIX),
    Flag("POPUPMOTD", &S::POPUPMOTD),
    Flag("MAKEALLADMIN", &S::MAKEALLADMIN),
    Int16("SKILLROLLTYPE=", &S::SKILLROLLTYPE, 0, &After_SkillRoll),
    Int16("SKILLROLLALPHA=", &S::SKILLROLLALPHA, 50, &After_SkillRoll),
    // The character whose name holds this text may take the reserved images
    // (431, 432, 441, 442); while it is absent nobody may.
    TrimmedText("RESERVEDIMAGENAME=", &S::RESERVEDIMAGENAME),
};

}  // namespace

// The span views static storage, so callers may keep it for the program's life.
std::span<const SettingsKey> Settings_Keys() { return kKeys; }

// Scans the whole table on each call and returns the first key that is a prefix of the line. A
// line that matches nothing therefore costs one full pass over all keys. The returned pointer
// refers into the static table.
const SettingsKey* Settings_Find_Key(std::string_view line) {
  for (const SettingsKey& k : kKeys)
    if (line.starts_with(k.Key)) return &k;
  return nullptr;
}

// The value is the line after the key text; the Flag form ignores it.
void Settings_Apply_Key(SettingsRead& r, const SettingsKey& k, const std::string& value) {
  ServerSettings& s = r.S;
  switch (k.Form) {
    case KeyForm::Flag: s.*k.Int16Field = k.FlagValue; break;
    case KeyForm::Int16: s.*k.Int16Field = Settings_Int16(value); break;
    case KeyForm::Int32: s.*k.Int32Field = Settings_Int32(value); break;
    case KeyForm::Real: s.*k.RealField = Settings_Real(value); break;
    // ParseNumber reads the value before 100 is added, and CInt16 brings the sum to 16 bits. For
    // example, 99.6 gives 199.6, which is stored as 200.
    case KeyForm::Elevation: s.*k.Int16Field = CInt16(ParseNumber(value) + 100); break;
    case KeyForm::Truth: s.*k.Int16Field = Settings_Truth(value); break;
    case KeyForm::Text: s.*k.TextField = value; break;
    case KeyForm::TrimmedText: s.*k.TextField = TrimBlanks(value); break;
    // Trimmed here because trimming the whole line leaves any blanks between the key and the name.
    case KeyForm::Lookup: s.*k.Int16Field = k.LookupFn(TrimBlanks(value)); break;
    case KeyForm::NameList: Settings_Name_List_Add(s.*k.ListField, value); break;
    // The handler does its own parsing and storing from the raw value.
    case KeyForm::Special: k.Handler(r, value); break;
  }
  // Runs for every form once the value is stored. Both SKILLROLL keys share After_SkillRoll, so it
  // runs again after each of them.
  if (k.After) k.After(r);
}

// Walks the same table, so a new plain-form key gets its default without a second list. Flag keys
// get their off value, and FlagOff keys get -1.
void Settings_Apply_Key_Defaults(ServerSettings& s) {
  for (const SettingsKey& k : kKeys) {
    switch (k.Form) {
      case KeyForm::Flag:
      case KeyForm::Int16:
      case KeyForm::Elevation:
      case KeyForm::Truth:
      // These forms all fill 16-bit fields, so one cast serves them all. A double holds every
      // 16-bit and 32-bit integer exactly, so each default survives the round trip.
      case KeyForm::Lookup: s.*k.Int16Field = static_cast<std::int16_t>(k.Default); break;
      case KeyForm::Int32: s.*k.Int32Field = static_cast<std::int32_t>(k.Default); break;
      case KeyForm::Real: s.*k.RealField = static_cast<float>(k.Default); break;
      case KeyForm::Text:
      // Copies the view into an owned string. TrimmedText keys have an empty DefaultText, so their
      // fields become empty.
      case KeyForm::TrimmedText: s.*k.TextField = std::string(k.DefaultText); break;
      case KeyForm::NameList:
      case KeyForm::Special: break;  // re-created by Settings_Apply_Defaults
    }
  }
}
