// The text list of parcel owners written beside every world save.
#pragma once

// Writes "landowner.txt" from Land_Owner_Map.
void modMisc_Export_Land_Owners();
