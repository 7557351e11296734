/*
 * Holds the single running settings record. Settings_Init zeroes it whole, while
 * Settings_Apply_Defaults re-sizes the lists and tables, runs the key defaults, then overrides a
 * few switches and derives the roll spread.
 */
#include "core/settings/settings.h"

#include "core/settings/settings_keys.h"
#include "core/settings/settings_rules.h"

ServerSettings Settings;

void Settings_Init() { Settings = ServerSettings{}; }

void Settings_Apply_Defaults(ServerSettings& s) {
  for (auto* list :
       {&s.AdminList, &s.SuperAdminList, &s.UltraAdminList, &s.BuilderAdminList, &s.SecretClients, &s.BannedClients})
    list->assign(21, std::string());
  s.LandClaimRanges.fill(LandClaimRange{});
  s.SwearWords.assign(6, std::string());
  s.GuildNpcNames.assign(6, std::string());
  s.GuildNpcPrices.assign(6, 0);
  s.TerrainTypes.fill(TerrainType{});
  s.CarryImages.assign(3, CarryImage{});

  Settings_Apply_Key_Defaults(s);
  // These switches and cave-in animations are set to 0 after the key defaults run, so they end at
  // 0 whatever those defaults gave them.
  s.SwearFilterOn = 0;
  s.CarryImagesOn = 0;
  s.SurfaceDamageOn = 0;
  s.CAVEINANIMATION1 = 0;
  s.CAVEINANIMATION2 = 0;

  s.StartPlaces.fill(StartPlace{});
  s.StartPlaces[1] = StartPlace{100, 100, 0};
  s.TeamFlags.fill(0);
  s.TeamNames.fill(std::string());
  s.TerrainClimbType = 0;
  s.TerrainClimbLow = 0;
  s.ContentItems.assign(11, 0);
  s.FactionTroops.assign(11, 0);
  s.StarterItems.fill(StarterItem{});
  s.StarterSpells.fill(0);
  Settings_Derive_Skill_Roll_Spread(s);
}
