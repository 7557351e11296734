// After a load: items whose definition is gone (or that were marked bad with a
// negative ItemID) are logged, and taken off the map when they lie there.
#pragma once

void Clean_Bad_Items();
