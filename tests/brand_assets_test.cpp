// The logo and icon files as the program ships them.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

// A file that cannot be opened gives an empty vector, not an error, so each test asserts a minimum
// or exact size before it indexes the bytes.
std::vector<unsigned char> ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Reads four bytes, lowest first: A6 34 01 00 gives 0x134A6, or 79014. The top byte is widened
// before its shift because a value of 128 or more moved up 24 places does not fit a signed int.
// The caller makes sure that at + 3 is inside b.
std::uint32_t U32(const std::vector<unsigned char>& b, std::size_t at)
{
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t(b[at + 3]) << 24);
}

std::uint16_t U16(const std::vector<unsigned char>& b, std::size_t at)
{
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

// The splash keys out exactly black, so the logo must not contain it.
TEST(BrandAssets, LogoIsAnUncompressed24BitBitmapWithoutBlack)
{
    const std::vector<unsigned char> bmp = ReadFile(LEDBUCK_ASSETS_DIR "/logo.bmp");
    // Fatal on a mismatch, since the fixed header offsets below are read without further bounds
    // checks.
    ASSERT_EQ(bmp.size(), 79014u);
    EXPECT_EQ(bmp[0], 'B');
    EXPECT_EQ(bmp[1], 'M');
    EXPECT_EQ(U32(bmp, 2), 79014u);
    const std::uint32_t offset = U32(bmp, 10);
    EXPECT_EQ(U32(bmp, 14), 40u) << "BITMAPINFOHEADER";
    const auto width = static_cast<std::int32_t>(U32(bmp, 18));
    const auto height = static_cast<std::int32_t>(U32(bmp, 22));
    EXPECT_EQ(width, 313);
    EXPECT_EQ(height, 84);
    EXPECT_EQ(U16(bmp, 28), 24) << "bits per pixel";
    EXPECT_EQ(U32(bmp, 30), 0u) << "BI_RGB, uncompressed";

    // Bitmap rows are padded to a multiple of four bytes: 313 pixels take 939 bytes, stored as
    // 940. Then 84 rows make 78960 bytes, which with a pixel offset of 54 gives exactly the 79014
    // of the file.
    const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
    ASSERT_EQ(offset + stride * static_cast<std::size_t>(height), bmp.size());
    int black = 0;
    for (std::size_t row = 0; row < static_cast<std::size_t>(height); ++row)
        for (std::size_t x = 0; x < static_cast<std::size_t>(width); ++x) {
            // Stepping by stride but stopping at width leaves the padding byte of each row out, as
            // its value is no colour. The order of the rows does not matter for a count.
            const std::size_t p = offset + row * stride + x * 3;
            black += bmp[p] == 0 && bmp[p + 1] == 0 && bmp[p + 2] == 0;
        }
    EXPECT_EQ(black, 0);
}

TEST(BrandAssets, IconHoldsThirteenImagesUpTo256Pixels)
{
    const std::vector<unsigned char> ico = ReadFile(LEDBUCK_ASSETS_DIR "/icon/ledbuck.ico");
    ASSERT_GE(ico.size(), 6u);
    EXPECT_EQ(U16(ico, 0), 0);
    EXPECT_EQ(U16(ico, 2), 1) << "icon resource";
    ASSERT_EQ(U16(ico, 4), 13);
    // Size and bits per pixel in directory order; the loop compares entry i with pair i, so
    // reordering the icon's images fails the test too.
    const std::vector<std::pair<int, int>> expected = {
        {32, 4},  {16, 4},  {48, 8},  {32, 8},  {16, 8},  {256, 32}, {64, 32},
        {48, 32}, {40, 32}, {32, 32}, {24, 32}, {20, 32}, {16, 32},
    };
    constexpr std::uint32_t kDibHeaderBytes = 40; // BITMAPINFOHEADER
    // Windows reads a 256-pixel image as a PNG file kept whole.
    constexpr int kPngSize = 256;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // The directory starts after a 6-byte header and has 16 bytes an entry, so the last of the
        // thirteen, at i = 12, covers bytes 198 to 213.
        const std::size_t e = 6 + 16 * i;
        ASSERT_LE(e + 16, ico.size());
        // The size field is a single byte, which cannot hold 256; zero stands for it.
        const int size = ico[e] == 0 ? 256 : ico[e];
        const int bpp = expected[i].second;
        const std::uint32_t bytes = U32(ico, e + 8), at = U32(ico, e + 12);
        // The sum is made in std::size_t so that, where that is 64 bits wide, large values cannot
        // wrap round and pass. With the minimum length asserted next, it keeps the header reads
        // below inside the file.
        ASSERT_LE(std::size_t(at) + bytes, ico.size()) << i;
        ASSERT_GE(bytes, kDibHeaderBytes) << i;
        EXPECT_EQ(size, expected[i].first) << i;
        EXPECT_EQ(ico[e + 1] == 0 ? 256 : ico[e + 1], size) << i << ": square";
        // The directory counts palette colours only below 256, as Windows reads it.
        EXPECT_EQ(ico[e + 2], bpp == 4 ? 16 : 0) << i << ": colour count";
        if (size == kPngSize) {
            EXPECT_EQ(std::string(ico.begin() + at, ico.begin() + at + 8), "\x89PNG\r\n\x1a\n") << i;
            EXPECT_EQ(std::vector<unsigned char>(ico.begin() + at, ico.begin() + at + bytes),
                      ReadFile(LEDBUCK_ASSETS_DIR "/icon/ledbuck-256.png"))
                << i << ": the 256-pixel rendering as it is";
            // A PNG has none of the DIB fields checked below.
            continue;
        }
        // Each image is an uncompressed DIB whose height counts colour and mask.
        EXPECT_EQ(U32(ico, at), kDibHeaderBytes) << i;
        EXPECT_EQ(static_cast<int>(U32(ico, at + 4)), size) << i;
        EXPECT_EQ(static_cast<int>(U32(ico, at + 8)), 2 * size) << i;
        EXPECT_EQ(U16(ico, at + 12), 1) << i << ": planes";
        EXPECT_EQ(U16(ico, at + 14), bpp) << i;
        EXPECT_EQ(U32(ico, at + 16), 0u) << i << ": BI_RGB";
        const std::uint32_t used = U32(ico, at + 32);
        // A zero colour count in the header means the full palette for the depth: 16 entries at 4
        // bits, 256 at 8. Deeper images have none.
        const std::uint32_t palette = bpp <= 8 ? (used ? used : 1u << bpp) : 0;
        const auto rowBytes = [](int bits) { return static_cast<std::uint32_t>((bits + 31) / 32 * 4); };
        // Colour and mask rows are each padded to 32 bits. A 16-pixel image at 4 bits has 8-byte
        // colour rows (128 bytes) and 4-byte mask rows (64 bytes); with the 40-byte header and 16
        // palette entries of 4 bytes, that makes 296.
        const std::uint32_t colour = rowBytes(size * bpp) * size, mask = rowBytes(size) * size;
        EXPECT_EQ(bytes, kDibHeaderBytes + 4 * palette + colour + mask) << i << ": header, palette, colour, mask";
        if (bpp == 32) {
            // A transparent surround and an opaque cube.
            bool clear = false, opaque = false;
            // Alpha is the fourth byte of each pixel, hence the + 3. The pixels follow the header
            // directly, as there is no palette at 32 bits, and the loop ends before the mask,
            // whose bytes are not alpha.
            for (std::uint32_t p = at + kDibHeaderBytes + 3; p < at + kDibHeaderBytes + colour; p += 4) {
                clear = clear || ico[p] == 0;
                opaque = opaque || ico[p] == 255;
            }
            EXPECT_TRUE(clear && opaque) << i << ": alpha";
        }
    }
}

