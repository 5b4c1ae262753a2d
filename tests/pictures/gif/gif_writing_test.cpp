/*
 * Checks how the picture writes its frames. It covers how true-colour bitmaps are reduced to a
 * 256-entry table under each setting of the global ColorMapping, and how Grayscale turns stored
 * and bitmap frames gray. It also checks that the LZW coder fills and clears its dictionary in a
 * form Qt's reader accepts, and that an abort while encoding leaves the frame as it was. Results
 * are read back both with the picture's own loader and through QtFrames, and Gray and GrayOf build
 * the gray pixels the tests expect.
 */
#include "components/draw/bitmap_stream.h"
#include "gif_test_pictures.h"
#include "pictures/gif/gif_image.h"
#include "platform/ui/bitmap.h"

#include <QRandomGenerator>
#include <QScopedValueRollback>
#include <gtest/gtest.h>

namespace {

QRgb Gray(QRgb rgb) {
    // The weights 77, 150 and 29 sum to 256, so the shift divides by 256 and white stays 255; pure
    // red gives 255*77>>8 = 76, green 149 and blue 28.
    const int gray = (qRed(rgb) * 77 + qGreen(rgb) * 150 + qBlue(rgb) * 29) >> 8;
    return qRgb(gray, gray, gray);
}

TColor ColorOf(QRgb rgb) {
    return RGB(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

QImage GrayOf(const QImage& image) {
    // Works on an RGB copy, so indexed images can be recoloured pixel by pixel.
    QImage gray = AsRgb(image);
    for (int y = 0; y < gray.height(); ++y)
        for (int x = 0; x < gray.width(); ++x)
            gray.setPixel(x, y, Gray(gray.pixel(x, y)));
    return gray;
}

// Red on most pixels, then green, then one blue pixel.
QImage ThreeColours() {
    // A 6 by 4 picture: row 1 is green, (2, 3) is blue and the other 17 pixels are red, so by
    // count the colours rank red, green, blue.
    QImage image = Filled(6, 4, qRgb(255, 0, 0));
    for (int x = 0; x < 6; ++x)
        image.setPixel(x, 1, qRgb(0, 255, 0));
    image.setPixel(2, 3, qRgb(0, 0, 255));
    return image;
}

// Writes and rereads the picture, then returns the colour map of the reread frame 0's item as the
// written table.
TGIFColorTable WrittenGlobalTable(const TWkGIFImage& image) {
    TWkGIFImage again;
    again.LoadFromBytes(image.SaveToBytes());
    return again.Frame(0).Item()->FColorMap;
}

TEST(GifWritingTest, TrueColourFramesAreReducedByTheColourMappingSetting) {
    // The quantiser puts the most common colours first (red 17 pixels, green 6, blue 1). The 6 x 6
    // x 6 table steps blue fastest in steps of 255 / 5 = 51, the 7 x 8 x 4 table has four blue
    // levels 85 apart, and the gray table maps index i to gray i.
    const struct {
        const char* name;
        TWkColorMapping method;
        std::vector<QRgb> firstEntries;
        bool gray;
    } cases[] = {
        {"frequency quantiser",
         cmFrequencyQuantizer,
         {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(128, 128, 128)},
         false},
        {"truncation to 6 x 6 x 6",
         cmTruncate666,
         {qRgb(0, 0, 0), qRgb(0, 0, 51), qRgb(0, 0, 102), qRgb(0, 0, 153)},
         false},
        {"truncation to 7 x 8 x 4",
         cmTruncate784,
         {qRgb(0, 0, 0), qRgb(0, 0, 85), qRgb(0, 0, 170), qRgb(0, 0, 255)},
         false},
        {"grayscale",
         cmGrayscale,
         {qRgb(0, 0, 0), qRgb(1, 1, 1), qRgb(2, 2, 2), qRgb(3, 3, 3)},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Restores ColorMapping at the end of each iteration, so the setting does not leak into
        // later cases or tests.
        const QScopedValueRollback mapping(ColorMapping, c.method);
        TWkGIFImage image;
        image.AddFrame(ThreeColours());
        const QByteArray saved = image.SaveToBytes();
        // Writing marks the frame gray only under cmGrayscale.
        EXPECT_EQ(image.Frame(0).Grayscale(), c.gray);

        TWkGIFImage again;
        again.LoadFromBytes(saved);
        const TGIFColorTable& table = again.Frame(0).Item()->FColorMap;
        // The table is written with 256 entries in every mode, even for three colours.
        ASSERT_EQ(table.Count, 256);
        for (std::size_t i = 0; i < c.firstEntries.size(); ++i)
            EXPECT_EQ(table.ColorAt(static_cast<int>(i)), ColorOf(c.firstEntries[i]))
                << "entry " << i;
        // Every method keeps pure red, green and blue (or their grays) as they are.
        const QImage expected = c.gray ? GrayOf(ThreeColours()) : ThreeColours();
        EXPECT_EQ(AsRgb(QtFrames(saved).value(0)), expected);
    }
}

TEST(GifWritingTest, AGrayFrameIsReducedToGrayWhateverTheSetting) {
    TWkGIFImage image;
    image.LoadFromBytes(Fixture("two_colors.gif"));
    // Marks the frame gray without forcing an encode.
    image.Grayscale(false);
    ASSERT_TRUE(image.Frame(0).Grayscale());
    // A colour bitmap is put into the gray frame; the gray mark, not ColorMapping, decides how it
    // is reduced when written.
    image.Frame(0).Bitmap().SetImage(ThreeColours());
    const QScopedValueRollback mapping(ColorMapping, cmTruncate666);
    EXPECT_EQ(AsRgb(QtFrames(image.SaveToBytes()).value(0)), GrayOf(ThreeColours()));
}

TEST(GifWritingTest, GrayscaleTurnsStoredFramesGrayThroughTheirTables) {
    TWkGIFImage image;
    image.LoadFromBytes(Fixture("frames_loop3.gif"));
    image.SetBackgroundColor(clRed);
    image.Frame(2).SetTransparentColor(clBlue); // the third frame's colour
    // auto deduces a value, so this keeps a copy of the bytes as read, before Grayscale.
    const auto firstData = image.Frame(0).Item()->FImageData;
    const auto shared = image.Frame(1).Item();
    const TColor sharedEntry = shared->FColorMap.ColorAt(0);
    const ChangeCounter changes(image);

    // One notice for the whole conversion, not one per frame.
    image.Grayscale(false);
    EXPECT_EQ(changes.count, 1);
    const struct {
        int frame;
        QRgb colour;
    } frames[] = {{0, qRgb(255, 0, 0)}, {1, qRgb(0, 255, 0)}, {2, qRgb(0, 0, 255)}};
    for (const auto& f : frames) {
        SCOPED_TRACE(f.frame);
        TWkGIFFrame& frame = image.Frame(f.frame);
        EXPECT_TRUE(frame.Grayscale());
        EXPECT_TRUE(frame.HasData());
        // Each frame's colour comes out as its gray, so red reads 76, 76, 76.
        EXPECT_EQ(AsRgb(frame.Bitmap().Image()).pixel(5, 5), Gray(f.colour));
    }
    // Only the colours change: the pixel data are written as they were read.
    EXPECT_EQ(image.Frame(0).Item()->FImageData, firstData);
    EXPECT_EQ(image.Frame(2).TransparentColor(), ColorOf(Gray(qRgb(0, 0, 255))));
    EXPECT_EQ(image.BackgroundColor(), ColorOf(Gray(qRgb(255, 0, 0))));
    // A frame item another picture may share keeps its colours.
    EXPECT_EQ(shared->FColorMap.ColorAt(0), sharedEntry);

    const QList<QImage> qt = QtFrames(image.SaveToBytes());
    ASSERT_EQ(qt.size(), 3);
    EXPECT_EQ(AsRgb(qt[0]).pixel(0, 0), Gray(qRgb(255, 0, 0)));
    EXPECT_EQ(AsRgb(qt[1]).pixel(0, 0), Gray(qRgb(0, 255, 0)));
}

TEST(GifWritingTest, GrayscaleReducesBitmapFramesAndEncodesThemWhenForced) {
    for (const bool force : {false, true}) {
        SCOPED_TRACE(force ? "forced" : "not forced");
        TWkGIFImage image;
        image.AddFrame(ThreeColours());
        image.Frame(0).SetTransparentColor(clLime);
        // Without force the frame becomes an 8-bit gray bitmap but stays unencoded; with force it
        // is encoded as well.
        image.Grayscale(force);
        TWkGIFFrame& frame = image.Frame(0);
        EXPECT_TRUE(frame.Grayscale());
        EXPECT_EQ(frame.HasData(), force);
        EXPECT_EQ(frame.Bitmap().PixelFormat(), pf8bit);
        EXPECT_EQ(AsRgb(frame.Bitmap().Image()), GrayOf(ThreeColours()));
        // The transparent lime is mapped to its gray too: 149.
        EXPECT_EQ(frame.TransparentColor(), ColorOf(Gray(qRgb(0, 255, 0))));
        const TGIFColorTable table = WrittenGlobalTable(image);
        // The written table maps index 200 to gray 200.
        EXPECT_EQ(table.ColorAt(200), RGB(200, 200, 200));
    }

    TWkGIFImage empty;
    try {
        // A picture with no frames has nothing to write, so forcing the encode throws.
        empty.Grayscale(true);
        ADD_FAILURE();
    } catch (const EInvalidGraphicOperation& e) {
        EXPECT_EQ(e.Message(), "No GIF Data to write");
    }
}

// What a frame's LZW data show of the coder's work: the widest code and, at each clear code
// after the first, the highest dictionary entry defined by then.
struct LzwCodeWalk {
    int widest = 0;
    int highestCode = 0;
    std::vector<int> entriesAtClear;
    bool endCodeSeen = false;
};

LzwCodeWalk WalkCodes(const std::vector<std::uint8_t>& data) {
    // The first byte is the minimum code size. The rest are sub-blocks, each a length byte
    // followed by that many bytes, ended by a zero length, and this loop joins them into one bit
    // stream.
    const int minimum = data.at(0);
    std::vector<std::uint8_t> bytes;
    for (std::size_t at = 1; at < data.size() && data[at] != 0; at += data[at] + 1)
        bytes.insert(bytes.end(), data.begin() + at + 1, data.begin() + at + 1 + data[at]);
    // With a minimum of 8, the clear code is 256, the end code 257 and the first free entry 258,
    // all read in 9 bits at first.
    const int clear = 1 << minimum;
    LzwCodeWalk walk;
    int width = minimum + 1;
    int next = clear + 2;
    bool first = true;
    for (std::size_t bit = 0; bit + width <= bytes.size() * 8;) {
        int code = 0;
        for (int i = 0; i < width; ++i, ++bit)
            code |= (bytes[bit / 8] >> (bit % 8) & 1) << i;
        walk.widest = std::max(walk.widest, width);
        if (code == clear) {
            // A clear that is the stream's very first code follows no dictionary and is not
            // recorded; bit equals width only right after that first read.
            if (!first || bit > std::size_t(width))
                walk.entriesAtClear.push_back(next - 1);
            width = minimum + 1;
            next = clear + 2;
            first = true;
            continue;
        }
        if (code == clear + 1) {
            walk.endCodeSeen = true;
            break;
        }
        walk.highestCode = std::max(walk.highestCode, code);
        // The first code after a clear adds no entry, and each later code adds one until 4096. The
        // width grows when next reaches a power of two, as 512 lifts 9 bits to 10, but never past
        // 12.
        if (!first && next < 4096 && ++next == 1 << width && width < 12)
            ++width;
        first = false;
    }
    return walk;
}

TEST(GifWritingTest, ANoisyPictureFillsTheDictionaryAndQtReadsItBack) {
    QImage noisy(160, 120, QImage::Format_Indexed8);
    QList<QRgb> colours;
    for (int i = 0; i < 256; ++i)
        colours.append(qRgb(i, 255 - i, i * 7 & 0xFF));
    noisy.setColorTable(colours);
    QRandomGenerator random(27);
    for (int y = 0; y < noisy.height(); ++y)
        for (int x = 0; x < noisy.width(); ++x)
            noisy.setPixel(x, y, random.bounded(256));
    TBitmap bitmap;
    bitmap.SetImage(noisy);
    ASSERT_EQ(bitmap.PixelFormat(), pf8bit);
    TWkGIFImage image;
    image.AddFrame(&bitmap);
    const QByteArray saved = image.SaveToBytes();

    TWkGIFImage again;
    again.LoadFromBytes(saved);
    const LzwCodeWalk walk = WalkCodes(again.Frame(0).Item()->FImageData);
    // Noise leaves few repeats, so the codes reach 12 bits.
    EXPECT_EQ(walk.widest, 12);
    EXPECT_LE(walk.highestCode, 4094);
    EXPECT_TRUE(walk.endCodeSeen);
    // 19200 pixels of noise take several dictionaries, each cleared once code 4094 is made.
    ASSERT_GE(walk.entriesAtClear.size(), 3u);
    for (int entries : walk.entriesAtClear)
        EXPECT_EQ(entries, 4094);

    const QList<QImage> qt = QtFrames(saved);
    ASSERT_EQ(qt.size(), 1);
    EXPECT_EQ(AsRgb(qt[0]), AsRgb(noisy));
    // The picture's own reader must agree with the source pixel for pixel as well.
    EXPECT_EQ(again.Frame(0).Bitmap().Image().convertToFormat(QImage::Format_RGB32), AsRgb(noisy));
}

TEST(GifWritingTest, AnAbortWhileEncodingEndsTheStageAndKeepsTheFrameAsItWas) {
    TWkGIFImage image;
    image.AddFrame(ThreeColours());
    image.Frame(0).SetOrigin({2, 3});
    const QImage before = image.Frame(0).Bitmap().Image();
    QString ended;
    int encoded = 0;
    // Records the message sent with psEnding and aborts on the second psRunning call, part way
    // through encoding.
    image.OnProgress = [&](TProgressStage stage, int, const QString& message) {
        if (stage == TProgressStage::psEnding)
            ended = message;
        if (stage == TProgressStage::psRunning && ++encoded == 2)
            throw EAbort();
    };
    EXPECT_THROW(image.SaveToBytes(), EAbort);
    // The stage still ends, carrying the abort message.
    EXPECT_EQ(ended, QStringLiteral("Operation aborted"));
    ASSERT_EQ(image.Count(), 1);
    // After the failed encode the frame has no data, and its origin and bitmap are unchanged.
    EXPECT_FALSE(image.Frame(0).HasData());
    EXPECT_EQ(image.Frame(0).Origin(), QPoint(2, 3));
    EXPECT_EQ(image.Frame(0).Bitmap().Image(), before);

    // With the handler removed, the same frame encodes and reads back as before.
    image.OnProgress = nullptr;
    TWkGIFImage again;
    again.LoadFromBytes(image.SaveToBytes());
    EXPECT_EQ(AsRgb(again.Frame(0).Bitmap().Image()), AsRgb(before));
}
} // namespace
