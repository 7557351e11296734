#include "moderation/character_grants.h"

#include "core/log/stub_trace.h"

// Stand-ins until the character grants, deity and wipes issue: no character is changed; each
// only leaves its name in the trace.
void modMisc_Clear_Stats(std::int16_t) { Stub_Trace("modMisc_Clear_Stats"); }
void modMisc_Attune(std::int16_t, const std::string&) { Stub_Trace("modMisc_Attune"); }
void modMisc_ImageType_Change(std::int16_t, const std::string&) { Stub_Trace("modMisc_ImageType_Change"); }
void modMisc_Stop_Tame(std::int16_t, const std::string&) { Stub_Trace("modMisc_Stop_Tame"); }
void modMisc_Train(std::int16_t, const std::string&) { Stub_Trace("modMisc_Train"); }
void modMisc_Spec_Skill(std::int16_t, const std::string&) { Stub_Trace("modMisc_Spec_Skill"); }
void modMisc_Skill(std::int16_t, const std::string&) { Stub_Trace("modMisc_Skill"); }
void modMisc_Perks(std::int16_t, const std::string&) { Stub_Trace("modMisc_Perks"); }
void modMisc_AddXp(std::int16_t, const std::string&) { Stub_Trace("modMisc_AddXp"); }
void modMisc_AddVitae(std::int16_t, const std::string&) { Stub_Trace("modMisc_AddVitae"); }
void modMisc_Vitae_Change(std::int16_t, const std::string&) { Stub_Trace("modMisc_Vitae_Change"); }
void modMisc_Apartment_Change(std::int16_t, const std::string&) { Stub_Trace("modMisc_Apartment_Change"); }