// Every size the program and the icon theme use is a square RGBA PNG of
// that many pixels.
class IconPng : public testing::TestWithParam<int> {};

TEST_P(IconPng, IsSquareRgbaOfItsSize)
{
    const int size = GetParam();
    const std::vector<unsigned char> png =
        ReadFile(LEDBUCK_ASSETS_DIR "/icon/ledbuck-" + std::to_string(size) + ".png");
    // The 8-byte signature and the whole IHDR chunk of 25 bytes, which covers every offset read
    // below.
    ASSERT_GE(png.size(), 33u);
    const std::string signature(png.begin(), png.begin() + 8);
    EXPECT_EQ(signature, "\x89PNG\r\n\x1a\n");
    EXPECT_EQ(std::string(png.begin() + 12, png.begin() + 16), "IHDR");
    // PNG stores its integers highest byte first, so U32 cannot be used here.
    const auto u32be = [&](std::size_t at) {
        return std::uint32_t(png[at]) << 24 | png[at + 1] << 16 | png[at + 2] << 8 | png[at + 3];
    };
    EXPECT_EQ(u32be(16), static_cast<std::uint32_t>(size));
    EXPECT_EQ(u32be(20), static_cast<std::uint32_t>(size));
    EXPECT_EQ(png[24], 8) << "bits per channel";
    EXPECT_EQ(png[25], 6) << "RGBA";
}

// Makes one test for each listed size, with names ending in the likes of "256px", so that a
// failure shows which file is wrong.
INSTANTIATE_TEST_SUITE_P(Sizes, IconPng, testing::Values(LEDBUCK_ICON_SIZES),
                         [](const testing::TestParamInfo<int>& info) { return std::to_string(info.param) + "px"; });

} // namespace
