// The settings record: every tunable value of "world.ini", read by every subsystem.
// A field is named after its key without the "="; switches hold -1 on and 0 off.
// Lists and tables keep the game's numbering: where slots count from 1, slot 0
// exists and is never used. Read with .at() or a bounded loop.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct StartPlace {
  std::int16_t X = 0;  // 0 marks an empty place for the random choice
  std::int16_t Y = 0;
  std::int16_t Z = 0;  // level

  bool operator==(const StartPlace&) const = default;
};

struct StarterItem {
  std::int16_t ItemID = 0;  // 0 = empty slot
  std::int16_t Qty = 0;

  bool operator==(const StarterItem&) const = default;
};

struct TerrainType {
  std::string Name;  // empty = free record
  std::int16_t Surface = 0;
  std::int16_t Temp = 0;
  std::int16_t ContentChance = 0;
  std::int16_t Red = 0;
  std::int16_t Green = 0;
  std::int16_t Blue = 0;

  bool operator==(const TerrainType&) const = default;
};

struct CarryImage {
  std::int16_t InUse = 0;
  std::int16_t Image = 0;
  std::array<std::int16_t, 11> Item{};  // Item[1]..Item[10], 0 = none

  bool operator==(const CarryImage&) const = default;
};

struct LandClaimRange {
  std::int16_t InUse = 0;
  std::int16_t X1 = 0;
  std::int16_t Y1 = 0;
  std::int16_t X2 = 0;
  std::int16_t Y2 = 0;

  bool operator==(const LandClaimRange&) const = default;
};

struct SurfaceDamage {
  std::int16_t Surface = 0;
  std::int16_t Amount = 0;
  std::int16_t DamageType = 0;

  bool operator==(const SurfaceDamage&) const = default;
};

struct SectorCount {
  std::int16_t X = 0;
  std::int16_t Y = 0;

  bool operator==(const SectorCount&) const = default;
};

struct ServerSettings {
  // Fixed by the start-up read.
  std::int16_t MAPSIZE = 0;
  SectorCount Sector_Count;  // upper bound of the 20 x 20 sector grids

  // Server, connections, log and schedule.
  std::int16_t AUTOSHUTDOWN = 0;
  std::int16_t HourlySaveState = 0;  // 0 off, 1 armed, 2 warned, 3 saved
  std::int16_t SERVERPORT = 0;
  std::int16_t SPECIALFEATURES = 0;
  std::int16_t MAXDUPIP = 0;
  std::int16_t DISABLECLIENTSECURITY = 0;
  std::int16_t SIMRULES = 0;
  std::int16_t AUTOSHUTDOWNONMONSTERSPAWNERROR = 0;
  std::int16_t LOGONTIMELIMIT = 0;
  std::int32_t PPSLIMIT = 0;
  std::int16_t LOGTHRESHOLD = 0;
  std::int16_t MAXALLOWEDCLIENTS = 0;
  std::int16_t ALLOWDUPIPCLIENTS = 0;
  std::int16_t SKIPITEMFIX = 0;

  // Accounts, rights and new characters.
  std::vector<std::string> AdminList;  // slots 0..upper, "" = free
  std::vector<std::string> SuperAdminList;
  std::vector<std::string> UltraAdminList;
  std::vector<std::string> BuilderAdminList;
  std::vector<std::string> SecretClients;
  std::vector<std::string> BannedClients;
  std::int16_t CLIENTRESTRICTED = 0;
  std::string SERVERMESSAGE;
  std::string EMAILMESSAGE;
  std::string OWNEREMAIL;
  std::int16_t PERKSLOGINONLY = 0;
  std::string MASTERPASSWORD;  // empty = off
  std::int16_t PERKS = 0;
  std::int16_t ADMINONLY = 0;
  std::int16_t POPUPMOTD = 0;
  std::int16_t MAKEALLADMIN = 0;
  std::int16_t MAXPLAYERPERCLIENT = 0;
  std::int16_t DELETEPLAYERVDAYDELAY = 0;
  std::int16_t USEFORCEDPKSKILLS = 0;
  std::int16_t RESURRECTONENTER = 0;
  std::int16_t PLAYEREXITDELAY = 0;
  std::int16_t IDLEPLAYERTIMEOUT = 0;
  std::int16_t FORCEPK = 0;
  std::int16_t DEATHPROTECTIONTIME = 0;
  std::int16_t MAXACTIVEPLAYERS = 0;
  std::int16_t PLAYERACTIVATION = 0;
  std::array<StartPlace, 5> StartPlaces{};  // places 1..4; 1 is the default start, 4 is never set
  std::int16_t USESTARTPLACE = 0;
  std::array<StarterItem, 10> StarterItems{};  // slots 0..9
  std::int16_t SKILLPOINTS = 0;
  std::int16_t ATTRIBUTEPOINTS = 0;
  std::array<std::int16_t, 10> StarterSpells{};  // slots 0..9, 0 = empty

