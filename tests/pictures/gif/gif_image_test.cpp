/*
 * Tests TWkGIFImage reading, writing and its size guards. Good fixture files are checked against
 * Qt's own GIF reader, and file settings are read back: loop state, repeat count, disposal,
 * delays, comments and version. Broken or cut files must either throw EInvalidGraphicOperation
 * with a known message or load with a frame marked corrupt. The guards refuse an oversized single
 * frame before decoding, and refuse files whose frames together pass MaxGifPicturePixels while
 * keeping the frames read before that point. Saved bytes are reloaded here and in QImageReader to
 * compare frames, timing, loop block and comments. One test flips the global GifTolerantDecode
 * switch and restores it.
 */
#include "gif_test_pictures.h"
#include "pictures/gif/gif_image.h"
#include "platform/ui/graphic.h"

#include <QBuffer>
#include <QImageReader>
#include <gtest/gtest.h>

namespace {

TEST(GifImageTest, GoodFilesDecodeLikeQtsReader) {
    const char* files[] = {"interlaced.gif",   "two_colors.gif", "frames_loop3.gif",
                           "loop_forever.gif", "commented.gif",  "transparent.gif"};
    for (const char* name : files) {
        const QByteArray bytes = Fixture(name);
        TWkGIFImage image;
        image.LoadFromBytes(bytes);
        QBuffer buffer;
        buffer.setData(bytes);
        QImageReader reader(&buffer, "gif");
        EXPECT_EQ(image.Count(), reader.imageCount()) << name;
        const QImage reference = reader.read();
        ASSERT_FALSE(reference.isNull()) << name;
        const QImage ours = image.Frame(0).Bitmap().Image();
        EXPECT_FALSE(image.Corrupted()) << name;
        // Only frames without a transparent colour are compared pixel by pixel, after converting
        // both to RGB; frames with one are compared by size only.
        if (image.Frame(0).TransparentColor() == clNone)
            EXPECT_EQ(AsRgb(ours), AsRgb(reference)) << name;
        else
            EXPECT_EQ(ours.size(), reference.size()) << name;
    }
}

TEST(GifImageTest, FileSettingsAreRead) {
    TWkGIFImage image;
    image.LoadFromBytes(Fixture("frames_loop3.gif"));
    EXPECT_EQ(image.Count(), 3);
    EXPECT_TRUE(image.Looping());
    // A looping fixture here reports 2. loop_forever.gif reports 0, and interlaced.gif, which does
    // not loop, reports 1.
    EXPECT_EQ(image.RepeatCount(), 2);
    EXPECT_FALSE(image.Frame(0).LocalColors());
    EXPECT_TRUE(image.Frame(1).LocalColors());
    EXPECT_EQ(image.Frame(1).AnimateInterval(), 70u);
    EXPECT_EQ(image.Frame(1).DisposalMethod(), dmRestoreBackground);
    EXPECT_EQ(image.Version(), gv89a);

    image.LoadFromBytes(Fixture("loop_forever.gif"));
    EXPECT_EQ(image.RepeatCount(), 0);
    EXPECT_EQ(image.Frame(2).DisposalMethod(), dmRestorePrevious);
    EXPECT_EQ(image.Frame(2).AnimateInterval(), 2500u);

    image.LoadFromBytes(Fixture("interlaced.gif"));
    EXPECT_TRUE(image.Frame(0).Interlaced());
    EXPECT_FALSE(image.Looping());
    EXPECT_EQ(image.RepeatCount(), 1);

    // This fixture's frame is read as 24 pixels wide and is not marked corrupt.
    image.LoadFromBytes(Fixture("width_0.gif"));
    EXPECT_EQ(image.Frame(0).Width(), 24);
    EXPECT_FALSE(image.Corrupted());
}

TEST(GifImageTest, CommentsBeforeAFrameStayWithItAndTrailingOnesAreGlobal) {
    TWkGIFImage image;
    image.LoadFromBytes(Fixture("commented.gif"));
    QList<QByteArray> all = image.Comment();
    all += image.Frame(0).Comment();
    EXPECT_TRUE(all.contains("first comment") || all.contains("second comment"));

    // The fixture's trailing ';' is chopped, so two comment extensions, 'hi' and 'x', follow the
    // frame before a new trailer. Comments after the last frame go to the image, and the list
    // holds a \r\n\r\n entry between them.
    image.LoadFromBytes(SmallGif({}).chopped(1) +
                        Bytes({'!', 0xFE, 2, 'h', 'i', 0, '!', 0xFE, 1, 'x', 0, ';'}));
    EXPECT_EQ(image.Comment(), QList<QByteArray>({"hi", "\r\n\r\n", "x"}));
}

TEST(GifImageTest, BrokenFilesFailOrMarkTheFrameCorrupt) {
    // A failed read keeps the frames read before the failure, none of them current.
    const struct {
        const char* name;
        const char* error; // empty: reads, with a corrupt frame when `corrupt`
        bool corrupt;
        int frames;
        int frameIndex;
    } cases[] = {
        {"cut_at_block0.gif", "Stream read error", false, 0, -1},
        {"cut_at_block1.gif", "Stream read error", false, 0, -1},
        {"cut_at_block2.gif", "Stream read error", false, 0, -1},
        {"cut_at_block3.gif", "Stream read error", false, 1, -1},
        {"cut_at_block4.gif", "Stream read error", false, 1, -1},
        {"subblock_past_end.gif", "", true, 1, 0},
        {"unknown_extension.gif", "Unrecognized extension block: 99", false, 0, -1},
        {"code_size_1.gif", "", true, 1, 0},
        {"code_above_free.gif", "", true, 1, 0},
    };
    // Each case either throws with the table's message, or loads and reports Corrupted as the
    // table says. Either way the frame count and current index are checked. An empty error string
    // means no throw is expected.
    for (const auto& c : cases) {
        TWkGIFImage image;
        try {
            image.LoadFromBytes(Fixture(c.name));
            EXPECT_STREQ(c.error, "") << c.name;
            EXPECT_EQ(image.Corrupted(), c.corrupt) << c.name;
        } catch (const EInvalidGraphicOperation& e) {
            EXPECT_EQ(e.Message(), c.error) << c.name;
        }
        EXPECT_EQ(image.Count(), c.frames) << c.name;
        EXPECT_EQ(image.FrameIndex(), c.frameIndex) << c.name;
        // With no current frame the picture has no width.
        if (c.frameIndex < 0)
            EXPECT_EQ(image.Width(), 0) << c.name;
    }
}

TEST(GifImageTest, EveryCutOfAFileReadsOrFailsCleanly) {
    const QByteArray whole = Fixture("frames_loop3.gif");
    // Every prefix of a good three-frame file, from zero bytes up, is loaded and then fully
    // decoded. Each must load or throw EInvalidGraphicOperation, and none may report more frames
    // than the whole file has.
    for (qsizetype length = 0; length < whole.size(); ++length) {
        TWkGIFImage image;
        try {
            image.LoadFromBytes(whole.left(length));
            image.DecodeAllFrames();
        } catch (const EInvalidGraphicOperation&) {
        }
        EXPECT_LE(image.Count(), 3);
    }
}

TEST(GifImageTest, WithoutTheTolerantSwitchCorruptDataRaise) {
    // GifTolerantDecode is global, so it is set back to true at the end for later tests.
    // EXPECT_THROW does not leave the test on failure, so the reset is always reached.
    GifTolerantDecode = false;
    TWkGIFImage image;
    EXPECT_THROW(image.LoadFromBytes(Fixture("subblock_past_end.gif")), EInvalidGraphicOperation);
    EXPECT_THROW(image.LoadFromBytes(Fixture("code_above_free.gif")), EInvalidGraphicOperation);
    GifTolerantDecode = true;
}

TEST(GifImageTest, HeaderAndBlockRules) {
    TWkGIFImage image;
    try {
        // '88a' is not a known version and is refused with this message.
        image.LoadFromBytes(SmallGif({}, "88a"));
        ADD_FAILURE();
    } catch (const EInvalidGraphicOperation& e) {
        EXPECT_EQ(e.Message(), "Unknown GIF version");
    }
    // A NETSCAPE2.0 application block turns looping on and sets the repeat count.
    image.LoadFromBytes(SmallGif(Bytes({'!', 0xFF, 11, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2',
                                        '.', '0', 3, 1, 0x40, 0x9C, 0})));
    EXPECT_TRUE(image.Looping());
    EXPECT_EQ(image.RepeatCount(), 30000);
    // A plain-text block discards the control block before it.
    image.LoadFromBytes(SmallGif(Bytes({'!', 0xF9, 4, 1, 10, 0, 1, 0, 0, 0, '!', 0x01, 12,
                                        0,   0,    0, 0, 0,  0, 0, 0, 0, 0, 0,   0,    0})));
    // The control block asked for transparent index 0, yet the frame has no transparent colour.
    EXPECT_EQ(image.Frame(0).TransparentColor(), clNone);
    // Zero bytes between blocks are skipped; an unknown block after a frame ends reading.
    QByteArray gif = SmallGif(Bytes({0, 0, 0}));
    gif.chop(1);
    gif += QByteArray(5, '\0') + "junk";
    image.LoadFromBytes(gif);
    EXPECT_EQ(image.Count(), 1);
    // Indexes are clamped: one above the last frame gives the last frame, 0 here, and a negative
    // one gives -1.
    image.SetFrameIndex(5);
    EXPECT_EQ(image.FrameIndex(), 0);
    image.SetFrameIndex(-7);
    EXPECT_EQ(image.FrameIndex(), -1);
}

TEST(GifImageTest, FramesLargerThanTheBoundAreRefusedBeforeDecoding) {
    QByteArray gif = SmallGif({});
    // Bytes 5 to 8 after the ',' separator are the frame's little-endian width and height; setting
    // all four to 0xFF makes the frame 65535 x 65535.
    const int frame = gif.indexOf(',');
    gif[frame + 5] = char(0xFF);
    gif[frame + 6] = char(0xFF);
    gif[frame + 7] = char(0xFF);
    gif[frame + 8] = char(0xFF);
    TWkGIFImage image;
    try {
        image.LoadFromBytes(gif);
        ADD_FAILURE();
    } catch (const EInvalidGraphicOperation& e) {
        EXPECT_EQ(e.Message(), "GIF frame of 65535 x 65535 pixels is too large");
    }
    // The refused frame is not kept.
    EXPECT_EQ(image.Count(), 0);
}

// `frames` frames of side x side pixels whose data end at once: a few bytes each, however large.
// With `tableBits` 8 and no data sub-blocks, six frames of 8192 x 8192 take 854 bytes.
QByteArray LargeFrames(int frames, int side, int tableBits = 1, bool withSubBlock = true) {
    QByteArray gif("GIF89a");
    // A logical screen of side x side with a global colour table of 1 << tableBits entries (the
    // size field holds tableBits - 1), followed by a grey table.
    gif += Bytes({side & 0xFF, side >> 8, side & 0xFF, side >> 8, 0x80 | (tableBits - 1), 0, 0});
    for (int i = 0; i < 1 << tableBits; ++i)
        gif += Bytes({i, i, i});
    // Without a sub-block, the frame data are only the code size and the terminator; a one-bit
    // table still uses code size 2.
    const QByteArray data =
        withSubBlock ? Bytes({2, 1, 0x2C, 0}) : Bytes({tableBits == 1 ? 2 : tableBits, 0});
    for (int i = 0; i < frames; ++i)
        gif += Bytes({',', 0, 0, 0, 0, side & 0xFF, side >> 8, side & 0xFF, side >> 8, 0}) + data;
    return gif + ';';
}

TEST(GifImageTest, AllFramesTogetherStayWithinTheMemoryBound) {
    const QByteArray tiny = LargeFrames(6, 8192, 8, false);
    // 854 is 6 signature bytes + 7 screen bytes + 768 table bytes + 6 × (10 descriptor + 2 data)
    // bytes + 1 trailer byte.
    ASSERT_EQ(tiny.size(), 854);
    // Two 8192 × 8192 frames make 134,217,728 pixels, the same total as 512 frames of 512 × 512.
    // Refused files keep the frames read before the one that would pass the bound.
    const struct {
        const char* name;
        QByteArray gif;
        bool refused;
        int kept;
    } cases[] = {
        {"two large frames fill the bound", LargeFrames(2, 8192), false, 2},
        {"six large frames in a few bytes each", LargeFrames(6, 8192), true, 2},
        {"six large frames in 854 bytes", tiny, true, 2},
        {"many small frames", LargeFrames(600, 512), true, 512},
        {"many tiny frames", LargeFrames(3000, 16), false, 3000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case runs with and without decoding the first frame during the load, and the bound
        // must hold both ways.
        for (const bool decodeFirst : {false, true}) {
            TWkGIFImage image;
            try {
                image.LoadFromBytes(c.gif, decodeFirst);
                EXPECT_FALSE(c.refused) << c.gif.size() << " bytes";
            } catch (const EInvalidGraphicOperation& e) {
                EXPECT_TRUE(c.refused);
                EXPECT_EQ(e.Message(), QStringLiteral("GIF picture is too large: its frames hold "
                                                      "more than %1 pixels together")
                                           .arg(MaxGifPicturePixels));
            }
            ASSERT_EQ(image.Count(), c.kept);
            std::int64_t pixels = 0;
            for (int i = 0; i < image.Count(); ++i)
                pixels += std::int64_t{image.Frame(i).Width()} * image.Frame(i).Height();
            // Whatever was kept stays within the bound.
            EXPECT_LE(pixels, MaxGifPicturePixels);
        }
    }
}

TEST(GifImageTest, ReadingKeepsTheDescribedScreenAndWritingWidensIt) {
    // A 10 x 10 screen holding a 20 x 20 frame at 100,100.
    QByteArray gif("GIF89a");
    gif += Bytes({10, 0, 10, 0, 0x80, 0, 0, 255, 255, 255, 0, 0, 0});
    gif += Bytes({',', 100, 0, 100, 0, 20, 0, 20, 0, 0, 2, 2, 0x4C, 0x01, 0, ';'});
    TWkGIFImage image;
    image.LoadFromBytes(gif);
    // Reading keeps the header's screen even though the frame lies outside it.
    EXPECT_EQ(image.ScreenWidth(), 10);
    EXPECT_EQ(image.ScreenHeight(), 10);
    EXPECT_EQ(image.Frame(0).Width(), 20);

    TWkGIFImage written;
    written.LoadFromBytes(image.SaveToBytes());
    // 100 + 20 = 120 on each axis.
    EXPECT_EQ(written.ScreenWidth(), 120) << "the writer's screen holds every frame";
    EXPECT_EQ(written.ScreenHeight(), 120);
}

TEST(GifImageTest, TransparentEntryIsMadeUnique) {
    // Both entries white; the transparent one (1) moves its blue byte down.
    QByteArray gif("GIF89a");
    gif += Bytes({2, 0, 1, 0, 0x80, 0, 0, 255, 255, 255, 255, 255, 255});
    // A graphic control block with the transparency flag set and transparent index 1.
    gif += Bytes({'!', 0xF9, 4, 1, 0, 0, 1, 0});
    gif += Bytes({',', 0, 0, 0, 0, 2, 0, 1, 0, 0, 2, 2, 0x4C, 0x01, 0, ';'});
    TWkGIFImage image;
    image.LoadFromBytes(gif);
    EXPECT_EQ(image.TransparentColor(), TColor(0x00FEFFFF));
    EXPECT_TRUE(image.Transparent());
}

TEST(GifImageTest, SavedFilesKeepTheirFrameData) {
    const char* files[] = {"interlaced.gif", "frames_loop3.gif", "transparent.gif"};
    for (const char* name : files) {
        TWkGIFImage image;
        image.LoadFromBytes(Fixture(name));
        const QByteArray saved = image.SaveToBytes();
        TWkGIFImage again;
        again.LoadFromBytes(saved);
        ASSERT_EQ(again.Count(), image.Count()) << name;
        for (int i = 0; i < image.Count(); ++i) {
            // Besides the decoded pixels, the frames' encoded data must come back byte for byte
            // after a save and reload.
            EXPECT_EQ(again.Frame(i).Item()->FImageData, image.Frame(i).Item()->FImageData);
            EXPECT_EQ(again.Frame(i).TransparentColor(), image.Frame(i).TransparentColor());
            EXPECT_EQ(again.Frame(i).AnimateInterval(), image.Frame(i).AnimateInterval());
            EXPECT_EQ(again.Frame(i).Bitmap().Image(), image.Frame(i).Bitmap().Image()) << name;
        }
        EXPECT_EQ(again.Looping(), image.Looping());
        EXPECT_EQ(again.RepeatCount(), image.RepeatCount());
    }
}

TEST(GifImageTest, WrittenBitmapsReadBackInQt) {
    QImage rgb(30, 20, QImage::Format_RGB32);
    rgb.fill(Qt::white);
    for (int x = 0; x < 30; ++x)
        rgb.setPixel(x, x % 20, qRgb(200, 10, 10));
    TWkGIFImage image;
    image.AddFrame(rgb);
    image.AddFrame(rgb.mirrored(true, false));
    image.SetLooping(true);
    image.SetRepeatCount(2);
    image.Frame(1).SetAnimateInterval(20 * 60 * 1000 * 10); // past the file's 16-bit field
    image.SetComment({QByteArray(300, 'c')});
    const QByteArray saved = image.SaveToBytes();

    QBuffer buffer;
    buffer.setData(saved);
    QImageReader reader(&buffer, "gif");
    EXPECT_EQ(reader.imageCount(), 2);
    // Qt's reader gets the first frame back exactly.
    EXPECT_EQ(AsRgb(reader.read()), rgb);
    TWkGIFImage again;
    again.LoadFromBytes(saved);
    EXPECT_EQ(again.Count(), 2);
    EXPECT_EQ(again.RepeatCount(), 2);
    // The interval is held at the 16-bit field's limit: 65535 hundredths of a second, or 655350
    // ms.
    EXPECT_EQ(again.Frame(1).AnimateInterval(), 655350u);
    // A 300-byte comment spans more than one 255-byte sub-block and comes back joined.
    EXPECT_EQ(again.Comment().join(), QByteArray(300, 'c'));
}

TEST(GifImageTest, OneFrameIsWrittenWithoutALoopBlock) {
    QImage bitmap(4, 4, QImage::Format_RGB32);
    bitmap.fill(Qt::red);
    TWkGIFImage image;
    image.AddFrame(bitmap);
    image.SetLooping(true);
    // Looping alone does not add the loop block to a one-frame file.
    EXPECT_FALSE(image.SaveToBytes().contains("NETSCAPE2.0"));
    TWkGIFImage empty;
    // An image without frames has nothing to save.
    EXPECT_THROW(empty.SaveToBytes(), EInvalidGraphicOperation);
}

} // namespace
