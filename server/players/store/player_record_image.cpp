/*
 * Converts a PlayerRecord to and from its fixed-size byte image. One template, Fields, walks every
 * stored field in order and hands each one to an Io object: Put writes it through a ByteWriter and
 * Get reads it through a ByteReader, so the write and read paths cannot disagree on order or
 * width. Clock times are stored as 32-bit floats and the enter date as a 64-bit double, while
 * inventory and equipment go through the item record routines. Reading checks the image length
 * first, then fills a fresh record and assigns it only after every field was read.
 */
#include "players/store/player_record_image.h"

#include <cfloat>
#include <cmath>

#include "base/byte_image.h"
#include "base/errors.h"
#include "items/stores/item_record_image.h"

namespace {

// The one field list, in stored order, used for writing and for reading.
// Io is called with each field; Clock() marks the seconds-clock times, which
// are doubles in memory and 32-bit floats on disk.
template <class Io, class P>
void Fields(Io& io, P& r) {
  // Each io call's width follows the field's C++ type through the Put and Get overloads, so
  // changing a field's type in PlayerRecord shifts every later offset in the image.
  io(r.InUse);
  io(r.ClientName);
  io(r.ConnectionIndex);
  io(r.InWorld);
  io(r.Name);
  io(r.Xpos);
  io(r.Ypos);
  io(r.Zpos);
  io(r.OldXpos);
  io(r.OldYpos);
  io(r.OldZpos);
  io(r.ViewOffset);
  io(r.ViewX1);
  io(r.ViewX2);
  io(r.ViewY1);
  io(r.ViewY2);
  io(r.Image);
  io(r.MoveCount);
  io(r.Life);
  io(r.MaxLife);
  io(r.LifeRaises);
  io(r.Stamina);
  io(r.MaxStamina);
  io(r.StaminaRegen);
  io(r.StaminaRaises);
  io(r.Mana);
  io(r.MaxMana);
  io(r.ManaRaises);
  io(r.Strength);
  io(r.StrengthRaises);
  io(r.Dexterity);
  io(r.DexterityRaises);
  io(r.Quickness);
  io(r.QuicknessRaises);
  io(r.Intelligence);
  io(r.IntelligenceRaises);
  io(r.Wisdom);
  io(r.WisdomRaises);
  io(r.Level);
  io(r.NextLevel);
  io(r.SkillPoints);
  io(r.TotalExp);
  io(r.EarnedExp);
  // This uses Clock rather than operator(): the double is narrowed to a float on write and widened
  // back on read, so precision beyond a float's is lost.
  io.Clock(r.LastAttackTime);
  io(r.ResXpos);
  io(r.ResYpos);
  io(r.ResZpos);
  io(r.Vitae);
  io(r.VitaeExp);
  io.Clock(r.LastMoveTime);
  io(r.ReTellIndex);
  io(r.ReplyIndex);
  io(r.Reserved1);
  io(r.Cheater);
  io.Clock(r.DeathProtectTime);
  io(r.Stealth);
  io(r.BirthYear);
  io(r.BirthMonth);
  io(r.BirthDay);
  // Every inventory entry comes first, then the 14 equipment spots 0..13 from EquipmentSpot, each
  // in item record form. Per the offset test, 50 items of 139 bytes start at 170, so equipment
  // starts at 7120.
  for (auto& item : r.Inventory) io.Item(item);
  for (int spot = 0; spot <= 13; ++spot) io.Item(EquipmentSpot(r, spot));
  io.Clock(r.LastCastTime);
  io(r.Admin);
  io(r.Burden);
  io(r.LifeRenewal);
  io(r.LifeRenewalTime);
  io(r.StaminaRenewal);
  io(r.StaminaRenewalTime);
  io(r.ManaRenewal);
  io(r.ManaRenewalTime);
  io(r.MobEffect);
  io(r.GodMode);
  io(r.Chained);
  io(r.ArmorPenalty);
  io(r.ArmorPenaltyTime);
  io(r.SkillPenalty);
  io(r.SkillPenaltyTime);
  io(r.SkillBonus);
  io(r.SkillBonusTime);
  io.Clock(r.NextStealthTime);
  io(r.PK);
  io(r.Muzzled);
  io(r.Food);
  io(r.Water);
  io.Clock(r.NextScanTime);
  io.Clock(r.LastGlobalTime);
  io(r.Poison);
  io(r.Target);
  // Each skill entry stores its members in this order with the Reserved bytes last, which fixes a
  // stored entry at 75 bytes in the offset test.
  for (auto& s : r.Skill) {
    io(s.Trained);
    io(s.Base);
    io(s.Raised);
    io(s.Exp);
    io(s.SkillData);
    io(s.Bonus);
    io(s.BonusTime);
    io(s.ArmedBonus);
    io(s.MonsterBonus);
    io(s.Status);
    io(s.Spec);
    for (auto& b : s.Reserved) io(b);
  }
  io(r.LandClaims);
  io(r.SuperAdmin);
  io(r.PKWait);
  io(r.UUID);
  io(r.Deleted);
  io(r.GuildID);
  io(r.InWater);
  io(r.GuildLeader);
  io(r.Reserved3);
  io(r.pType);
  for (auto& v : r.Ignore) io(v);
  io(r.MonsterIndex);
  io(r.MonsterNo);
  io(r.Light);
  io(r.ChaseCounter);
  io(r.UltraAdmin);
  io(r.KillExp);
  io(r.GlobalMuzzle);
  io(r.NPCTrading);
  io(r.MagicArmor);
  io(r.MagicArmorTime);
  io(r.LandUnclaims);
  io(r.Ice);
  io(r.StrengthBonus);
  io(r.StrengthBonusTime);
  io(r.DexterityBonus);
  io(r.DexterityBonusTime);
  io(r.QuicknessBonus);
  io(r.QuicknessBonusTime);
  io(r.IntelligenceBonus);
  io(r.IntelligenceBonusTime);
  io(r.WisdomBonus);
  io(r.WisdomBonusTime);
  io(r.Blind);
  io(r.ItemTrail);
  io(r.SurfaceTrail);
  io(r.PKDeaths);
  io(r.PlayerKills);
  io(r.WarID);
  io(r.WarSlot);
  io(r.IgnoreGlobal);
  io(r.SoccerMode);
  io(r.Kills);
  io(r.Deaths);
  io(r.ImageType);
  io(r.ShadowConnection);
  io(r.ShadowedBy);
  io(r.TameOwnerIndex);
  io(r.TameSlot);
  io.Clock(r.LastTameTime);
  io(r.TameLevel);
  io(r.TameGroup);
  io(r.TameExpSpent);
  io(r.MaxBurden);
  io(r.FormerOwnerUUID);
  io(r.TameDisabled);
  io(r.ReplyUUID);
  io(r.ReTellUUID);
  io(r.SpellHit);
  io(r.LastOnlineYear);
  io(r.LastOnlineMonth);
  io(r.LastOnlineDay);
  io(r.IdleLandNotice);
  io(r.BurdenChanged);
  for (auto& b : r.KnownSpells) io(b);
  io.Clock(r.LastActionTime);
  io(r.ManaDenialTime);
  io(r.ManaDenial);
  io(r.LifeDenialTime);
  io(r.LifeDenial);
  io(r.StaminaDenialTime);
  io(r.StaminaDenial);
  io(r.StrengthMagicBonus);
  io(r.StrengthMagicBonusTime);
  io(r.DexterityMagicBonus);
  io(r.DexterityMagicBonusTime);
  io(r.QuicknessMagicBonus);
  io(r.QuicknessMagicBonusTime);
  io(r.IntelligenceMagicBonus);
  io(r.IntelligenceMagicBonusTime);
  io(r.WisdomMagicBonus);
  io(r.WisdomMagicBonusTime);
  io(r.StrengthMagicPenalty);
  io(r.StrengthMagicPenaltyTime);
  io(r.DexterityMagicPenalty);
  io(r.DexterityMagicPenaltyTime);
  io(r.QuicknessMagicPenalty);
  io(r.QuicknessMagicPenaltyTime);
  io(r.IntelligenceMagicPenalty);
  io(r.IntelligenceMagicPenaltyTime);
  io(r.WisdomMagicPenalty);
  io(r.WisdomMagicPenaltyTime);
  io(r.MemXpos);
  io(r.MemYpos);
  io(r.MemZpos);
  for (auto& b : r.RuneBag) io(b);
  for (auto& b : r.RuneUses) io(b);
  io(r.IP);
  io(r.TraderGold);
  io(r.IgnoreTell);
  io(r.StealthVision);
  io(r.Perks);
  io(r.TameInitFlag);
  io(r.Active);
  io(r.ExtraLand);
  io(r.IpOk);
  io(r.IgnorePosts);
  io.Clock(r.LastPostTime);
  io(r.PostMuzzled);
  io(r.IgnoreNotices);
  io(r.TempLevel);
  io(r.TempStaminaLoss);
  io(r.Cold);
  io(r.PerksCopy);
  io(r.Drunk);
  io(r.Warmth);
  io(r.OwnerUUID);
  io(r.PriceFactor);
  io(r.MailMuzzled);
  io(r.DrunkPenalty);
  io(r.PassedOut);
  io(r.CarryImage);
  io(r.Reserved4);
  io(r.HeadImage);
  io(r.ArmsImage);
  io(r.ChestImage);
  io(r.LegsImage);
  io.Clock(r.LastUseTime);
  io(r.Direction);
  io(r.Reserved5);
  io(r.IgnoreSoccer);
  io(r.SoccerRole);
  io(r.AptXpos);
  io(r.AptYpos);
  io(r.AptZpos);
  io(r.StalkerTimer);
  io(r.PKOnEnter);
  io(r.CpuText);
  io(r.UseCount);
  io(r.SurfaceTrailWidth);
  io(r.Apartment);
  io(r.Reserved6);
  io(r.RestExit);
  io(r.LastOnlineHour);
  io(r.Suicide);
  io(r.Deity);
  io(r.Karma);
  io.Clock(r.LastSpellDeleteTime);
  io(r.AllowTransfer);
  io(r.FastProjectile);
  io(r.Profile);
  io(r.ThrallOwnerUUID);
  io(r.ThrallBond);
  io(r.LivesUsed);
  io(r.CpuId);
  io(r.MacAddress);
  io.Clock(r.LastTextTime);
  io(r.TextCount);
  io(r.GlobalMuzzleTime);
  io(r.StreamTrail);
  io(r.Mod);
  io(r.LandReserve);
  io(r.IgnoreGuildChat);
  io(r.NoSecureTrade);
  io(r.TradeUUID);
  io(r.TradeState);
  for (auto& v : r.TradeSlot) io(v);
  for (auto& v : r.TradeQty) io(v);
  io(r.EnteredBefore);
  for (auto& b : r.EnterFlags) io(b);
  io(r.ElevationTrail);
  io(r.NoCast);
  io.Clock(r.LastLookTime);
  io(r.LookTarget);
  io(r.RoamX1);
  io(r.RoamY1);
  io(r.RoamX2);
  io(r.RoamY2);
  io(r.AcceptItem);
  for (auto& b : r.PathSteps) io(b);
  io(r.PathIndex);
  io(r.PathX);
  io(r.PathY);
  io(r.ShopX);
  io(r.ShopY);
  io(r.ShopZ);
  io(r.ShopData1);
  io(r.ShopData2);
  io(r.ShopData3);
  io(r.ShopMode);
  io(r.Gawd);
  io(r.Outlaw);
  io(r.OutlawDied);
  io(r.LastTaxTime);
  io(r.SilentMuzzled);
  io(r.PoisonStrength);
  io(r.Equalized);
  io(r.BuilderAdmin);
  io(r.FactionID);
  for (auto& v : r.FactionInvite) io(v);
  io.Clock(r.LastFactionTime);
  for (auto& b : r.DungeonLevels) io(b);
  io(r.Tribunal);
  io(r.Approved);
  io(r.Prestige);
  io(r.ConquestGame);
  io(r.ConquestTeam);
  io.Clock(r.ConquestTime);
  io(r.ConquestPoints);
  io(r.ConquestSpendable);
  // This uses Date, not Clock, so the enter date keeps all 64 bits of its double.
  io.Date(r.EnterDate);
  io(r.OnlineTime);
  io.Clock(r.EnterTime);
  // DayLog closes the record: its last entry is the image's last byte.
  for (auto& b : r.DayLog) io(b);
}

// A clock reading that a float cannot hold is stored as the nearest float
// extreme rather than as an undefined conversion.
float ClockToStored(double seconds) {
  // For example, NaN is stored as 0.0f, 1e39 as FLT_MAX, -1e39 as -FLT_MAX and 1234.5678 as its
  // nearest float. An infinity falls into the clamps as well.
  if (std::isnan(seconds)) return 0.0f;
  if (seconds > FLT_MAX) return FLT_MAX;
  if (seconds < -FLT_MAX) return -FLT_MAX;
  return static_cast<float>(seconds);
}

// This is the write side of Fields: each overload picks the ByteWriter call for its field type, so
// a field's declared type sets its stored width.
struct Put {
  ByteWriter& w;
  void operator()(std::int16_t v) { w.I16(v); }
  void operator()(std::int32_t v) { w.I32(v); }
  void operator()(std::uint8_t v) { w.U8(v); }
  void operator()(float v) { w.F32(v); }
  void operator()(const FixedText& t) { w.Fixed(t); }
  void Clock(double v) { w.F32(ClockToStored(v)); }
  void Date(double v) { w.F64(v); }
  void Item(const ItemRecord& item) { WriteItemRecord(w, item); }
};

// This is the read side of Fields and mirrors Put overload by overload. Clock reads a float and
// widens it exactly, so a written clock reads back as the float that was stored.
struct Get {
  ByteReader& r;
  void operator()(std::int16_t& v) { v = r.I16(); }
  void operator()(std::int32_t& v) { v = r.I32(); }
  void operator()(std::uint8_t& v) { v = r.U8(); }
  void operator()(float& v) { v = r.F32(); }
  void operator()(FixedText& t) { r.Fixed(t); }
  void Clock(double& v) { v = r.F32(); }
  void Date(double& v) { v = r.F64(); }
  void Item(ItemRecord& item) { ReadItemRecord(r, item); }
};

}  // namespace

std::vector<std::uint8_t> PlayerRecordImage(const PlayerRecord& p) {
  // The writer is given kPlayerRecordSize; the tests require the returned image to be exactly that
  // long.
  ByteWriter w(kPlayerRecordSize);
  Put put{w};
  Fields(put, p);
  return w.Take();
}

void ReadPlayerRecordImage(std::span<const std::uint8_t> image, PlayerRecord& p) {
  // This is checked before any byte is read, so a wrong-length image raises while p is still
  // untouched.
  if (image.size() != kPlayerRecordSize) RaiseError(ErrorKind::BadRecordLength);
  // Reading into a fresh record and copying at the end means an error partway leaves p unchanged.
  // Fields that Fields never reads, such as AdminMarks, take the fresh record's defaults.
  PlayerRecord read;
  ByteReader r(image);
  Get get{r};
  Fields(get, read);
  p = read;
}
