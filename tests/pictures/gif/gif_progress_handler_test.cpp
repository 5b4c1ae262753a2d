// A progress handler that frees the frame being decoded or encoded, or empties the whole picture,
// while it is told of the work: what the picture keeps must be whole, and nothing freed is touched
// (the sanitizer build sees to the latter).
#include "gif_test_pictures.h"
#include "pictures/gif/gif_image.h"
#include "platform/ui/graphic.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// Loads without decoding, so every frame is decoded later, under the handler the case installs.
void LoadThreeFrames(TWkGIFImage& image) {
    image.LoadFromBytes(Fixture("frames_loop3.gif"), false);
}

// Three true-colour frames that hold only a bitmap.
void AddThreeBitmaps(TWkGIFImage& image) {
    // Frames added from bitmaps hold no encoded data until something encodes them.
    for (const QRgb color : {qRgb(200, 10, 10), qRgb(10, 200, 10), qRgb(10, 10, 200)})
        image.AddFrame(Filled(6, 4, color));
}

// Gives the picture a progress handler that acts once, while the coder run `atRun` (counted from
// 1) is under way. It stays where it is made: the handler points at it.
struct TActOnce {
    TActOnce(TWkGIFImage& image, int atRun, std::function<void(TWkGIFImage&)> act) {
        // psStarting counts runs. The first psRunning during run atRun acts, and acted stops later
        // psRunning calls of that run from acting again.
        image.OnProgress = [this, &image, atRun, act](TProgressStage stage, int, const QString&) {
            if (stage == TProgressStage::psStarting)
                ++runs;
            if (stage == TProgressStage::psRunning && runs == atRun && !acted) {
                acted = true;
                act(image);
            }
        };
    }
    // A copy would be a second counter that the handler never updates.
    TActOnce(const TActOnce&) = delete;
    TActOnce& operator=(const TActOnce&) = delete;

    int runs = 0;
    bool acted = false;
};

// Stops at the first frame that fails. A picture with no frames passes any check, which the cases
// that empty the picture rely on.
bool EveryFrame(TWkGIFImage& image, const std::function<bool(TWkGIFFrame&)>& whole) {
    for (int i = 0; i < image.Count(); ++i)
        if (!whole(image.Frame(i)))
            return false;
    return true;
}

// Checks HasBitmap only, so unlike Decodable it never calls Bitmap().
bool Decoded(TWkGIFFrame& frame) {
    return frame.HasBitmap();
}

// Asked for its bitmap, the frame gives a picture.
bool Decodable(TWkGIFFrame& frame) {
    return !frame.Bitmap().Empty();
}

bool Encoded(TWkGIFFrame& frame) {
    return frame.HasData();
}

bool Gray(TWkGIFFrame& frame) {
    return frame.Grayscale();
}

bool GrayAndEncoded(TWkGIFFrame& frame) {
    return frame.Grayscale() && frame.HasData();
}

// Frees the middle frame of three.
void FreeFrame1(TWkGIFImage& image) {
    image.DeleteFrame(1);
}

// Leaves the picture with no frames.
void Empty(TWkGIFImage& image) {
    image.Clear();
}

