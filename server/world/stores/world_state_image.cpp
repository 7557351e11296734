/*
 * Maps a WorldStateRecord to and from its stored bytes. One template visits every field in a fixed
 * order, and the writer and the reader each run it with their own field codec over the same
 * record, so both sides share one layout. Reordering, adding or retyping a line here moves every
 * later offset in the stored record.
 */
#include "world/stores/world_state_image.h"

#include "base/byte_image.h"
#include "base/record_fields.h"

namespace {

template <class Io, class R>
void Fields(Io& io, R& r) {
  io(r.WorldRunning);
  io(r.Year);
  io(r.Month);
  io(r.Day);
  io(r.Hour);
  io(r.Minute);
  io(r.Seconds);
  io(r.Temp);
  io(r.Spare1);
  io(r.WindDirection);
  io(r.WindCountdown);
  io(r.NextSiegeID);
  io(r.MotdDate);
  io(r.AdminMotdDate);
  io(r.RulesDate);
  io(r.PostDate);
  io(r.TempSwing);
  io(r.LastSaveSeconds);
  io(r.WarSpotX);
  io(r.WarSpotY);
  io(r.WarSpotZ);
  io(r.WarTime1);
  io(r.WarTime2);
  io(r.WarResX);
  io(r.WarResY);
  io(r.WarResZ);
  io(r.WarStarted1);
  io(r.WarStarted2);
  io(r.WarLevelMin1);
  io(r.WarLevelMin2);
  io(r.Reserved1);
  io(r.Reserved2);
  io(r.MeteoriteCount);
  io(r.WaterLevel);
  io(r.DayTemp);
  io(r.BackupSlot);
  io(r.LastBackupDate);
  io(r.SaveToggle);
  io(r.SavePause);
  // Each Spare2 element is visited in turn, so the array's length shifts every later field; the
  // test places Spare2[1] at 122 and SiegeHourCounter at 124.
  for (auto& spare : r.Spare2) io(spare);
  io(r.SiegeHourCounter);
  io(r.ConquestGame);
  io(r.ConquestNextTeam);
  io(r.ConquestMapType);
  io(r.WarTime3);
  io(r.WarTime4);
  io(r.WarStarted3);
  io(r.WarStarted4);
  io(r.WarLevelMin3);
  io(r.WarLevelMin4);
  io(r.WarLevelMax1);
  io(r.WarLevelMax2);
  io(r.WarLevelMax3);
  io(r.WarLevelMax4);
  io(r.Spare3);
}

}  // namespace

void WriteWorldStateRecord(ByteWriter& out, const WorldStateRecord& r) {
  FieldWriter put{out};
  Fields(put, r);
}

void ReadWorldStateRecord(ByteReader& in, WorldStateRecord& r) {
  FieldReader get{in};
  Fields(get, r);
}
