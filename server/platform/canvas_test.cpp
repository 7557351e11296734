/*
 * Checks Canvas against the BMP layout byte for byte and against its clipping rules, and checks
 * that SaveBmp writes exactly the bytes ToBmp returns. U32At and U16At read little-endian fields
 * out of the produced buffer so each header field can be compared with its expected value.
 */
#include "platform/canvas.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "testkit/temp_folder.h"

namespace platform {

namespace {

std::uint32_t U32At(const std::vector<std::uint8_t>& b, std::size_t at) {
  // The byte at `at` is the lowest. The top byte is widened to uint32 before the shift by 24 so
  // the shift is not done in signed int.
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

std::uint16_t U16At(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

TEST(CanvasTest, SavesA24BitBottomUpBmpWithPaddedRows) {
  // 3 pixels of 3 bytes make 9 bytes a row, padded to 12.
  Canvas canvas(3, 2, Rgb{1, 2, 3});
  canvas.SetPixel(0, 0, Rgb{10, 20, 30});  // top left
  canvas.SetPixel(2, 1, Rgb{40, 50, 60});  // bottom right
  const auto bmp = canvas.ToBmp();

  // 14 plus 40 header bytes and two rows of 12 make 78, the file size read at offset 2.
  ASSERT_EQ(bmp.size(), 14u + 40u + 2u * 12u);
  const struct {
    std::size_t offset;
    std::uint32_t value;
    int width;
  } fields[] = {
      {2, 78, 4},   // file size
      {6, 0, 4},    // reserved
      {10, 54, 4},  // pixel data offset
      {14, 40, 4},  // info header size
      {18, 3, 4},   // width
      {22, 2, 4},   // height, positive: bottom-up
      {26, 1, 2},   // planes
      {28, 24, 2},  // bits per pixel
      {30, 0, 4},   // no compression
      {34, 24, 4},  // image size
      {46, 0, 4},   // palette colours
  };
  EXPECT_EQ(bmp[0], 'B');
  EXPECT_EQ(bmp[1], 'M');
  for (const auto& f : fields) {
    EXPECT_EQ(f.width == 4 ? U32At(bmp, f.offset) : U16At(bmp, f.offset), f.value) << "offset " << f.offset;
  }
  // The bottom row comes first in the file: bytes 54 to 66 hold canvas row 1, ending with the BGR
  // bytes of pixel (2,1) and three zero pad bytes.
  const std::vector<std::uint8_t> bottomRow(bmp.begin() + 54, bmp.begin() + 66);
  const std::vector<std::uint8_t> topRow(bmp.begin() + 66, bmp.end());
  EXPECT_EQ(bottomRow, (std::vector<std::uint8_t>{3, 2, 1, 3, 2, 1, 60, 50, 40, 0, 0, 0}));
  EXPECT_EQ(topRow, (std::vector<std::uint8_t>{30, 20, 10, 3, 2, 1, 3, 2, 1, 0, 0, 0}));
}

TEST(CanvasTest, DrawingIsClippedToTheCanvas) {
  const Rgb red{255, 0, 0};
  Canvas canvas(4, 4);
  // The 3 by 3 rectangle from (-1,-1) clips to columns and rows 0 and 1, and the pixel at (9,9) is
  // dropped.
  canvas.FillRect(-1, -1, 3, 3, red);
  canvas.SetPixel(9, 9, red);
  canvas.SetCell(1, 1, 2, Rgb{0, 0, 255});  // cell (1,1) of 2x2 cells: pixels 2..3
  const std::string expected =
      "RR.."
      "RR.."
      "..BB"
      "..BB";
  std::string drawn;
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      const Rgb p = canvas.Pixel(x, y);
      drawn += p == red ? 'R' : p == Rgb{0, 0, 255} ? 'B' : '.';
    }
  }
  EXPECT_EQ(drawn, expected);
  EXPECT_EQ(canvas.Pixel(-1, 0), Rgb{});
}

TEST(CanvasTest, SaveWritesTheBmpFile) {
  TempFolder folder;
  Canvas canvas(5, 3, Rgb{7, 8, 9});
  ASSERT_TRUE(canvas.SaveBmp(folder.File("map.bmp")));
  const std::string saved = folder.Read("map.bmp");
  const auto expected = canvas.ToBmp();
  EXPECT_EQ(saved, std::string(expected.begin(), expected.end()));
  // Width 5 is 15 bytes a row, padded to 16; three rows after the 54 header bytes make 102.
  EXPECT_EQ(saved.size(), 54u + 3u * 16u);
}

}  // namespace

}  // namespace platform
