#include "platform/canvas.h"

#include <algorithm>

#include "platform/data_folder.h"

namespace {

constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::int32_t kPixelsPerMetre = 2835;  // 72 dots per inch

void PutU16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

}  // namespace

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
  const int right = static_cast<int>(std::min<long long>(static_cast<long long>(x) + width, width_));
  const int bottom = static_cast<int>(std::min<long long>(static_cast<long long>(y) + height, height_));
  for (int row = top; row < bottom; ++row) {
    for (int col = left; col < right; ++col) SetPixel(col, row, color);
  }
}

void Canvas::Clear(Rgb color) { std::fill(pixels_.begin(), pixels_.end(), color); }

std::vector<std::uint8_t> Canvas::ToBmp() const {
  const std::uint32_t rowBytes = (static_cast<std::uint32_t>(width_) * 3 + 3) / 4 * 4;
  const std::uint32_t imageBytes = rowBytes * static_cast<std::uint32_t>(height_);
  const std::uint32_t offset = kFileHeaderSize + kInfoHeaderSize;
  std::vector<std::uint8_t> out;
  out.reserve(offset + imageBytes);
  out.push_back('B');
  out.push_back('M');
  PutU32(out, offset + imageBytes);
  PutU32(out, 0);  // two reserved words
  PutU32(out, offset);
  PutU32(out, kInfoHeaderSize);
  PutU32(out, static_cast<std::uint32_t>(width_));
  PutU32(out, static_cast<std::uint32_t>(height_));  // positive: rows run bottom-up
  PutU16(out, 1);                                    // planes
  PutU16(out, 24);                                   // bits per pixel
  PutU32(out, 0);                                    // no compression
  PutU32(out, imageBytes);
  PutU32(out, kPixelsPerMetre);
  PutU32(out, kPixelsPerMetre);
  PutU32(out, 0);  // no palette
  PutU32(out, 0);
  for (int y = height_ - 1; y >= 0; --y) {
    for (int x = 0; x < width_; ++x) {
      const Rgb p = Pixel(x, y);
      out.push_back(p.B);
      out.push_back(p.G);
      out.push_back(p.R);
    }
    for (std::uint32_t pad = static_cast<std::uint32_t>(width_) * 3; pad < rowBytes; ++pad) out.push_back(0);
  }
  return out;
}

bool Canvas::SaveBmp(const std::string& path) const { return WriteFileAtomic(path, ToBmp()); }