TEST(GifProgressHandlerTest, FreeingWhatIsBeingCodedLeavesTheRestWhole) {
    // make builds the picture, run starts the coding, and act frees a frame or empties the picture
    // during run atRun. Asking one frame for its bitmap throws EAbort when that frame or the
    // picture goes, while the whole-picture coders absorb the loss and carry on.
    const struct {
        const char* name;
        std::function<void(TWkGIFImage&)> make;
        std::function<void(TWkGIFImage&)> run;
        int atRun; // the coder run, counted from 1, during which the handler acts
        std::function<void(TWkGIFImage&)> act;
        int kept;
        std::function<bool(TWkGIFFrame&)> whole; // what each frame kept must be
    } cases[] = {
        {"a frame's bitmap, the frame freed", LoadThreeFrames,
         [](TWkGIFImage& i) { EXPECT_THROW(i.Frame(1).Bitmap(), EAbort); }, 1, FreeFrame1, 2,
         Decodable},
        {"a frame's bitmap, the picture emptied", LoadThreeFrames,
         [](TWkGIFImage& i) { EXPECT_THROW(i.Frame(0).Bitmap(), EAbort); }, 1, Empty, 0, Decoded},
        {"decoding all, the middle frame freed", LoadThreeFrames,
         [](TWkGIFImage& i) { EXPECT_NO_THROW(i.DecodeAllFrames()); }, 2, FreeFrame1, 2, Decoded},
        {"decoding all, the picture emptied", LoadThreeFrames,
         [](TWkGIFImage& i) { EXPECT_NO_THROW(i.DecodeAllFrames()); }, 2, Empty, 0, Decoded},
        {"decoding all, the middle frame freed and the decoding aborted", LoadThreeFrames,
         [](TWkGIFImage& i) {
             // The handler both frees frame 1 and aborts. The decode ends without throwing, the
             // picture is marked corrupted, and frame 0 and the old frame 2 stay and can still
             // give bitmaps.
             EXPECT_NO_THROW(i.DecodeAllFrames());
             EXPECT_TRUE(i.Corrupted());
         },
         2,
         [](TWkGIFImage& i) {
             i.DeleteFrame(1);
             throw EAbort();
         },
         2, Decodable},
        {"reading, frame 0 freed as it decodes", [](TWkGIFImage&) {},
         [](TWkGIFImage& i) {
             // This load decodes while reading, so run 1 is frame 0's decoding. Frame 0 is freed
             // then, yet the read finishes with two frames and frame 0 current.
             EXPECT_NO_THROW(i.LoadFromBytes(Fixture("frames_loop3.gif")));
             EXPECT_EQ(i.FrameIndex(), 0);
         },
         1, [](TWkGIFImage& i) { i.DeleteFrame(0); }, 2, Decodable},
        {"reading, the picture emptied and the decoding aborted", [](TWkGIFImage&) {},
         [](TWkGIFImage& i) {
             // An abort during reading leaves LoadFromBytes, and with the picture emptied no frame
             // is current.
             EXPECT_THROW(i.LoadFromBytes(Fixture("frames_loop3.gif")), EAbort);
             EXPECT_EQ(i.FrameIndex(), -1);
         },
         1,
         [](TWkGIFImage& i) {
             i.Clear();
             throw EAbort();
         },
         0, Decoded},
        {"encoding all, the frame being encoded freed", AddThreeBitmaps,
         [](TWkGIFImage& i) { EXPECT_NO_THROW(i.EncodeAllFrames()); }, 3, FreeFrame1, 2, Encoded},
        {"encoding all, the frame decoded again freed", AddThreeBitmaps,
         [](TWkGIFImage& i) { EXPECT_NO_THROW(i.EncodeAllFrames()); }, 4, FreeFrame1, 2, Encoded},
        {"writing, the picture emptied", AddThreeBitmaps,
         [](TWkGIFImage& i) { EXPECT_THROW(i.SaveToBytes(), EInvalidGraphicOperation); }, 1, Empty,
         0, Encoded},
        {"turning gray, the frame decoded again freed", LoadThreeFrames,
         [](TWkGIFImage& i) { EXPECT_NO_THROW(i.Grayscale(false)); }, 2, FreeFrame1, 2, Gray},
        {"turning gray, the frame being encoded freed", AddThreeBitmaps,
         [](TWkGIFImage& i) { EXPECT_NO_THROW(i.Grayscale(true)); }, 2, FreeFrame1, 2,
         GrayAndEncoded},
        {"turning gray, the picture emptied", LoadThreeFrames,
         [](TWkGIFImage& i) { EXPECT_NO_THROW(i.Grayscale(false)); }, 1, Empty, 0, Gray},
    };
    // The handler is installed after make, so runs made while building the picture are not
    // counted.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TWkGIFImage image;
        c.make(image);
        TActOnce once(image, c.atRun, c.act);
        c.run(image);
        // Confirms the handler fired, so a kept count cannot be met by coding that never reached
        // atRun.
        EXPECT_TRUE(once.acted);
        EXPECT_EQ(image.Count(), c.kept);
        EXPECT_TRUE(EveryFrame(image, c.whole));
    }
}

TEST(GifProgressHandlerTest, WhatTheHandlerGivesTheFrameStandsOverWhatWasBeingMade) {
    TWkGIFImage shown;
    shown.LoadFromBytes(Fixture("two_colors.gif"));
    const QImage given = shown.Frame(0).Bitmap().Image();
    // Not decoded yet: the frame given its data decodes them.
    TWkGIFImage other;
    other.LoadFromBytes(Fixture("two_colors.gif"), false);
    // The handler replaces frame 1's contents while that frame is being coded. The frame must then
    // show the replacement rather than the result of the coding under way, and writing must carry
    // the replacement too.
    const struct {
        const char* name;
        std::function<void(TWkGIFImage&)> make;
        std::function<void(TWkGIFImage&)> run;
        int atRun;
        std::function<void(TWkGIFImage&)> act;
    } cases[] = {
        {"decoding, the frame given other data", LoadThreeFrames,
         [](TWkGIFImage& i) { i.DecodeAllFrames(); }, 2,
         [&](TWkGIFImage& i) {
             i.Frame(1).Assign(&other.Frame(0));
         }},
        {"encoding, the frame given another bitmap", AddThreeBitmaps,
         [](TWkGIFImage& i) { i.EncodeAllFrames(); }, 3,
         [&](TWkGIFImage& i) {
             i.Frame(1).Bitmap().SetImage(given);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TWkGIFImage image;
        c.make(image);
        TActOnce once(image, c.atRun, c.act);
        c.run(image);
        ASSERT_TRUE(once.acted);
        // AsRgb on both sides compares pixels whatever format each bitmap holds.
        EXPECT_EQ(AsRgb(image.Frame(1).Bitmap().Image()), AsRgb(given));
        // What is written is what the frame shows.
        TWkGIFImage written;
        // The written bytes are read back, so the replacement must reach the encoded data, not
        // only the bitmap.
        written.LoadFromBytes(image.SaveToBytes());
        ASSERT_EQ(written.Count(), 3);
        EXPECT_EQ(AsRgb(written.Frame(1).Bitmap().Image()), AsRgb(given));
    }
}

} // namespace
