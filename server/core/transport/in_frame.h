// One frame as the receive path hands it to a handler: a message with its
// trailer, or a text body with its trailer, already taken whole out of the
// connection's input. A handler reads its bytes from here, so however it ends
// the stream stays aligned on the next frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "base/errors.h"

class InFrame {
 public:
  explicit InFrame(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  // The next n bytes; raises Input past end of file when fewer are left.
  std::span<const std::uint8_t> Read(std::size_t n) {
    if (n > Remaining()) RaiseError(ErrorKind::InputPastEnd);
    const auto out = bytes_.subspan(pos_, n);
    pos_ += n;
    return out;
  }
  std::uint8_t ReadByte() { return Read(1)[0]; }

  std::size_t Remaining() const { return bytes_.size() - pos_; }
  std::span<const std::uint8_t> Bytes() const { return bytes_; }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
};
