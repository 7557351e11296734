// A first-in first-out run of bytes: appended at the back, taken from the
// front without moving the rest on every take.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace platform {

class ByteQueue {
 public:
  std::size_t Size() const { return bytes_.size() - head_; }
  bool Empty() const { return Size() == 0; }
  const std::uint8_t* Data() const { return bytes_.data() + head_; }
  std::uint8_t Front() const { return bytes_[head_]; }

  void Append(std::span<const std::uint8_t> more) { bytes_.insert(bytes_.end(), more.begin(), more.end()); }

  // Drops the first n bytes (n <= Size()).
  void Consume(std::size_t n) {
    head_ += n;
    if (head_ == bytes_.size()) {
      Clear();
    } else if (head_ >= kCompactAfter && head_ * 2 >= bytes_.size()) {
      // Moving the tail down costs no more than what was taken since the last move.
      bytes_.erase(bytes_.begin(), bytes_.begin() + static_cast<std::ptrdiff_t>(head_));
      head_ = 0;
    }
  }

  void Clear() {
    bytes_.clear();
    head_ = 0;
  }

 private:
  static constexpr std::size_t kCompactAfter = 4096;
  std::vector<std::uint8_t> bytes_;
  std::size_t head_ = 0;
};

}  // namespace platform
