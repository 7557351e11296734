// The record of one being in the world: an online character, a live monster
// (ConnectionIndex 30000), a trader or a tame. The same fields, in the same
// order, are the 14,788-byte record of player.dat (player_record_image.h).
// Flags are 16-bit, -1 for true and 0 for false. Seconds-clock times are
// doubles here and 32-bit floats in the stored record; they mean nothing
// after a restart.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "base/checked_table.h"
#include "base/fixed_text.h"
#include "items/item_record.h"
#include "players/bounded_array.h"

// One skill of a character, indexed by skill number.
struct SkillEntry {
  std::int16_t Trained = 0;
  std::int16_t Base = 0;    // the part that comes from the attributes
  std::int16_t Raised = 0;  // points earned by use
  std::int32_t Exp = 0;
  std::int16_t SkillData = 0;
  std::int16_t Bonus = 0;
  std::int16_t BonusTime = 0;
  std::int16_t ArmedBonus = 0;
  std::int16_t MonsterBonus = 0;
  std::int16_t Status = 0;  // 0 normal, 1 raised, 2 lowered
  std::int16_t Spec = 0;
  std::array<std::uint8_t, 51> Reserved{};  // never used; stored unchanged

  bool operator==(const SkillEntry&) const = default;
};

struct PlayerRecord {
  std::int16_t InUse = 0;
  FixedText ClientName{20};
  std::int16_t ConnectionIndex = 0;
  std::int16_t InWorld = 0;
  // The bare character name. An administrator's "@" marks live in AdminMarks,
  // never in here, so a 20-letter name keeps every letter when it is saved.
  FixedText Name{20};
  std::int16_t Xpos = 0;
  std::int16_t Ypos = 0;
  std::int16_t Zpos = 0;
  std::int16_t OldXpos = 0;
  std::int16_t OldYpos = 0;
  std::int16_t OldZpos = 0;
  std::int16_t ViewOffset = 0;
  std::int16_t ViewX1 = 0;
  std::int16_t ViewX2 = 0;
  std::int16_t ViewY1 = 0;
  std::int16_t ViewY2 = 0;
  std::int16_t Image = 0;
  std::int16_t MoveCount = 0;
  std::int16_t Life = 0;
  std::int16_t MaxLife = 0;
  std::int16_t LifeRaises = 0;
  std::int16_t Stamina = 0;
  std::int16_t MaxStamina = 0;
  std::int16_t StaminaRegen = 0;
  std::int16_t StaminaRaises = 0;
  std::int16_t Mana = 0;
  std::int16_t MaxMana = 0;
  std::int16_t ManaRaises = 0;
  std::int16_t Strength = 0;
  std::int16_t StrengthRaises = 0;
  std::int16_t Dexterity = 0;
  std::int16_t DexterityRaises = 0;
  std::int16_t Quickness = 0;
  std::int16_t QuicknessRaises = 0;
  std::int16_t Intelligence = 0;
  std::int16_t IntelligenceRaises = 0;
  std::int16_t Wisdom = 0;
  std::int16_t WisdomRaises = 0;
  std::int16_t Level = 0;
  std::int32_t NextLevel = 0;
  std::int16_t SkillPoints = 0;
  std::int32_t TotalExp = 0;
  std::int32_t EarnedExp = 0;
  double LastAttackTime = 0;
  std::int16_t ResXpos = 0;
  std::int16_t ResYpos = 0;
  std::int16_t ResZpos = 0;
  float Vitae = 0;
  std::int32_t VitaeExp = 0;
  double LastMoveTime = 0;
  std::int16_t ReTellIndex = 0;
  std::int16_t ReplyIndex = 0;
  std::int16_t Reserved1 = 0;
  std::int16_t Cheater = 0;
  double DeathProtectTime = 0;
  std::int16_t Stealth = 0;
  std::int16_t BirthYear = 0;
  std::int16_t BirthMonth = 0;
  std::int16_t BirthDay = 0;
  BoundedArray<ItemRecord, 1, 50> Inventory;
  // Equipment spots 0..13 in this order (EquipmentSpot reaches them by number).
  ItemRecord HeadArmor;
  ItemRecord ChestArmor;
  ItemRecord Ammo;
  ItemRecord LegArmor;
  ItemRecord Spare1;
  ItemRecord Clothes;
  ItemRecord Spare2;
  ItemRecord Weapon;
  ItemRecord Shield;
  ItemRecord Jewelry1;
  ItemRecord Jewelry2;
  ItemRecord Jewelry3;
  ItemRecord Jewelry4;
  ItemRecord Jewelry5;
  double LastCastTime = 0;
  std::int16_t Admin = 0;
  std::int32_t Burden = 0;
  std::uint8_t LifeRenewal = 0;
  std::uint8_t LifeRenewalTime = 0;
  std::uint8_t StaminaRenewal = 0;
  std::uint8_t StaminaRenewalTime = 0;
  std::uint8_t ManaRenewal = 0;
  std::uint8_t ManaRenewalTime = 0;
  std::int16_t MobEffect = 0;
  std::int16_t GodMode = 0;
  std::int16_t Chained = 0;
  std::uint8_t ArmorPenalty = 0;
  std::uint8_t ArmorPenaltyTime = 0;
  std::uint8_t SkillPenalty = 0;
  std::uint8_t SkillPenaltyTime = 0;
  std::uint8_t SkillBonus = 0;
  std::uint8_t SkillBonusTime = 0;
  double NextStealthTime = 0;
  std::int16_t PK = 0;
  std::int16_t Muzzled = 0;
  std::int16_t Food = 0;
  std::int16_t Water = 0;
  double NextScanTime = 0;
  double LastGlobalTime = 0;
  std::int16_t Poison = 0;
  std::int16_t Target = 0;
  BoundedArray<SkillEntry, 0, 50> Skill;
  std::int16_t LandClaims = 0;
  std::int16_t SuperAdmin = 0;
  std::int16_t PKWait = 0;
  std::int32_t UUID = 0;
  std::int16_t Deleted = 0;  // soft-delete mark; the record stays in player.dat
  std::int32_t GuildID = 0;
  std::int16_t InWater = 0;
  std::int16_t GuildLeader = 0;
  std::int16_t Reserved3 = 0;
  std::int16_t pType = 0;
  BoundedArray<std::int32_t, 1, 25> Ignore;
  std::int16_t MonsterIndex = 0;
  std::int16_t MonsterNo = 0;
  std::int16_t Light = 0;
  std::int16_t ChaseCounter = 0;
  std::int16_t UltraAdmin = 0;
  std::int32_t KillExp = 0;
  std::int16_t GlobalMuzzle = 0;
  std::int16_t NPCTrading = 0;
  std::int16_t MagicArmor = 0;
  std::int16_t MagicArmorTime = 0;
  std::int16_t LandUnclaims = 0;
  std::int16_t Ice = 0;
  std::int16_t StrengthBonus = 0;
  std::int16_t StrengthBonusTime = 0;
  std::int16_t DexterityBonus = 0;
  std::int16_t DexterityBonusTime = 0;
  std::int16_t QuicknessBonus = 0;
  std::int16_t QuicknessBonusTime = 0;
  std::int16_t IntelligenceBonus = 0;
  std::int16_t IntelligenceBonusTime = 0;
  std::int16_t WisdomBonus = 0;
  std::int16_t WisdomBonusTime = 0;
  std::int16_t Blind = 0;
  std::int16_t ItemTrail = 0;
  std::int16_t SurfaceTrail = 0;
  std::int32_t PKDeaths = 0;
  std::int32_t PlayerKills = 0;
  std::int32_t WarID = 0;
  std::int16_t WarSlot = 0;
  std::int16_t IgnoreGlobal = 0;
  std::int16_t SoccerMode = 0;
  std::int32_t Kills = 0;
  std::int32_t Deaths = 0;
  std::uint8_t ImageType = 0;
  std::int16_t ShadowConnection = 0;  // on a watched character: the watcher's connection
  std::int16_t ShadowedBy = 0;        // on a watching administrator: the slot he watches
  std::int32_t TameOwnerIndex = 0;
  std::int16_t TameSlot = 0;
  double LastTameTime = 0;
  std::int16_t TameLevel = 0;
  std::int32_t TameGroup = 0;
  std::int16_t TameExpSpent = 0;
  std::int32_t MaxBurden = 0;
  std::int32_t FormerOwnerUUID = 0;
  std::int16_t TameDisabled = 0;
  std::int32_t ReplyUUID = 0;
  std::int32_t ReTellUUID = 0;
  std::int16_t SpellHit = 0;
  std::int16_t LastOnlineYear = 0;
  std::int16_t LastOnlineMonth = 0;
  std::int16_t LastOnlineDay = 0;
  std::int16_t IdleLandNotice = 0;
  std::int16_t BurdenChanged = 0;
  BoundedArray<std::uint8_t, 1, 300> KnownSpells;
  double LastActionTime = 0;
  // Each denial's passes stand before its amount.
  std::int16_t ManaDenialTime = 0;
  std::int16_t ManaDenial = 0;
  std::int16_t LifeDenialTime = 0;
  std::int16_t LifeDenial = 0;
  std::int16_t StaminaDenialTime = 0;
  std::int16_t StaminaDenial = 0;
  std::int16_t StrengthMagicBonus = 0;
  std::int16_t StrengthMagicBonusTime = 0;
  std::int16_t DexterityMagicBonus = 0;
  std::int16_t DexterityMagicBonusTime = 0;
  std::int16_t QuicknessMagicBonus = 0;
  std::int16_t QuicknessMagicBonusTime = 0;
  std::int16_t IntelligenceMagicBonus = 0;
  std::int16_t IntelligenceMagicBonusTime = 0;
  std::int16_t WisdomMagicBonus = 0;
  std::int16_t WisdomMagicBonusTime = 0;
  std::int16_t StrengthMagicPenalty = 0;
  std::int16_t StrengthMagicPenaltyTime = 0;
  std::int16_t DexterityMagicPenalty = 0;
  std::int16_t DexterityMagicPenaltyTime = 0;
  std::int16_t QuicknessMagicPenalty = 0;
  std::int16_t QuicknessMagicPenaltyTime = 0;
  std::int16_t IntelligenceMagicPenalty = 0;
  std::int16_t IntelligenceMagicPenaltyTime = 0;
  std::int16_t WisdomMagicPenalty = 0;
  std::int16_t WisdomMagicPenaltyTime = 0;
  std::int16_t MemXpos = 0;
  std::int16_t MemYpos = 0;
  std::int16_t MemZpos = 0;
  BoundedArray<std::uint8_t, 1, 100> RuneBag;  // entry k counts runes of rune number k - 1
  BoundedArray<std::uint8_t, 1, 100> RuneUses;
  FixedText IP{15};
  std::int32_t TraderGold = 0;
  std::int16_t IgnoreTell = 0;
  std::int16_t StealthVision = 0;
  std::int16_t Perks = 0;
  std::int16_t TameInitFlag = 0;
  std::int16_t Active = 0;
  std::int16_t ExtraLand = 0;
  std::int16_t IpOk = 0;
  std::int16_t IgnorePosts = 0;
  double LastPostTime = 0;
  std::int16_t PostMuzzled = 0;
  std::int16_t IgnoreNotices = 0;
  std::int16_t TempLevel = 0;
  std::int16_t TempStaminaLoss = 0;
  std::int16_t Cold = 0;
  std::int16_t PerksCopy = 0;
  std::int16_t Drunk = 0;
  std::int16_t Warmth = 0;
  std::int32_t OwnerUUID = 0;
  float PriceFactor = 0;
  std::int16_t MailMuzzled = 0;
  std::int16_t DrunkPenalty = 0;
  std::int16_t PassedOut = 0;
  std::int16_t CarryImage = 0;
  std::int16_t Reserved4 = 0;
  std::uint8_t HeadImage = 0;
  std::uint8_t ArmsImage = 0;
  std::uint8_t ChestImage = 0;
  std::uint8_t LegsImage = 0;
  double LastUseTime = 0;
  std::uint8_t Direction = 0;
  std::int16_t Reserved5 = 0;
  std::int16_t IgnoreSoccer = 0;
  std::int16_t SoccerRole = 0;
  std::int16_t AptXpos = 0;
  std::int16_t AptYpos = 0;
  std::int16_t AptZpos = 0;
  std::int16_t StalkerTimer = 0;
  std::int16_t PKOnEnter = 0;
  FixedText CpuText{30};
  std::int32_t UseCount = 0;
  std::int16_t SurfaceTrailWidth = 0;
  std::int16_t Apartment = 0;
  std::int16_t Reserved6 = 0;
  std::int16_t RestExit = 0;
  std::int16_t LastOnlineHour = 0;
  std::int16_t Suicide = 0;
  std::int16_t Deity = 0;
  std::int32_t Karma = 0;
  double LastSpellDeleteTime = 0;
  std::int16_t AllowTransfer = 0;
  std::int16_t FastProjectile = 0;
  std::int16_t Profile = 0;
  std::int32_t ThrallOwnerUUID = 0;
  std::int32_t ThrallBond = 0;
  std::int16_t LivesUsed = 0;
  FixedText CpuId{30};
  FixedText MacAddress{30};
  double LastTextTime = 0;
  std::int16_t TextCount = 0;
  std::int32_t GlobalMuzzleTime = 0;
  std::int16_t StreamTrail = 0;
  std::int16_t Mod = 0;
  std::int16_t LandReserve = 0;
  std::int16_t IgnoreGuildChat = 0;
  std::int16_t AcceptSecureTrade = 0;  // nonzero: others may open a secure trade with him
  std::int32_t TradeUUID = 0;
  std::int16_t TradeState = 0;
  BoundedArray<std::int16_t, 1, 12> TradeSlot;
  BoundedArray<std::int32_t, 1, 12> TradeQty;
  std::int16_t EnteredBefore = 0;
  BoundedArray<std::uint8_t, 1, 5> EnterFlags;
  std::int16_t ElevationTrail = 0;
  std::int16_t AllowMagic = 0;  // nonzero: other players may cast friendly spells on him
  double LastLookTime = 0;
  std::int16_t LookTarget = 0;
  std::int16_t RoamX1 = 0;
  std::int16_t RoamY1 = 0;
  std::int16_t RoamX2 = 0;
  std::int16_t RoamY2 = 0;
  std::int16_t AcceptItem = 0;
  BoundedArray<std::uint8_t, 0, 100> PathSteps;
  std::int16_t PathIndex = 0;
  std::int16_t PathX = 0;
  std::int16_t PathY = 0;
  std::int16_t ShopX = 0;
  std::int16_t ShopY = 0;
  std::int16_t ShopZ = 0;
  std::int16_t ShopData1 = 0;
  std::int16_t ShopData2 = 0;
  std::int16_t ShopData3 = 0;
  std::int16_t ShopMode = 0;
  std::int16_t Gawd = 0;
  std::int16_t Outlaw = 0;
  std::int16_t OutlawDied = 0;
  float LastTaxTime = 0;  // despite its name: the town tax as a fraction, set when NPC trading starts
  std::int16_t SilentMuzzled = 0;
  std::int16_t PoisonStrength = 0;  // LIFE lost per upkeep pass while Poison lasts
  std::int16_t Equalized = 0;
  std::int16_t BuilderAdmin = 0;
  std::int16_t FactionID = 0;
  BoundedArray<std::int16_t, 1, 10> FactionInvite;
  double LastFactionTime = 0;
  BoundedArray<std::uint8_t, 1, 100> DungeonLevels;
  std::int16_t Tribunal = 0;
  std::int16_t Approved = 0;
  std::int32_t Prestige = 0;
  std::int32_t ConquestGame = 0;
  std::int16_t ConquestTeam = 0;
  double ConquestTime = 0;
  std::int32_t ConquestPoints = 0;
  std::int32_t ConquestSpendable = 0;
  double EnterDate = 0;  // calendar date: days since 30 December 1899
  std::int32_t OnlineTime = 0;
  double EnterTime = 0;
  BoundedArray<std::uint8_t, 0, 365> DayLog;  // never used; stored unchanged

