// The base of every message class: one byte buffer of exactly Size bytes with
// the message ID in byte 0, as the message travels.
//
// Reuse rule: a setter changes only its own field's bytes. A byte no setter
// covers keeps what was last written or received into it (0 in a fresh
// object), and the receive handlers keep one object per type for good, so
// nothing is ever reset between messages.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

enum class FieldEncoding : std::uint8_t {
  U8,        // one byte
  Flag8,     // a 16-bit flag in one byte
  I16,       // little-endian 16-bit
  Dec4,      // four digit bytes
  Dec9,      // nine digit bytes
  ZStr,      // text, zero-filled, read up to the first zero
  ZStrFull,  // written as ZStr, read whole with its zero bytes
  FStr,      // text of exactly the width
  Rgb3,      // colour from a TextColor code
  SStr,      // space-filled text kept in a member of the class
  Block,     // bytes reached through the class's named operations
};

// One row of a class's field table.
struct MessageField {
  const char* name;
  std::uint16_t offset;
  std::uint16_t width;
  FieldEncoding encoding;
};

class WireMessage {
 public:
  virtual ~WireMessage() = default;

  std::int32_t Size() const { return static_cast<std::int32_t>(buffer_.size()); }
  std::uint8_t ID() const { return id_; }

  // The image to send: the ID written into byte 0, then a copy of the buffer.
  std::vector<std::uint8_t> GetData();
  // The same image in place, without a copy: valid until the message is
  // changed or destroyed. For handing straight to the send path.
  std::span<const std::uint8_t> Outgoing();
  // Loads a received message (ID byte first, at least Size bytes; fewer raise
  // Subscript out of range and change nothing).
  void SetData(std::span<const std::uint8_t> bytes);

  // The class's field table, in offset order (empty for classes without fields).
  virtual std::span<const MessageField> Fields() const { return {}; }

  // Reads or writes a field by its table row, through the same encoding as its
  // accessors, for code that walks messages without knowing their class (the
  // fuzzer, layout tests). SStr and Block rows read as 0 / empty and ignore writes.
  std::int64_t ReadNumber(const MessageField& field) const;
  std::string ReadText(const MessageField& field) const;
  void WriteNumber(const MessageField& field, std::int64_t value);
  void WriteText(const MessageField& field, std::string_view text);

 protected:
  // Most classes load all Size bytes; a few load from byte 1 on and leave byte
  // 0 as it was. Nothing reads byte 0 of a loaded message: GetData rewrites it.
  enum class LoadFrom : std::uint8_t { Byte0, Byte1 };
  explicit WireMessage(std::uint8_t id, LoadFrom load_from = LoadFrom::Byte0);

  std::span<std::uint8_t> Buffer() { return buffer_; }
  std::span<const std::uint8_t> Buffer() const { return buffer_; }

  // The classes that keep text members move them into the buffer and back here.
  virtual void Encode() {}
  virtual void Decode() {}

 private:
  std::vector<std::uint8_t> buffer_;
  std::uint8_t id_;
  LoadFrom load_from_;
};
