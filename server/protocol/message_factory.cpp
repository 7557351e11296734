/*
 * Builds a new, default-constructed message object from a one-byte ID, for callers that hold only
 * the ID. Each known ID maps to exactly one class, and the resulting object reports that same ID
 * and the table size. The table test checks this for every table entry and checks that every other
 * byte value gives nullptr. A new table row therefore needs a case here too. Nothing is shared
 * between calls: each call allocates a fresh object that the caller owns through the returned
 * pointer.
 */
#include "protocol/message_factory.h"

#include "protocol/messages/appeal_messages.h"
#include "protocol/messages/effect_messages.h"
#include "protocol/messages/handshake_messages.h"
#include "protocol/messages/item_messages.h"
#include "protocol/messages/location_messages.h"
#include "protocol/messages/magic_messages.h"
#include "protocol/messages/map_messages.h"
#include "protocol/messages/skill_messages.h"
#include "protocol/messages/stats_messages.h"
#include "protocol/messages/text_messages.h"
#include "protocol/messages/trade_messages.h"

// The switch must cover the same 77 IDs as kMessages; unknown IDs return nullptr rather than
// raising an error, so the caller must check.
std::unique_ptr<WireMessage> MakeMessage(std::uint8_t id) {
  switch (id) {
    // The pktVersion constructor fills its buffer with the fixed version image, so this object is
    // not all zeros.
    case 2: return std::make_unique<pktVersion>();
    case 3: return std::make_unique<pktText>();
    case 4: return std::make_unique<pktLogon>();
    case 5: return std::make_unique<pktCreate>();
    case 6: return std::make_unique<clsPktReqPlayerList>();
    case 7: return std::make_unique<clsPktPlayerList>();
    case 8: return std::make_unique<clsPktLogout>();
    case 9: return std::make_unique<clsPktDelete>();
    case 10: return std::make_unique<clsPktMapData>();
    case 11: return std::make_unique<clsPktEnter>();
    case 12: return std::make_unique<clsPktEnterFinal>();
    case 13: return std::make_unique<clsPktExitWorld>();
    case 14: return std::make_unique<clsPktMovePlayer>();
    case 15: return std::make_unique<clsPktStartDisplay>();
    case 16: return std::make_unique<clsPktStopDisplay>();
    case 17: return std::make_unique<clsPktPlayerLocation>();
    // IDs 18, 20, 21, 35, 44, 45 and 48 are marked None in the table but can still be built here.
    case 18: return std::make_unique<clsPktWaterMapData>();
    case 19: return std::make_unique<clsPktItemLocation>();
    case 20: return std::make_unique<clsPktReqWorldMap>();
    // Constructing this one allocates its full 20809-byte buffer.
    case 21: return std::make_unique<clsPktWorldMapData>();
    case 22: return std::make_unique<clsPktWorldState>();
    case 23: return std::make_unique<clsPktReqBigView>();
    case 24: return std::make_unique<clsPktLineMapData>();
    case 25: return std::make_unique<clsPktStartLineDisplay>();
    case 26: return std::make_unique<clsPktMapChange>();
    case 27: return std::make_unique<clsPktPlayerStats>();
    case 28: return std::make_unique<clsPktReqClientList>();
    case 29: return std::make_unique<clsPktClientList>();
    case 30: return std::make_unique<clsPktAttack>();
    case 31: return std::make_unique<clsPktRaiseAttribute>();
    case 32: return std::make_unique<clsPktRaiseSkill>();
    case 33: return std::make_unique<clsPktEvent>();
    // clsPktSound loads received bytes from byte 1, leaving its ID byte as constructed.
    case 34: return std::make_unique<clsPktSound>();
    case 35: return std::make_unique<clsPktAnimation>();
    case 36: return std::make_unique<clsPktSkill>();
    case 37: return std::make_unique<clsPktAttrib>();
    case 38: return std::make_unique<clsPktReqSkillList>();
    case 39: return std::make_unique<clsPktTrainSkill>();
    case 40: return std::make_unique<clsPktMoveItem>();
    case 41: return std::make_unique<clsPktText>();
    case 42: return std::make_unique<clsPktuseItem>();
    case 43: return std::make_unique<clsPktPlayerStats2>();
    case 44: return std::make_unique<clsPktItemStats>();
    case 45: return std::make_unique<clsPktPlayerInfo>();
    case 46: return std::make_unique<clsPktLook>();
    case 47: return std::make_unique<clsPktStatCheck>();
    case 48: return std::make_unique<clsPktSelfDestruct>();
    case 49: return std::make_unique<clsPktTraderItem>();
    case 50: return std::make_unique<clsPktTradeInfo>();
    case 51: return std::make_unique<clsPktTrade>();
    case 52: return std::make_unique<clsPktPlayerInfo2>();
    case 53: return std::make_unique<clsPktUnTrainSkill>();
    case 54: return std::make_unique<clsPktWrtingText>();
    case 55: return std::make_unique<clsPktRequestAppeal>();
    // A 561-byte message handled in both directions; the answer reuses the received object.
    case 56: return std::make_unique<clsPktAppeal>();
    case 57: return std::make_unique<clsPktAppealDel>();
    case 58: return std::make_unique<clsPktCast>();
    case 59: return std::make_unique<clsPktGamble>();
    case 60: return std::make_unique<clsPktSpellTest>();
    case 61: return std::make_unique<clsPktSpellDef>();
    case 62: return std::make_unique<clsPktRuneBag>();
    case 63: return std::make_unique<clsPktDropRune>();
    case 64: return std::make_unique<clsPktContainerAction>();
    case 65: return std::make_unique<clsPktCreateDef>();
    case 66: return std::make_unique<clsPktContainerText>();
    case 67: return std::make_unique<clsPktSkillDef>();
    case 68: return std::make_unique<clsPktReqSkillDef>();
    case 69: return std::make_unique<clsPktSpellDelete>();
    case 70: return std::make_unique<clsPktAnimation2>();
    case 71: return std::make_unique<clsPktCheckItem>();
    case 72: return std::make_unique<clsPktMonsterLocation>();
    case 73: return std::make_unique<clsPktRandomByte>();
    case 74: return std::make_unique<clsPktProjectile>();
    case 75: return std::make_unique<clsPktSecureTrade>();
    // The IDs jump from 76 to 90; IDs 77 to 89 have no type and fall to the default case.
    case 76: return std::make_unique<clsPktStartSecureTrade>();
    // clsPktInfo2 holds its two texts masked, 60 bytes each, after the ID.
    case 90: return std::make_unique<clsPktInfo2>();
    case 91: return std::make_unique<clsPktInfo3>();
    // Covers 0, 1, 77 to 89 and 92 to 255.
    default: return nullptr;
  }
}