  // Memory only: the number of "@" marks (1 admin, 2 super, 3 ultra) shown
  // before an online administrator's name. Set on entering; never stored.
  std::int16_t AdminMarks = 0;
  // Memory only: the start number (ScriptEvent.StartNumber) of the event
  // whose script armed this monster for gifts; AcceptItem names its slot,
  // which a later event may have taken since.
  std::uint32_t AcceptItemStart = 0;
  // Memory only: before this GetTime reading a further spell deletion is
  // refused (0 after entering, so the first one is always allowed).
  double NextSpellDeleteTime = 0;
  // Memory only: set where the death of this life was announced (the texts and
  // the resurrection event), so a second look at the dead slot stays quiet;
  // cleared when it lives again.
  std::int16_t DeathAnnounced = 0;
  // Memory only: upkeep passes left before another use of an item on this
  // character (a use on a player) may reach him; 0 after entering.
  std::int16_t UsageTimeout = 0;

  bool operator==(const PlayerRecord&) const = default;
};

// Equipment spot 0..13 (HeadArmor .. Jewelry5); another number raises
// Subscript out of range.
ItemRecord& EquipmentSpot(PlayerRecord& p, int spot);
const ItemRecord& EquipmentSpot(const PlayerRecord& p, int spot);

// The name as others see it: the administrator's "@" marks, then the name
// without trailing blanks.
std::string DisplayName(const PlayerRecord& p);

// The all-zero record copied over a slot to empty it.
extern const PlayerRecord BlankPlayer;

// One slot per online character and per live monster, from slot 0 (never
// filled) to the upper bound; a slot index is every caller's handle.
extern CheckedTable<PlayerRecord> Player;

// Fresh table of zeroed slots 0..upper.
void modPlayer_Init_Slots(int upper);
// Checked access: a slot out of range raises Subscript out of range.
PlayerRecord& PlayerAt(int slot);