  // World, map and terrain.
  std::int16_t NOSEASONS = 0;
  std::int16_t USETERRAIN = 0;
  std::int16_t FLATMAP = 0;
  std::int16_t DEFAULTSURFACE = 0;
  std::int16_t NOWATER = 0;
  std::int16_t MAXELEVATION = 0;  // the file's value + 100
  std::int16_t DARKSECTORXPOS = 0;
  std::int16_t DARKSECTORYPOS = 0;
  std::int16_t LIGHTSECTORXPOS = 0;
  std::int16_t LIGHTSECTORYPOS = 0;
  std::int16_t SPEEDUPGROWTH = 0;
  std::int16_t DISABLENEWBIEISLAND = 0;
  std::int16_t DISABLESURFACE = 0;
  std::int16_t EMPTYMINING = 0;
  std::int16_t MININGHAZARD = 0;
  std::int16_t MININGBRACESURFACE = 0;
  std::int32_t PLAYERSURFACECOST = 0;
  std::int16_t MININGDEPTHMAX = 0;
  std::int16_t CAVEINANIMATION1 = 0;
  std::int16_t CAVEINANIMATION2 = 0;
  std::int16_t CAVEINITEMDESTROY = 0;
  std::int16_t SurfaceDamageOn = 0;
  std::vector<SurfaceDamage> SurfaceDamages;   // records 1..n, kept from the last read that had any
  std::uint8_t TerrainClimbType = 0;           // record of TerrainTypes, 0 none
  std::int16_t TerrainClimbLow = 0;            // 0 = not computed yet
  std::array<TerrainType, 21> TerrainTypes{};  // records 1..20
  std::int16_t EXPLODEDEBRIS = 0;
  std::int16_t EXPLODEANIMATION = 0;
  std::vector<std::int16_t> ContentItems;  // slots 1..upper, 0 = empty
  std::int16_t METEORITERATE = 0;
  std::int16_t METEORITESIZE = 0;
  std::int16_t METEORITESPAWN = 0;
  std::int16_t METEORITEITEM = 0;

  // Character progress, life and combat.
  float VITAEPENALTY = 0;  // a share: the file's percent / 100
  float VITAEFACTOR = 0;
  std::int16_t LEVELXPLIMIT = 0;
  float XPFACTOR = 0;
  std::int16_t SKILLCAP = 0;
  std::int16_t SKILLROLLTYPE = 0;
  std::int16_t SKILLROLLALPHA = 0;
  std::int16_t SkillRollSpread = 0;  // derived from the type and alpha
  std::int16_t MAXPLAYERFOOD = 0;
  std::int16_t MAXPLAYERWATER = 0;
  std::int16_t FOODONDEATH = 0;
  std::int16_t TIMETORESURRECT = 0;
  std::int16_t DEITYRULES = 0;
  std::int16_t PLAYERLIVES = 0;
  std::int16_t PASSEDOUTIMAGE = 0;
  std::int16_t OptimizePlayerProcessingOn = 0;
  std::int16_t AutoStalkersOn = 0;
  std::int16_t AUTOSTALKERID = 0;
  std::int16_t AUTOSTALKERLEVEL = 0;
  std::int16_t PKPROTECTIONLEVEL = 0;
  std::int16_t NEWCOMBATROLL = 0;
  std::int16_t MONSTERCHASE = 0;
  std::int16_t PKLEVELRANGE = 0;
  float DAMAGEPERCENT = 0;
  std::int16_t NOCRITICALDAMAGE = 0;
  std::int16_t MAXPOISON = 0;
  std::int16_t NOPKPENALTY = 0;
  std::int16_t ATTACKSTEALTHBONUS = 0;
  std::int16_t ATTACKELEVATIONBONUS = 0;
  std::int16_t MAXITEMSKILLBONUS = 0;
  std::int16_t MELEEDEFENSEFACTOR = 0;
  std::int16_t MISSLEDEFENSEFACTOR = 0;
  std::int16_t MOBEFFECT = 0;
  std::int16_t GUNSHOTHIT = 0;
  std::int16_t RULE100 = 0;  // "100RULE"

  // Items, trade and economy.
  std::int32_t ITEMSTACKLIMIT = 0;
  std::int16_t ITEMOWNERDECAY = 0;
  std::int16_t CarryImagesOn = 0;
  std::vector<CarryImage> CarryImages;  // records 1..n; one free record follows the last filled one
  std::int16_t SECURETRADEDISABLED = 0;
  std::int16_t DISABLEARTIFACT = 0;
  std::int16_t REPAIRDEGRADE = 0;
  std::int16_t LOOTTIMETOLIVE = 0;
  std::int16_t ECONOMYFACTOR = 0;
  std::int16_t EconomyOn = 0;
  std::int16_t TRAPSHURTMONSTERS = 0;
  std::int16_t JEWELRYDECAY = 0;
  std::int16_t ITEMSSTEALABLE = 0;
  std::int16_t ITEMSKILLBONUSVALUE = 0;
  std::int16_t MAXREPRODUCECOUNT = 0;
  std::int16_t DISABLEMACROWARNING = 0;

