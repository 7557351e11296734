// A picture box without a window: a grid of RGB pixels drawn cell by cell and
// saved as a 24-bit BMP.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace platform {

struct Rgb {
  std::uint8_t R = 0;
  std::uint8_t G = 0;
  std::uint8_t B = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

class Canvas {
 public:
  Canvas(int width, int height, Rgb background = {});

  int Width() const { return width_; }
  int Height() const { return height_; }

  // Drawing outside the canvas is clipped, as on a picture box.
  void SetPixel(int x, int y, Rgb color);
  Rgb Pixel(int x, int y) const;  // black outside the canvas
  void FillRect(int x, int y, int width, int height, Rgb color);
  // One map cell as a square of cellSize pixels, column cx and row cy.
  void SetCell(int cx, int cy, int cellSize, Rgb color) { FillRect(cx * cellSize, cy * cellSize, cellSize, cellSize, color); }
  // A horizontal or vertical line, both ends included (the maps draw no others).
  void Line(int x1, int y1, int x2, int y2, Rgb color) {
    FillRect(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1) + 1, std::abs(y2 - y1) + 1, color);
  }
  void Clear(Rgb color);

  // The whole BMP file: headers, then rows bottom-up in blue-green-red order,
  // each padded to a multiple of 4 bytes.
  std::vector<std::uint8_t> ToBmp() const;
  // Writes the BMP atomically; false when the file could not be written.
  bool SaveBmp(const std::string& path) const;

 private:
  int width_;
  int height_;
  std::vector<Rgb> pixels_;
};

}  // namespace platform
