/*
 * Checks the GIF picture object as a whole: the pixel format and palette it reports, the change
 * notices it sends, loading from bytes, clipboard and module resources, assigning to and from
 * other pictures and frames, and how decoding ends when a progress handler aborts it or replaces
 * itself. Tests load fixtures either through Loaded or directly with LoadFromBytes, then compare
 * the frames, items and bitmaps the picture exposes. Notices are counted with ChangeCounter or a
 * direct OnChange handler. One test turns off the global GifTolerantDecode switch and turns it
 * back on, so the order of its steps matters.
 */
#include "gif_test_pictures.h"
#include "pictures/gif/gif_image.h"
#include "pictures/gif/gif_registration.h"
#include "platform/ui/bitmap.h"
#include "platform/ui/resource_stream.h"

#include <QMimeData>
#include <QRegularExpression>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Returns a heap picture read with LoadFromBytes's one-argument form, which decodes while reading,
// unlike the loads that pass false; callers must keep the pointer alive while they hold references
// into the picture.
std::unique_ptr<TWkGIFImage> Loaded(const char* name) {
    auto image = std::make_unique<TWkGIFImage>();
    image->LoadFromBytes(Fixture(name));
    return image;
}

TEST(GifPictureTest, PixelFormatIsTheDeepestOfItsColours) {
    // Each case starts from an empty picture. Empty gives pfDevice, two colours pf1bit, 64 colours
    // pf8bit, and a frame added from a bitmap but not yet encoded gives pfDevice even beside a
    // two-colour frame.
    const struct {
        const char* name;
        std::function<void(TWkGIFImage&)> make;
        TPixelFormat format;
    } cases[] = {
        {"empty", [](TWkGIFImage&) {}, pfDevice},
        {"two global colours", [](TWkGIFImage& i) { i.LoadFromBytes(Fixture("two_colors.gif")); },
         pf1bit},
        {"64 global colours", [](TWkGIFImage& i) { i.LoadFromBytes(Fixture("interlaced.gif")); },
         pf8bit},
        {"a local table deeper than the global one",
         [](TWkGIFImage& i) {
             i.LoadFromBytes(Fixture("two_colors.gif"));
             // The picture made by Loaded is a temporary destroyed at the end of this statement,
             // so the frame handed to Assign is gone as soon as Assign returns and must have been
             // taken in by then.
             i.Frame(0).Assign(&Loaded("interlaced.gif")->Frame(0));
             // A failing ASSERT here returns only from the lambda, so the EXPECT_EQ after it still
             // runs for this case.
             ASSERT_TRUE(i.Frame(0).LocalColors());
         },
         pf8bit},
        {"a true-colour frame not yet written",
         [](TWkGIFImage& i) {
             i.LoadFromBytes(Fixture("two_colors.gif"));
             i.AddFrame(Filled(3, 3, qRgb(1, 2, 3)));
         },
         pfDevice},
    };
    // Each case gets a fresh picture on the stack, so no case sees another's frames.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TWkGIFImage image;
        c.make(image);
        EXPECT_EQ(image.PixelFormat(), c.format);
    }
}

TEST(GifPictureTest, PaletteAndBitmapAreTheShownFrames) {
    const auto loaded = Loaded("frames_loop3.gif");
    TWkGIFImage& image = *loaded;
    // Bitmap and Palette follow the current frame: after selecting frame 1 both are frame 1's, and
    // that frame's palette holds green but not red.
    image.SetFrameIndex(1);
    EXPECT_EQ(&image.Bitmap(), &image.Frame(1).Bitmap());
    EXPECT_EQ(image.Palette(), image.Frame(1).Bitmap().Palette());
    EXPECT_TRUE(image.Palette().contains(qRgb(0, 255, 0)));
    EXPECT_FALSE(image.Palette().contains(qRgb(255, 0, 0)));
    // A negative index leaves no frame current, yet Bitmap still falls back to frame 0.
    image.SetFrameIndex(-1);
    EXPECT_EQ(&image.Bitmap(), &image.Frame(0).Bitmap());

    TWkGIFImage empty;
    EXPECT_TRUE(empty.Palette().isEmpty());
    // Asking an empty picture for its bitmap makes a frame, so Count goes from 0 to 1 and the
    // bitmap returned is that new frame's.
    TBitmap& made = empty.Bitmap();
    EXPECT_EQ(empty.Count(), 1);
    EXPECT_EQ(&made, &empty.Frame(0).Bitmap());
}

