/*
 * Holds one installed set of hooks in a file-local struct and routes each reader call through it.
 * With a hook unset, the two lookups return 0 and the other calls do nothing.
 */
#include "core/settings/settings_hooks.h"

namespace {
SettingsHooks g_hooks;
}

void SetSettingsHooks(const SettingsHooks& hooks) { g_hooks = hooks; }
const SettingsHooks& Settings_Hooks() { return g_hooks; }

std::int16_t Settings_Item_ID(const std::string& text) { return g_hooks.ItemID ? g_hooks.ItemID(text) : 0; }

std::int16_t Settings_Damage_Type(const std::string& text) {
  return g_hooks.DamageType ? g_hooks.DamageType(text) : 0;
}

void Settings_Start_Event_Script(const std::string& name) {
  if (g_hooks.StartEventScript) g_hooks.StartEventScript(name);
}

void Settings_Read_Starts() {
  if (g_hooks.ReadStarts) g_hooks.ReadStarts();
}

void Settings_Map_Sized() {
  if (g_hooks.MapSized) g_hooks.MapSized();
}