  // Monsters, NPCs, traders and tames.
  std::int16_t USEMONSTERLEVEL = 0;
  std::int16_t MONSTERSPREAD = 0;
  std::int16_t MonsterSkipOn = 0;
  std::int16_t MONSTERSPAWNPROCESSSECONDS = 0;
  std::int16_t MONSTERPROCESSSECONDS = 0;
  std::int16_t MONSTERSPAWNCOUNT = 0;
  std::int16_t OptimizedMonsterMovesOn = 0;
  std::int16_t TRADERDEATH = 0;
  std::int16_t NPCLEVEL = 0;
  std::int16_t NPCIDLETIMEOUT = 0;
  std::int32_t NPCTRADERSTARTGOLD = 0;
  std::int16_t NPCTRADERITEMTTL = 0;
  std::int32_t TRADERBUYCOST = 0;
  std::int16_t TRADERBUYMAX = 0;
  std::int32_t MULEBUYCOST = 0;
  std::int16_t MULEBUYMAX = 0;
  std::int16_t DISABLETAMETRANSFER = 0;
  std::int16_t SaveTamesOn = 0;
  std::int16_t DISABLETAMES = 0;
  std::int16_t MAXTAMECOUNT = 0;
  std::int16_t TAMEFACTOR = 0;
  std::int16_t TAMELEVELRANGE = 0;

  // Land, guilds and game modes.
  std::int16_t ALLOWSUPERALLRIGHTS = 0;
  std::int16_t DISABLELANDCLAIM = 0;
  std::int16_t MAXLANDOWN = 0;
  std::int16_t USELEVELFORMAXLANDCLAIM = 0;
  std::int16_t LANDRESERVE = 0;
  std::int16_t OPENRESERVEDLAND = 0;
  std::int16_t LANDCLAIMMAXRANGE = 0;
  std::array<LandClaimRange, 11> LandClaimRanges{};  // records 0..10
  std::int32_t LANDCLAIMCOST = 0;
  std::int16_t MAXUNCLAIMCOUNT = 0;
  std::int16_t USABLEUNCLAIMEDLAND = 0;
  std::int16_t LANDOWNERTIMETOLIVEDAYS = 0;
  std::int16_t AUTOGUILDTOWNCLAIM = 0;
  std::int16_t DISABLEGUILDQUIT = 0;
  std::int16_t GUILDWAR = 0;
  std::vector<std::string> GuildNpcNames;    // slots 1..upper, "" = free
  std::vector<std::int32_t> GuildNpcPrices;  // beside GuildNpcNames, slot for slot
  std::int32_t GUILDCREATECOST = 0;
  std::int16_t GUILDCREATELEVEL = 0;
  std::int16_t GUILDJOINLEVEL = 0;
  std::int32_t GUILDJOINCOST = 0;
  std::int32_t GUILDLANDCLAIMCOST = 0;
  std::int32_t GUILDMAINTAINCOST = 0;
  float GUILDXPPERCENT = 0;
  std::int16_t GUILDTOWN = 0;
  std::int16_t FACTIONRULES = 0;
  std::int16_t TRIBUNALRULES = 0;
  std::int16_t TRIBUNALMODE = 0;
  std::int16_t CONQUEST = 0;
  std::array<std::int16_t, 5> TeamFlags{};  // slots 0..4, 0 = empty
  std::array<std::string, 5> TeamNames{};   // slots 0..4, "" = empty
  std::vector<std::int16_t> FactionTroops;  // slots 1..upper, 0 = empty
  std::int16_t AUTOROTATESEIGE = 0;
  std::int16_t BITCH = 0;

  // Chat, commands, message stores and events.
  std::int16_t GLOBALCHATDELAY = 0;
  std::int16_t GLOBALREQUIRESPERKS = 0;
  std::int16_t ALLOWTOPTEN = 0;
  std::int16_t SwearFilterOn = 0;
  std::vector<std::string> SwearWords;  // slots 1..upper, "" = free
  std::int16_t SPAMCOUNT = 0;
  std::int16_t DISABLECHANNELS = 0;
  std::int16_t LOGHISTORY = 0;
  std::int16_t DISABLETELL = 0;
  std::int16_t APPEALTIMETOLIVE = 0;
  std::int16_t POSTDELAY = 0;
  std::int16_t RESTRICTGLOBAL = 0;
  std::int16_t DISABLEMAIL = 0;
  std::int16_t DISABLEPOST = 0;
  std::int16_t ALLOWIMAGECHANGE = 0;
  std::string RESERVEDIMAGENAME;  // upper-cased; empty = the reserved images go to nobody

  bool operator==(const ServerSettings&) const = default;
};

// The running settings.
extern ServerSettings Settings;

// Fresh start, as before the start-up read: every value zero or empty, MAPSIZE 0.
void Settings_Init();

// What every read sets before it applies the file: every value to its default and
// every list and table re-created empty. MAPSIZE, Sector_Count and the records of
// SurfaceDamages keep what they hold.
void Settings_Apply_Defaults(ServerSettings& s);
