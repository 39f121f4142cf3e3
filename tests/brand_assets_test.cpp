// The logo and icon files as the program ships them.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

std::vector<unsigned char> ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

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

    const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
    ASSERT_EQ(offset + stride * static_cast<std::size_t>(height), bmp.size());
    int black = 0;
    for (std::size_t row = 0; row < static_cast<std::size_t>(height); ++row)
        for (std::size_t x = 0; x < static_cast<std::size_t>(width); ++x) {
            const std::size_t p = offset + row * stride + x * 3;
            black += bmp[p] == 0 && bmp[p + 1] == 0 && bmp[p + 2] == 0;
        }
    EXPECT_EQ(black, 0);
}

TEST(BrandAssets, IconHoldsTwelveImages)
{
    const std::vector<unsigned char> ico = ReadFile(LEDBUCK_ASSETS_DIR "/icon/ledbuck.ico");
    ASSERT_GE(ico.size(), 6u);
    EXPECT_EQ(U16(ico, 0), 0);
    EXPECT_EQ(U16(ico, 2), 1) << "icon resource";
    ASSERT_EQ(U16(ico, 4), 12);
    const std::vector<std::pair<int, int>> expected = {
        {32, 4}, {16, 4}, {48, 8}, {32, 8}, {16, 8}, {64, 32}, {48, 32}, {40, 32}, {32, 32}, {24, 32}, {20, 32}, {16, 32},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const std::size_t e = 6 + 16 * i;
        ASSERT_LE(e + 16, ico.size());
        const int size = ico[e] == 0 ? 256 : ico[e];
        const std::uint32_t bytes = U32(ico, e + 8), at = U32(ico, e + 12);
        ASSERT_LE(std::size_t(at) + bytes, ico.size()) << i;
        // Each image is a DIB whose header tells its depth.
        EXPECT_EQ(size, expected[i].first) << i;
        EXPECT_EQ(U16(ico, at + 14), expected[i].second) << i;
        EXPECT_EQ(static_cast<int>(U32(ico, at + 4)), size) << i;
    }
}

} // namespace