TEST(GifPictureTest, EveryChangeIsAnnouncedOnce) {
    // Most changes come in pairs: a real change sends one notice, and setting the value it already
    // has sends none. Deleting index 3 of a three-frame picture names no frame, so it sends no
    // notice and does not throw.
    const struct {
        const char* name;
        std::function<void(TWkGIFImage&)> change;
        int notices;
    } cases[] = {
        {"frame index", [](TWkGIFImage& i) { i.SetFrameIndex(2); }, 1},
        {"same frame index", [](TWkGIFImage& i) { i.SetFrameIndex(0); }, 0},
        {"frame deleted", [](TWkGIFImage& i) { i.DeleteFrame(0); }, 1},
        {"no such frame to delete", [](TWkGIFImage& i) { i.DeleteFrame(3); }, 0},
        {"looping", [](TWkGIFImage& i) { i.SetLooping(false); }, 1},
        {"same looping", [](TWkGIFImage& i) { i.SetLooping(true); }, 0},
        {"background", [](TWkGIFImage& i) { i.SetBackgroundColor(0x123456); }, 1},
        {"same background", [](TWkGIFImage& i) { i.SetBackgroundColor(i.BackgroundColor()); }, 0},
        {"frame added", [](TWkGIFImage& i) { i.AddFrame(Filled(2, 2, 0)); }, 1},
        {"frame interval", [](TWkGIFImage& i) { i.Frame(1).SetAnimateInterval(5); }, 1},
        {"frame disposal", [](TWkGIFImage& i) { i.Frame(1).SetDisposalMethod(dmLeave); }, 1},
        {"frame transparency", [](TWkGIFImage& i) { i.Frame(1).SetTransparentColor(clNone); }, 1},
        {"frame assigned", [](TWkGIFImage& i) { i.Frame(1).Assign(&i.Frame(0)); }, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture is reloaded for every case, so each change starts from the same three
        // looping frames, which the ASSERT confirms.
        const auto loaded = Loaded("frames_loop3.gif");
        TWkGIFImage& image = *loaded;
        ASSERT_TRUE(image.Looping());
        // The counter is made only after the load, so c.notices is what the change alone sends.
        const ChangeCounter changes(image);
        c.change(image);
        EXPECT_EQ(changes.count, c.notices);
    }
}

TEST(GifPictureTest, LoadingAnnouncesItsChangeOnceItsFramesAreSet) {
    const QByteArray whole = Fixture("frames_loop3.gif");
    const struct {
        const char* name;
        QByteArray bytes;
        int frames;
        int current; // a failed read leaves no frame current
    } cases[] = {
        {"whole file", whole, 3, 0},
        {"cut in the second frame's descriptor", whole.left(88), 1, -1},
        {"nothing", QByteArray(), 0, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TWkGIFImage image;
        int notices = 0;
        // The handler reads the frame count and current index at the moment of the notice, so the
        // notice must come after the read has settled the frames, even for a cut or empty input.
        image.OnChange = [&](TGraphic&) {
            ++notices;
            EXPECT_EQ(image.Count(), c.frames);
            EXPECT_EQ(image.FrameIndex(), c.current);
        };
        // A cut or empty input may throw; the throw is swallowed so that exactly one notice can
        // still be checked.
        try {
            image.LoadFromBytes(c.bytes);
        } catch (const EInvalidGraphicOperation&) {
        }
        EXPECT_EQ(notices, 1);
    }
}

TEST(GifPictureTest, AssignToAnotherPictureSharesItsData) {
    const auto loaded = Loaded("frames_loop3.gif");
    TWkGIFImage& source = *loaded;
    source.SetFrameIndex(2);
    const auto other = Loaded("two_colors.gif");
    TWkGIFImage& dest = *other;
    const ChangeCounter changes(dest);
    source.AssignTo(dest);
    // The counter was made on the destination after both loads, so the single notice is the
    // assignment's.
    EXPECT_TRUE(dest.Equals(source));
    EXPECT_EQ(changes.count, 1);
    ASSERT_EQ(dest.Count(), 3);
    EXPECT_EQ(dest.FrameIndex(), 2);
    EXPECT_EQ(dest.Looping(), source.Looping());
    EXPECT_EQ(dest.RepeatCount(), source.RepeatCount());
    // Item pointers compare equal, so the destination's frames share the source's items instead of
    // holding copies, and both pictures write the same bytes.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(dest.Frame(i).Item(), source.Frame(i).Item()) << i;
    EXPECT_EQ(dest.SaveToBytes(), source.SaveToBytes());

    TBitmap bitmap;
    // A picture assigned to a bitmap gives its current frame's image, frame 2 here; an empty
    // picture empties the bitmap.
    source.AssignTo(bitmap);
    EXPECT_EQ(bitmap.Image(), source.Frame(2).Bitmap().Image());
    TWkGIFImage empty;
    empty.AssignTo(bitmap);
    EXPECT_TRUE(bitmap.Empty());
}

TEST(GifPictureTest, AssignFromAFrameMakesAPictureOfItWithItsOwnersColours) {
    const auto loaded = Loaded("frames_loop3.gif");
    TWkGIFImage& source = *loaded;
    TWkGIFImage image;
    // Assigning another picture's frame builds a one-frame picture on the same item. It takes the
    // owner's global colour count and is version 87a, with frame 0 current and a screen as wide as
    // the frame.
    image.Assign(&source.Frame(0));
    ASSERT_EQ(image.Count(), 1);
    EXPECT_FALSE(image.Equals(source));
    EXPECT_EQ(image.Frame(0).Item(), source.Frame(0).Item());
    EXPECT_EQ(image.GlobalColorCount(), source.GlobalColorCount());
    EXPECT_EQ(image.Version(), gv87a);
    EXPECT_EQ(image.FrameIndex(), 0);
    EXPECT_EQ(image.ScreenWidth(), source.Frame(0).Width());
    TWkGIFImage again;
    // Writing and rereading shows the built picture is complete enough to save and gives back the
    // source frame's pixels.
    again.LoadFromBytes(image.SaveToBytes());
    EXPECT_EQ(again.Frame(0).Bitmap().Image(), source.Frame(0).Bitmap().Image());

    // One of the picture's own frames: it is copied before the picture lets go of it.
    const QImage shown = source.Frame(1).Bitmap().Image();
    source.Assign(&source.Frame(1));
    ASSERT_EQ(source.Count(), 1);
    EXPECT_EQ(source.Frame(0).Bitmap().Image(), shown);
}

TEST(GifPictureTest, AClipboardLoadShowsTheClipboardsBitmapInFrameZero) {
    const auto source = Loaded("frames_loop3.gif");
    QMimeData data;
    // The picture's own format is written once. Each case then sets or removes only the bitmap
    // beside it, so data carries over from case to case.
    source->SaveToClipboardFormat(data);
    const QImage shown = Filled(source->Frame(0).Width(), source->Frame(0).Height(), qRgb(9, 8, 7));
    const QImage wrongSize = Filled(3, 3, qRgb(9, 8, 7));
    // Only a bitmap as large as frame 0 replaces what frame 0 shows; a bitmap of another size, or
    // none, leaves the frame as decoded from the picture data.
    const struct {
        const char* name;
        QImage bitmap;
        bool fromClipboard;
    } cases[] = {
        {"bitmap of frame 0's size", shown, true},
        {"bitmap of another size", wrongSize, false},
        {"no bitmap", QImage(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        data.setImageData(c.bitmap);
        // The bitmap format is removed outright in the no-bitmap case, so no image from an earlier
        // case can remain.
        if (c.bitmap.isNull())
            data.removeFormat(ClipboardBitmapFormat);
        TWkGIFImage pasted;
        pasted.LoadFromClipboardFormat(data, WkGifClipboardFormat);
        ASSERT_EQ(pasted.Count(), 3);
        EXPECT_EQ(pasted.FrameIndex(), 0);
        // Both sides go through AsRgb, so pixels are compared rather than pixel formats.
        const QImage frame0 = AsRgb(pasted.Frame(0).Bitmap().Image());
        EXPECT_EQ(frame0 == AsRgb(shown), c.fromClipboard);
        // In every case frame 0 keeps its encoded data, even when what it shows came from the
        // clipboard.
        EXPECT_TRUE(pasted.Frame(0).HasData());
    }

    // Without the picture's own format the clipboard's bitmap becomes the one frame.
    QMimeData plain;
    plain.setImageData(shown);
    TWkGIFImage pasted;
    pasted.LoadFromClipboardFormat(plain, ClipboardBitmapFormat);
    ASSERT_EQ(pasted.Count(), 1);
    EXPECT_EQ(AsRgb(pasted.Frame(0).Bitmap().Image()), shown);
}

TEST(GifPictureTest, AnAbortedDecodeDropsTheFrameItStoppedAndThoseAfter) {
    const struct {
        const char* name;
        int abortAt; // the frame whose decoding the handler stops
        int kept;
    } cases[] = {
        {"first frame", 0, 0},
        {"middle frame", 1, 1},
        {"last frame", 2, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TWkGIFImage image;
        // Loaded without decoding, so DecodeAllFrames decodes all three frames, each as a run
        // opened by psStarting. Frame 2 is made current so the test can see where the index lands.
        image.LoadFromBytes(Fixture("frames_loop3.gif"), false);
        image.SetFrameIndex(2);
        int started = 0;
        image.OnProgress = [&](TProgressStage stage, int, const QString&) {
            // started is compared before it is incremented: with abortAt 1, the first start sees 0
            // and passes, and the second sees 1 and throws, stopping frame 1.
            if (stage == TProgressStage::psStarting && started++ == c.abortAt)
                throw EAbort();
        };
        const ChangeCounter changes(image);
        // The abort does not leave DecodeAllFrames. The picture drops the stopped frame and those
        // after it, marks itself corrupted, moves the index to the last frame kept (-1 when none
        // is kept) and sends one notice.
        EXPECT_NO_THROW(image.DecodeAllFrames());
        EXPECT_EQ(image.Count(), c.kept);
        EXPECT_TRUE(image.Corrupted());
        EXPECT_EQ(image.FrameIndex(), c.kept - 1);
        EXPECT_EQ(changes.count, 1);
        // Every frame kept was decoded before the abort.
        for (int i = 0; i < image.Count(); ++i)
            EXPECT_TRUE(image.Frame(i).HasBitmap()) << i;
    }

    // Other errors pass on and leave every frame.
    GifTolerantDecode = false;
    TWkGIFImage image;
    image.LoadFromBytes(Fixture("frames_loop3.gif"), false);
    image.Frame(1).Item()->FImageData[0] = 12; // a code size out of range
    EXPECT_THROW(image.DecodeAllFrames(), EInvalidGraphicOperation);
    // The switch is set back before the remaining checks, so tests that run later see it true
    // again.
    GifTolerantDecode = true;
    EXPECT_EQ(image.Count(), 3);
    EXPECT_FALSE(image.Corrupted());
}

TEST(GifPictureTest, AProgressHandlerReplacingItselfSeesItsOwnStageToTheEnd) {
    TWkGIFImage image;
    image.LoadFromBytes(Fixture("frames_loop3.gif"), false);
    QStringList log;
    const auto stageName = [](TProgressStage stage) {
        return stage == TProgressStage::psStarting  ? QStringLiteral("start")
               : stage == TProgressStage::psRunning ? QStringLiteral("run")
                                                    : QStringLiteral("end");
    };
    // The first handler holds its name in its own capture. On its first psStarting it swaps in a
    // second handler, then still logs with that name, so the picture must keep the handler it is
    // calling alive until the call returns.
    image.OnProgress = [&, name = QStringLiteral("first")](TProgressStage stage, int,
                                                           const QString&) {
        if (stage == TProgressStage::psStarting)
            image.OnProgress = [&](TProgressStage next, int, const QString&) {
                log << "second " + stageName(next);
            };
        log << name + ' ' + stageName(stage);
    };
    image.DecodeAllFrames();
    ASSERT_GE(log.size(), 3);
    EXPECT_EQ(log.front(), QStringLiteral("first start"));
    // The first frame's stage is the first handler's to its end; the next frames are the new
    // handler's.
    const qsizetype handedOver = log.indexOf(QRegularExpression("second .*"));
    ASSERT_GT(handedOver, 0);
    // The first entry from the new handler is a start, and the entry just before it is the first
    // handler's end.
    EXPECT_EQ(log[handedOver - 1], QStringLiteral("first end"));
    EXPECT_EQ(log[handedOver], QStringLiteral("second start"));
    EXPECT_EQ(log.back(), QStringLiteral("second end"));
}

TEST(GifPictureTest, PicturesLoadFromTheModulesResources) {
    TWkGIFImage image;
    // The LAMP GIF in the gif_tests module has three frames.
    image.LoadFromResourceName(QStringLiteral("gif_tests"), QStringLiteral("LAMP"),
                               QStringLiteral("GIF"));
    EXPECT_EQ(image.Count(), 3);
    // ID 101 in the same module is a single interlaced frame.
    image.LoadFromResourceID(QStringLiteral("gif_tests"), 101, QStringLiteral("GIF"));
    EXPECT_EQ(image.Count(), 1);
    EXPECT_TRUE(image.Frame(0).Interlaced());
    // An empty module name does not search gif_tests: the LAMP found there has one frame 12 pixels
    // wide.
    image.LoadFromResourceName(QString(), QStringLiteral("LAMP"), QStringLiteral("GIF"));
    EXPECT_EQ(image.Count(), 1);
    EXPECT_EQ(image.Frame(0).Width(), 12);

    // Each of these must fail with EResNotFound naming the resource asked for: the wrong type, an
    // unknown module, a name stepping out of the module, or an empty name.
    const struct {
        const char* name;
        QString module;
        QString resource;
        QString type;
    } missing[] = {
        {"unknown name", "gif_tests", "NONE", "GIF"},
        {"name of another kind", "gif_tests", "LAMP", "ICON"},
        {"unknown module", "other", "LAMP", "GIF"},
        {"a name leaving the module", "gif_tests", "../GIF/LAMP", "GIF"},
        {"no name", "gif_tests", "", "GIF"},
    };
    for (const auto& c : missing) {
        SCOPED_TRACE(c.name);
        try {
            image.LoadFromResourceName(c.module, c.resource, c.type);
            // Reached only when no exception was thrown.
            ADD_FAILURE();
        } catch (const EResNotFound& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Resource %1 not found").arg(c.resource));
        }
    }
    EXPECT_THROW(image.LoadFromResourceID(QStringLiteral("gif_tests"), 102, QStringLiteral("GIF")),
                 EResNotFound);
}

} // namespace
