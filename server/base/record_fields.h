// One field list per stored record serves both directions: a record codec
// writes `template <class Io, class R> void Fields(Io& io, R& r)` once and runs
// it with a FieldWriter to store and a FieldReader to load, so the two can
// never disagree on an offset.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "base/byte_image.h"
#include "base/fixed_text.h"

struct FieldWriter {
  ByteWriter& w;
  void operator()(std::int16_t v) { w.I16(v); }
  void operator()(std::int32_t v) { w.I32(v); }
  void operator()(std::uint8_t v) { w.U8(v); }
  void operator()(float v) { w.F32(v); }
  void operator()(double v) { w.F64(v); }  // dates: days since 30 December 1899
  void operator()(const FixedText& t) { w.Fixed(t); }
  template <std::size_t N>
  void operator()(const std::array<std::uint8_t, N>& bytes) {
    w.Raw(bytes);
  }
};

struct FieldReader {
  ByteReader& r;
  void operator()(std::int16_t& v) { v = r.I16(); }
  void operator()(std::int32_t& v) { v = r.I32(); }
  void operator()(std::uint8_t& v) { v = r.U8(); }
  void operator()(float& v) { v = r.F32(); }
  void operator()(double& v) { v = r.F64(); }
  void operator()(FixedText& t) { r.Fixed(t); }
  template <std::size_t N>
  void operator()(std::array<std::uint8_t, N>& bytes) {
    r.Raw(bytes);
  }
};
