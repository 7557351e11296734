/*
 * Keeps a width by height grid of Rgb values in one row-major vector, at index y*width+x, and
 * turns it into a 24-bit BMP file. Pixel and SetPixel check the coordinates, so FillRect, and
 * through it SetCell and Line, clip to the canvas by drawing through SetPixel. ToBmp writes a
 * 14-byte file header and a 40-byte info header, then the rows bottom-up in blue-green-red order,
 * each padded to a multiple of 4 bytes. SaveBmp hands those bytes to WriteFileAtomic.
 */
#include "platform/canvas.h"

#include <algorithm>

#include "base/byte_image.h"
#include "platform/data_folder.h"

namespace platform {

namespace {

constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::int32_t kPixelsPerMetre = 2835;  // 72 dots per inch

}  // namespace

// Negative sizes clamp to 0, giving an empty grid whose BMP is the 54 header bytes alone.
Canvas::Canvas(int width, int height, Rgb background)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), background) {}

void Canvas::SetPixel(int x, int y, Rgb color) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)] = color;
}

Rgb Canvas::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
  return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
}

void Canvas::FillRect(int x, int y, int width, int height, Rgb color) {
  const int left = std::max(x, 0);
  const int top = std::max(y, 0);
  // The sums go through long long so a huge width cannot wrap past the int range. A negative width
  // or height puts right below left and draws nothing.
  const int right = static_cast<int>(std::min<long long>(static_cast<long long>(x) + width, width_));
  const int bottom = static_cast<int>(std::min<long long>(static_cast<long long>(y) + height, height_));
  for (int row = top; row < bottom; ++row) {
    for (int col = left; col < right; ++col) SetPixel(col, row, color);
  }
}

void Canvas::Clear(Rgb color) { std::fill(pixels_.begin(), pixels_.end(), color); }

std::vector<std::uint8_t> Canvas::ToBmp() const {
  // Each row holds 3 bytes a pixel, rounded up to a multiple of 4: width 3 gives 9 bytes, rowBytes
  // 12 and padding 3, while width 4 gives 12 bytes and no padding.
  const std::uint32_t rowBytes = (static_cast<std::uint32_t>(width_) * 3 + 3) / 4 * 4;
  const std::uint32_t padding = rowBytes - static_cast<std::uint32_t>(width_) * 3;
  const std::uint32_t imageBytes = rowBytes * static_cast<std::uint32_t>(height_);
  // The pixels start right after both headers, at byte 54.
  const std::uint32_t offset = kFileHeaderSize + kInfoHeaderSize;
  ByteWriter out(offset + imageBytes);
  out.U8('B');
  out.U8('M');
  out.U32(offset + imageBytes);
  out.U32(0);  // two reserved words
  out.U32(offset);
  out.U32(kInfoHeaderSize);
  out.I32(width_);
  out.I32(height_);  // positive: rows run bottom-up
  out.U16(1);        // planes
  out.U16(24);       // bits per pixel
  out.U32(0);        // no compression
  out.U32(imageBytes);
  out.I32(kPixelsPerMetre);
  out.I32(kPixelsPerMetre);
  out.U32(0);  // no palette
  out.U32(0);
  // Rows are written from the last canvas row up, to match the positive height in the info header.
  for (int y = height_ - 1; y >= 0; --y) {
    for (int x = 0; x < width_; ++x) {
      const Rgb p = Pixel(x, y);
      out.U8(p.B);
      out.U8(p.G);
      out.U8(p.R);
    }
    out.Zeros(padding);
  }
  return out.Take();
}

bool Canvas::SaveBmp(const std::string& path) const { return WriteFileAtomic(path, ToBmp()); }

}  // namespace platform
