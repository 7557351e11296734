#include "accounts/characters/start_places.h"

#include "base/numbers.h"
#include "core/log/log.h"
#include "platform/random.h"

StartPlace modPlayer_Draw_Start_Place() {
  const auto& places = Settings.StartPlaces;  // places 1..4
  if (Settings.USESTARTPLACE == 0) return places.at(1);
  bool any = false;
  for (int i = 1; i <= 4; ++i) any = any || places.at(i).X != 0;
  if (!any) {
    Add_Log("WARNING: no start place has an x other than 0; start place 0 is used as it is");
    return places.at(1);
  }
  // A drawn place without an x is drawn again; the tries are bounded so a
  // scripted or broken random source cannot hold the server here.
  for (int tries = 0; tries < 1000; ++tries) {
    const int r = static_cast<int>(RoundHalfEven(platform::Rnd() * 3));
    if (places.at(r + 1).X != 0) return places.at(r + 1);
  }
  Add_Log("WARNING: start place draw found no place in 1000 tries; the first place with an x is used");
  for (int i = 1; i <= 4; ++i) {
    if (places.at(i).X != 0) return places.at(i);
  }
  return places.at(1);
}
