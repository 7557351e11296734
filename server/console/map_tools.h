// The map panel as a tool: in Normal mode a click lowers, raises or levels the
// ground around the clicked cell, or shows the 201 x 201 cells around it at
// one cell per pixel. The tool is one of four option boxes (group "MapTool"),
// none ticked at start; the brushes' amount is asked when their box is chosen.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The last pointer position over the panel, in panel pixels.
extern std::int16_t MapMouseX;
extern std::int16_t MapMouseY;
// The top-left cell of the zoomed view (its centre minus 100); may be negative.
extern std::int16_t ZoomOriginX;
extern std::int16_t ZoomOriginY;
// The brushes' amount: the steps of Lower and Raise, the half-width of Level.
extern std::int16_t MapEditDelta;

inline constexpr int kZoomSpan = 201;

// The tool boxes in the console model, by name, with their captions.
struct MapToolOption {
  const char* Name;
  const char* Caption;
};
inline constexpr MapToolOption kMapToolOptions[] = {
    {"optMapLower", "Lower"}, {"optMapRaise", "Raise"}, {"optMapLevel", "Level"}, {"optZoomIn", "Zoom"}};

// Fresh start: the fields 0, the four tool boxes made with none ticked.
void MapTools_Init();

// Keeps the pointer position, rounded (a half to even); a value that does not
// fit 16 bits leaves its field as it was.
void picWorldMap_MouseMove(std::int16_t button, std::int16_t shift, double x, double y);

// The brush buttons: tick their box, then take the answer to "Lower delta:",
// "Raise delta:" or "Level delta:" (nullopt for a cancelled box). Anything but
// a number in the 16-bit range leaves the amount at 10.
void optMapLower_Click(const std::optional<std::string>& answer);
void optMapRaise_Click(const std::optional<std::string>& answer);
void optMapLevel_Click(const std::optional<std::string>& answer);

// What a click on the panel did, for the console's answer.
enum class MapClick { NotNormalMode, NoTool, OffTheMap, Lowered, Raised, Levelled, ZoomedIn };
struct MapClickResult {
  MapClick What = MapClick::NoTool;
  int CellX = 0;  // the cell the tool was used on
  int CellY = 0;
};

// Applies the chosen tool at the pointer. Only in Normal mode; a centre
// outside the map in the full view is ignored.
MapClickResult picWorldMap_Click();

// The zoomed view around the pointer; saved as world.bmp (no grid).
void Paint_Zoom_Map();
