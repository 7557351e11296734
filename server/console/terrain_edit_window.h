// The terrain editor: the operator repaints the world's terrain layer on a
// copy, with a pencil, a bounded fill and an elevation rule, and writes the
// copy back into the running world with Apply. The console loads a fresh
// window for every opening, so each starts from a copy of the live layer; the
// window stays open between commands until Apply or Cancel hides it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/console_model.h"

// The key codes the editor answers.
inline constexpr std::int16_t kKeyLeft = 37;
inline constexpr std::int16_t kKeyUp = 38;
inline constexpr std::int16_t kKeyRight = 39;
inline constexpr std::int16_t kKeyDown = 40;

// The cells a zoomed view spans, across and down.
inline constexpr int kTerrainViewSpan = 400;

// The drawing surface: 404 x 404 pixels (6,060 twips) under a coordinate
// scale of ScaleWidth x ScaleHeight units; a point lands on the pixel of
// its units times 404 over the scale, cut to whole numbers.
struct TerrainPicture {
  static constexpr int kPixels = 404;
  platform::Canvas Image{kPixels, kPixels, platform::Rgb{0, 0, 0}};
  double ScaleWidth = kPixels;
  double ScaleHeight = kPixels;
  void Scale(double width, double height) {
    ScaleWidth = width;
    ScaleHeight = height;
  }
  void PSet(double u, double v, platform::Rgb colour);
};

class TerrainEditWindow {
 public:
  // Fills the lists, copies the live layer (a 0 becomes 1) and shows the
  // zoomed view of cells 0..400 x 0..400. Without any TERRAIN= record it logs
  // "Error_load : " and stops: the copy stays empty and nothing is painted.
  void Form_Load();

  void lstTerrain_Click();
  void Picture1_MouseMove(std::int16_t button, std::int16_t shift, double x, double y);
  void Picture1_Click();
  void Fill();
  void Paint_Spot(int x, int y);
  void Display();
  void Scroll_View(int dx, int dy);
  // True when the key was an arrow and has been used up.
  bool Form_KeyDown(std::int16_t keyCode, std::int16_t shift);
  void ckZoom_Click();
  void ckWater_Click();
  // False, with nothing changed, when the box holds no number.
  bool cmdAuto_Click();
  void cmdClear_Click();
  void cmdApply_Click();
  void cmdClose_Click();

  // The chosen terrain: the selected list position plus 1; 0 for none.
  int Chosen_Terrain() const { return lstTerrain.ListIndex < 0 ? 0 : lstTerrain.ListIndex + 1; }
  // The copy's cell; 0 outside it (also while it is empty).
  std::uint8_t Edit_Cell(int x, int y) const;

  platform::ListBox lstTerrain;
  platform::Rgb Picture2{0, 0, 0};  // the chosen terrain's swatch
  bool optFill = false;             // "Pencil" when clear
  platform::ListBox Combo1;         // the pencil sizes
  platform::CheckBox ckWater{"Show Water", true, true};
  platform::TextBox txtAutoElevation{"25"};
  platform::CheckBox ckZoom{"Zoom In", false, true};
  TerrainPicture Picture1;
  bool Visible = true;

  // The edit copy of Terrain_Map, (MAPSIZE + 1) x (MAPSIZE + 1), x fastest.
  std::vector<std::uint8_t> EditTerrain;
  std::int16_t ViewX = 0;
  std::int16_t ViewY = 0;
  std::int16_t EditMouseX = 0;
  std::int16_t EditMouseY = 0;

 private:
  std::size_t Index(int x, int y) const;
  bool Has_Cell(int x, int y) const;
  void Set_Cell(int x, int y, std::uint8_t terrain);
  int side_ = 0;
};

// The eighteen pencil sizes, in the order of the list.
inline constexpr const char* kPencilSizes[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9",
                                               "10", "15", "20", "25", "30", "35", "40", "45", "50"};
