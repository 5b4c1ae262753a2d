/*
 * Checks BlitRect, which copies a block of pixels from one TCanvas to another and combines source
 * and destination by a raster-operation code. A table of cases applies each operation to one red
 * source pixel over a chosen destination colour. Other cases check that canvas coordinates
 * (including a painter translation) are honoured, that a block may overlap itself, and that an
 * unreadable source or an unknown code is refused.
 */
#include "components/util/blit_rect.h"

#include <QPicture>
#include <gtest/gtest.h>

namespace {

// The source stripe and the targets use QImage::Format_RGB32, so the alpha byte of every pixel
// read back is 0xFF.
constexpr QRgb kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kWhite = 0xFFFFFFFF;

QImage filled(int w, int h, QRgb color) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

// A 4 x 1 source: red, green, blue, white.
QImage stripe() {
    QImage image(4, 1, QImage::Format_RGB32);
    const QRgb colors[] = {kRed, kGreen, kBlue, kWhite};
    for (int x = 0; x < 4; ++x)
        image.setPixel(x, 0, colors[x]);
    return image;
}

// One operation case: the code, the destination colour before the blit, and the pixel expected
// after the red source pixel is combined with it.
struct RopCase {
    const char* name;
    DWORD rop;
    QRgb destination;
    QRgb expected; // of the red source pixel
};

class BlitRectRop : public ::testing::TestWithParam<RopCase> {};

TEST_P(BlitRectRop, CombinesSourceAndDestination) {
    const RopCase& c = GetParam();
    QImage source = stripe();
    QImage target = filled(1, 1, c.destination);
    {
        TCanvas from(&source);
        TCanvas to(&target);
        ASSERT_TRUE(BlitRect(to, 0, 0, 1, 1, from, 0, 0, c.rop));
    }
    EXPECT_EQ(target.pixel(0, 0), c.expected);
}

// Worked by bitwise arithmetic on the red source. Or with blue gives 0xFFFF00FF. And with gray
// 0x808080 keeps 0x800000. Erase is source AND NOT destination, so red with 0x7F7F7F gives
// 0x7F0000. NotErase inverts red OR blue, leaving green.
INSTANTIATE_TEST_SUITE_P(Operations, BlitRectRop,
                         ::testing::Values(RopCase{"Copy", SRCCOPY, kBlue, kRed},
                                           RopCase{"Or", SRCPAINT, kBlue, 0xFFFF00FF},
                                           RopCase{"And", SRCAND, 0xFF808080, 0xFF800000},
                                           RopCase{"Xor", SRCINVERT, kWhite, 0xFF00FFFF},
                                           RopCase{"NotSource", NOTSRCCOPY, kBlue, 0xFF00FFFF},
                                           RopCase{"Erase", SRCERASE, 0xFF808080, 0xFF7F0000},
                                           RopCase{"NotErase", NOTSRCERASE, kBlue, 0xFF00FF00},
                                           RopCase{"MergePaint", MERGEPAINT, kBlue, 0xFF00FFFF},
                                           RopCase{"DestInvert", DSTINVERT, kBlue, 0xFFFFFF00},
                                           RopCase{"Blackness", BLACKNESS, kBlue, 0xFF000000},
                                           RopCase{"Whiteness", WHITENESS, kBlue, kWhite},
                                           RopCase{"NotSourceAndDest", ROP_DSna, kWhite,
                                                   0xFF00FFFF},
                                           RopCase{"NotBoth", ROP_DSan, 0xFF808080, 0xFF7FFFFF},
                                           RopCase{"Equal", ROP_DSxn, kBlue, 0xFF00FF00},
                                           RopCase{"SourceOrNotDest", ROP_SDno, kBlue, 0xFFFFFF00}),
                         [](const auto& info) { return std::string(info.param.name); });

// Because of the translation, the source canvas's x 1 is image column 0 (red). The 2 by 1 block
// therefore lands as red at (2,1) and green at (3,1), and the pixels around it stay white.
TEST(BlitRect, CopiesTheBlockBetweenCanvasCoordinates) {
    QImage source = stripe();
    QImage target = filled(4, 3, kWhite);
    {
        TCanvas from(&source);
        from.Painter().translate(-1, 0); // its x 1 is the image's column 0
        TCanvas to(&target);
        ASSERT_TRUE(BlitRect(to, 2, 1, 2, 1, from, 1, 0, SRCCOPY));
    }
    EXPECT_EQ(target.pixel(1, 1), kWhite);
    EXPECT_EQ(target.pixel(2, 1), kRed);
    EXPECT_EQ(target.pixel(3, 1), kGreen);
    EXPECT_EQ(target.pixel(2, 0), kWhite);
}

// Shifting red, green, blue right by one gives red, red, green, blue. That shows each source pixel
// is read before the overlapping write replaces it.
TEST(BlitRect, ABlockMayOverlapItselfOnOneCanvas) {
    QImage image = stripe();
    {
        TCanvas canvas(&image);
        ASSERT_TRUE(BlitRect(canvas, 1, 0, 3, 1, canvas, 0, 0, SRCCOPY));
    }
    EXPECT_EQ(image.pixel(0, 0), kRed);
    EXPECT_EQ(image.pixel(1, 0), kRed);
    EXPECT_EQ(image.pixel(2, 0), kGreen);
    EXPECT_EQ(image.pixel(3, 0), kBlue);
}

// A QPicture canvas records commands and cannot be read from, so SRCCOPY fails. BLACKNESS ignores
// the source and succeeds. The code named kPatCopy is refused, and a zero-width block succeeds
// while drawing nothing. The painter is ended so the pixels can be read: (0,0) still white shows
// the refused and empty calls drew nothing.
TEST(BlitRect, RefusesAnUnreadableSourceAndUnknownOperations) {
    QImage target = filled(2, 2, kWhite);
    QImage source = stripe();
    QPicture picture;
    TCanvas to(&target);
    {
        TCanvas recorded(&picture);
        EXPECT_FALSE(BlitRect(to, 0, 0, 1, 1, recorded, 0, 0, SRCCOPY));
    }
    // Operations that do not read the source take any.
    {
        TCanvas recorded(&picture);
        EXPECT_TRUE(BlitRect(to, 1, 1, 1, 1, recorded, 0, 0, BLACKNESS));
    }
    TCanvas from(&source);
    constexpr DWORD kPatCopy = 0x00F00021;
    EXPECT_FALSE(BlitRect(to, 0, 0, 1, 1, from, 0, 0, kPatCopy));
    EXPECT_TRUE(BlitRect(to, 0, 0, 0, 1, from, 0, 0, SRCCOPY));
    to.Painter().end();
    EXPECT_EQ(target.pixel(0, 0), kWhite);
    EXPECT_EQ(target.pixel(1, 1), 0xFF000000);
}

} // namespace
