// A picture box without a window: a grid of RGB pixels drawn cell by cell and
// saved as a 24-bit BMP.
#pragma once

#include <cstdint>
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
