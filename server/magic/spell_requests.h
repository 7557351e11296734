// The spell requests of a connection in the world: casting, testing a spell and deleting one.
#pragma once

#include <cstdint>

class clsPktCast;
class clsPktSpellTest;
class clsPktSpellDelete;

void modMagic_Cast(std::int16_t index, const clsPktCast& request);
void modMagic_Spell_Test(std::int16_t index, const clsPktSpellTest& request);
void modMagic_Spell_Delete(std::int16_t index, const clsPktSpellDelete& request);
