/*
 * Converts the jail point and the six message lines to and from their headerless stored images.
 * Each reader first rejects an image longer than its record, then reads into a local copy and
 * assigns it to the caller's record only once reading is done, so an image that fails partway
 * leaves the target as it was.
 */
#include "moderation/moderation_store_images.h"

#include "base/errors.h"

// The order here is the byte order of the stored jail record; the tests read JailZ as the two
// little-endian bytes at offset 4.
void Fields(RecordIo& io, JailPointRecord& r) {
  io(r.JailX);
  io(r.JailY);
  io(r.JailZ);
  io(r.Reserved);
}

std::vector<std::uint8_t> Jail_Image(const JailPointRecord& jail) { return RecordImage(jail, kJailRecordSize); }

void Read_Jail_Image(std::span<const std::uint8_t> image, JailPointRecord& jail) {
  // A short file changes nothing; nor does a long one, whose extra bytes the
  // next save would drop unseen.
  if (image.size() > kJailRecordSize) RaiseError(ErrorKind::BadRecordLength);
  JailPointRecord read;
  ByteReader in(image);
  ReadRecord(in, read);
  jail = read;
}

std::vector<std::uint8_t> Motd_Image(const MotdText& lines) {
  ByteWriter out(kMotdSize);
  for (const FixedText& line : lines) out.Fixed(line);
  return out.Take();
}

// Reads into blank lines and assigns only at the end, as the jail reader does.
void Read_Motd_Image(std::span<const std::uint8_t> image, MotdText& lines) {
  if (image.size() > kMotdSize) RaiseError(ErrorKind::BadRecordLength);
  MotdText read = Blank_Motd();
  ByteReader in(image);
  for (FixedText& line : read) in.Fixed(line);
  lines = read;
}
