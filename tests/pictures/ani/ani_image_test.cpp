/*
 * Exercises TWkAni, the animated-cursor picture, by loading RIFF files built either from fixture
 * files or from the chunk helpers (Riff, Anih, Chunk, FrameList, RedCursor), then checking icons,
 * the step sequence, per-step rates, hot spots and info text. Later groups drive the timer-based
 * animation, draw the current step onto a TCanvas, save back to bytes and copy through Assign and
 * AssignTo. Most tests load into a fresh TWkAni. The malformed-stream test first loads a good
 * file, so that a failed load can be seen to empty the picture. Tests that need real timer ticks
 * install a RecordingUiHost and pump the Qt event loop under a five-second deadline.
 */
#include "ani_fixtures.h"
#include "pictures/ani/ani_image.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_host.h"
#include "tests/support/recording_ui_host.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMimeData>
#include <QPainter>
#include <QtEndian>
#include <gtest/gtest.h>
#include <limits>
#include <stdexcept>

namespace {

// Samples the centre pixel of the icon's image. A null icon, as an empty step has, gives a
// default-constructed QColor, so a comparison against a real colour fails instead of dereferencing
// null.
QColor ColorOf(const TIcon* icon) {
    return icon ? icon->Image().pixelColor(icon->Width() / 2, icon->Height() / 2) : QColor();
}

// The saved form of one icon of a fixture file.
QByteArray IconBytes(const char* file, int index) {
    TWkAni ani;
    Load(ani, Fixture(file));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // SaveToStream writes the icon in its own file form, so the result can be passed to FrameList
    // as the bytes of one frame of a hand-built file.
    ani.Icon(index).Icon()->SaveToStream(buffer);
    return buffer.data();
}

TEST(AniReadTest, PlainFilePlaysItsIconsInOrderAtTheDefaultRate) {
    TWkAni ani;
    Load(ani, Fixture("plain.ani"));
    ASSERT_EQ(ani.IconCount(), 3);
    EXPECT_EQ(ani.FrameCount(), 3);
    EXPECT_EQ(ani.Index(), 0);
    EXPECT_EQ(ani.Header().dwFrames, 3u);
    const QColor expected[] = {Qt::red, Qt::green, Qt::blue};
    for (int i = 0; i < 3; ++i) {
        const TWkAniStep step = ani.Step(i);
        EXPECT_EQ(step.Icon, ani.Icon(i).Icon());
        EXPECT_EQ(ColorOf(step.Icon), expected[i]) << i;
        EXPECT_EQ(step.Rate, 10u);
    }
    // Cursor frames keep icotool's hot spots; the icon frame's hot spot is its centre.
    EXPECT_FALSE(ani.Step(0).IsIcon);
    EXPECT_EQ(ani.Step(0).HotSpot, QPoint(3, 5));
    EXPECT_EQ(ani.Step(1).HotSpot, QPoint(1, 2));
    EXPECT_TRUE(ani.Step(2).IsIcon);
    EXPECT_EQ(ani.Step(2).HotSpot, QPoint(16, 16));
    // Width is that of the current step's icon; index 0 is a 16-pixel cursor.
    EXPECT_EQ(ani.Width(), 16);
    // A step index past the last step yields an empty step rather than failing.
    EXPECT_EQ(ani.Step(3).Icon, nullptr);
}

TEST(AniReadTest, CursorFramesKeepTheHotSpotOfTheirDirectory) {
    TWkAni ani;
    Load(ani, Riff(Anih(1, 10) + FrameList({RedCursor(3, 5)})));
    ASSERT_EQ(ani.IconCount(), 1);
    EXPECT_FALSE(ani.Step(0).IsIcon);
    EXPECT_EQ(ani.Step(0).HotSpot, QPoint(3, 5));
    EXPECT_EQ(ColorOf(ani.Step(0).Icon), QColor(Qt::red));
    EXPECT_EQ(ani.OriginalColors(), 2);
}

TEST(AniReadTest, SequenceRatesAndInfoText) {
    TWkAni ani;
    Load(ani, Fixture("sequenced.ani"));
    EXPECT_EQ(ani.Title(), "Lamp");
    EXPECT_EQ(ani.Author(), "me");
    ASSERT_EQ(ani.FrameCount(), 4);
    // The sequence maps step i to icon icons[i], and rates are per step: step 0 shows icon 2 at
    // rate 0, and step 3 shows icon 0 at rate 12.
    const int icons[] = {2, 0, 1, 0};
    const std::uint32_t rates[] = {0, 6, 1, 12};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(ani.Step(i).Icon, ani.Icon(icons[i]).Icon()) << i;
        EXPECT_EQ(ani.Step(i).Rate, rates[i]) << i;
    }
    // Width follows the current step, index 0, whose icon 2 is 32 pixels wide.
    EXPECT_EQ(ani.Width(), 32);
}

TEST(AniReadTest, ASequenceEntryWithoutIconIsAnEmptyStep) {
    TWkAni ani;
    Load(ani, Fixture("seq_out_of_range.ani"));
    ASSERT_EQ(ani.FrameCount(), 2);
    EXPECT_EQ(ani.Step(0).Icon, ani.Icon(0).Icon());
    // The fixture's sequence names an icon that does not exist, and the step is kept without an
    // icon.
    EXPECT_EQ(ani.Step(1).Icon, nullptr);
    ani.SetIndex(1);
    // With an empty current step the picture has no width, and Draw paints nothing, leaving the
    // white fill.
    EXPECT_EQ(ani.Width(), 0);
    QImage target(40, 40, QImage::Format_RGB32);
    target.fill(Qt::white);
    {
        // The canvas lives in its own block, so it is finished with the image before pixels are
        // read back.
        TCanvas canvas(&target);
        ani.Draw(canvas, TRect{0, 0, 40, 40});
    }
    EXPECT_EQ(target.pixelColor(5, 5), QColor(Qt::white));
}

TEST(AniReadTest, MalformedStreamsAreReadErrorsAndLeaveThePictureEmpty) {
    const char* files[] = {"short_rate.ani", "list_under_4.ani", "raw_frames.ani"};
    for (const char* name : files) {
        TWkAni ani;
        // A good file is loaded first, so the checks below show that a failed load clears the old
        // icons instead of leaving them.
        Load(ani, Fixture("plain.ani"));
        try {
            Load(ani, Fixture(name));
            ADD_FAILURE() << name << " loaded";
        } catch (const EInvalidGraphic& error) {
            EXPECT_EQ(error.Message(), "Stream read error") << name;
        }
        EXPECT_EQ(ani.IconCount(), 0) << name;
        EXPECT_TRUE(ani.Empty()) << name;
    }
    TWkAni ani;
    // A RIFX signature in place of RIFF is refused, and so is a header that announces zero frames.
    EXPECT_THROW(Load(ani, "RIFX" + Fixture("plain.ani").mid(4)), EInvalidGraphic);
    EXPECT_THROW(Load(ani, Riff(Anih(0, 10) + FrameList({RedCursor()}))), EInvalidGraphic);
}

TEST(AniReadTest, CutAndOversizedChunksKeepWhatLiesInsideTheData) {
    struct Case {
        const char* file;
        int icons;
    } cases[] = {{"truncated.ani", 2}, {"list_size_max.ani", 3}};
    // A cut file keeps the icons that are fully present, two here. A LIST whose size claims more
    // than the data keeps all three icons that are really there. The sequence then has one step
    // per icon.
    for (const Case& c : cases) {
        TWkAni ani;
        Load(ani, Fixture(c.file));
        EXPECT_EQ(ani.IconCount(), c.icons) << c.file;
        EXPECT_EQ(ani.FrameCount(), c.icons) << c.file;
    }
}

TEST(AniReadTest, TablesHoldNoMoreEntriesThanTheirBytes) {
    const QByteArray icons = FrameList({RedCursor()});
    struct Case {
        const char* name;
        QByteArray chunks;
        int steps;
        std::size_t rates;
    } cases[] = {
        {"seq asks for 4 G", Anih(1, 10) + icons + ChunkHeader("seq ", 0xFFFFFFF0) + U32s({0, 0}),
         2, 0},
        {"rate asks for 4 G", Anih(1, 10) + icons + ChunkHeader("rate", 0xFFFFFFFF) + U32s({7}), 1,
         1},
        {"size 0xFFFFFFFF skipped", Anih(1, 10) + icons + ChunkHeader("junk", 0xFFFFFFFF), 1, 0},
        {"more steps than rates",
         Anih(1, 9) + Chunk("rate", U32s({3})) + Chunk("seq ", U32s({0, 0, 0})) + icons, 3, 1},
    };
    // Declared sizes beyond the data are trimmed to the bytes present. The seq chunk claiming
    // 0xFFFFFFF0 bytes holds two 4-byte entries, giving 2 steps, and the rate chunk claiming
    // 0xFFFFFFFF holds one rate. An unknown chunk of that size is skipped. Every resulting step
    // still finds its icon.
    for (const Case& c : cases) {
        TWkAni ani;
        Load(ani, Riff(c.chunks));
        EXPECT_EQ(ani.FrameCount(), c.steps) << c.name;
        EXPECT_EQ(ani.Rates().size(), c.rates) << c.name;
        for (int i = 0; i < ani.FrameCount(); ++i)
            EXPECT_NE(ani.Step(i).Icon, nullptr) << c.name;
    }
    TWkAni ani;
    Load(ani, Riff(Anih(1, 9) + Chunk("rate", U32s({3})) + Chunk("seq ", U32s({0, 0, 0})) +
                   FrameList({RedCursor()})));
    // With one rate for three steps, step 0 takes the rate chunk's 3, and steps past the table
    // take 9, the rate passed to Anih.
    EXPECT_EQ(ani.Step(0).Rate, 3u);
    EXPECT_EQ(ani.Step(2).Rate, 9u);
}

TEST(AniReadTest, RemovingIconsThatDoNotLoadKeepsTheSequenceOnItsPictures) {
    const QByteArray green = IconBytes("plain.ani", 1);
    const QByteArray broken = "not an icon at all";
    TWkAni ani;
    // The seq chunk refers to icons by their position in the LIST: 2 is green, 1 is the unreadable
    // bytes and 0 is the red cursor.
    Load(ani, Riff(Anih(3, 10) + Chunk("seq ", U32s({2, 1, 0, 2})) +
                   FrameList({RedCursor(), broken, green})));
    // The broken icon is dropped, the header's frame count follows, and the sequence entries are
    // renumbered. Step 0 (icon 2) still shows green, step 1 (the dropped icon) is empty, and step
    // 2 (icon 0) is red.
    ASSERT_EQ(ani.IconCount(), 2);
    EXPECT_EQ(ani.Header().dwFrames, 2u);
    ASSERT_EQ(ani.FrameCount(), 4);
    EXPECT_EQ(ColorOf(ani.Step(0).Icon), QColor(Qt::green));
    EXPECT_EQ(ani.Step(1).Icon, nullptr);
    EXPECT_EQ(ColorOf(ani.Step(2).Icon), QColor(Qt::red));
    EXPECT_EQ(ColorOf(ani.Step(3).Icon), QColor(Qt::green));
}

TEST(AniRateTest, RatesInJiffiesBecomeIntervalsWithoutWrapping) {
    const struct {
        std::uint32_t jiffies;
        int ms;
    } cases[] = {{0, 100},
                 {6, 100},
                 {1, 16},
                 {12, 200},
                 {0xFFFFFFFF, std::numeric_limits<int>::max()},
                 {50000000, 833333333}};
    // Jiffies are sixtieths of a second, truncated to whole milliseconds: 1 gives 16 and 12 gives
    // 200. 50000000 gives 833333333. Rate 0 gives 100 ms, the same as 6. For 0xFFFFFFFF, the
    // 71582788250 ms do not fit in an int, so the result is held at the int maximum.
    for (const auto& c : cases)
        EXPECT_EQ(AniRateInterval(c.jiffies), c.ms) << c.jiffies;
}

TEST(AniAnimationTest, EachTickShowsTheNextStepForItsRate) {
    TWkAni ani;
    Load(ani, Fixture("sequenced.ani"));
    int changes = 0;
    ani.OnChange = [&](TGraphic&) {
        ++changes;
    };
    // Loading does not start the timer.
    EXPECT_FALSE(ani.Animated());
    ani.SetAnimated(true);
    EXPECT_TRUE(ani.Animated());
    // Starting takes the interval from step 0's rate of 0, which is 100 ms.
    EXPECT_EQ(ani.Timer().interval(), 100);
    const struct {
        int index;
        int interval;
    } ticks[] = {{1, 100}, {2, 16}, {3, 200}, {0, 100}};
    // Each tick advances one step and rearms the timer with the new step's rate: step 1 (rate 6)
    // is 100 ms, step 2 (rate 1) is 16 ms, step 3 (rate 12) is 200 ms, and then it wraps to step 0
    // at 100 ms. Each tick fires OnChange once, four in all.
    for (const auto& tick : ticks) {
        ani.TimerTick();
        EXPECT_EQ(ani.Index(), tick.index);
        EXPECT_EQ(ani.Timer().interval(), tick.interval);
        EXPECT_TRUE(ani.Animated());
    }
    EXPECT_EQ(changes, 4);
    ani.SetAnimated(false);
    EXPECT_FALSE(ani.Animated());

    // A picture with no steps stops animating on its first tick and keeps index -1.
    TWkAni empty;
    empty.SetAnimated(true);
    empty.TimerTick();
    EXPECT_FALSE(empty.Animated());
    EXPECT_EQ(empty.Index(), -1);
}

TEST(AniAnimationTest, AHandlerFailingOnATimerTickIsReportedAndStopsTheAnimation) {
    RecordingUiHost host;
    const ScopedUiHost installed(host);
    TWkAni ani;
    Load(ani, Fixture("sequenced.ani"));
    ani.OnChange = [](TGraphic&) {
        throw std::runtime_error("handler failed");
    };
    ani.SetAnimated(true);
    // The tick comes from a real timer, so events are pumped until the UI host records the
    // handler's exception or five seconds pass.
    const QDeadlineTimer deadline(5000);
    while (host.log.isEmpty() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_EQ(host.log, QStringList{"exception: handler failed"});
    EXPECT_EQ(ani.Index(), 1) << "the tick took its step";
    EXPECT_FALSE(ani.Animated()) << "the failing handler is not run again at every tick";
}

TEST(AniAnimationTest, AChangeHandlerMayFreeThePictureOnATimerTick) {
    RecordingUiHost host;
    const ScopedUiHost installed(host);
    // Held through a unique_ptr so that the handler can destroy the picture from inside its own
    // change notification.
    auto ani = std::make_unique<TWkAni>();
    Load(*ani, Fixture("sequenced.ani"));
    bool freed = false;
    // The handler is freed with the picture: it touches nothing of its own afterwards.
    ani->OnChange = [&freed, &ani](TGraphic&) {
        freed = true;
        ani.reset();
    };
    ani->SetAnimated(true);
    const QDeadlineTimer deadline(5000);
    while (!freed && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_TRUE(freed);
    // One more pass of the event loop gives any later tick or error report a chance to appear;
    // none may reach the host once the picture is gone.
    QCoreApplication::processEvents();
    EXPECT_TRUE(host.log.isEmpty());
}

TEST(AniAnimationTest, IndexOutsideTheStepsIsIgnored) {
    TWkAni ani;
    Load(ani, Fixture("plain.ani"));
    // A valid index is set first, so the ignored ones can be seen to leave it unchanged; 3 is one
    // past the three steps.
    ani.SetIndex(2);
    for (int bad : {3, -1, 99})
        ani.SetIndex(bad);
    EXPECT_EQ(ani.Index(), 2);
}

TEST(AniDrawTest, TheCurrentIconIsDrawnAtItsSizeAtTheTopLeft) {
    TWkAni ani;
    Load(ani, Fixture("sequenced.ani"));
    const struct {
        int index;
        QColor inside;
        QPoint outside;
    } cases[] = {{0, Qt::blue, {5 + 32, 5}}, {1, Qt::red, {5 + 16, 5}}};
    // The rectangle is only 10 x 10, but the icon is drawn at full size from its top-left corner.
    // Step 0's blue 32-pixel icon ends before x 37, and step 1's red 16-pixel icon ends before x
    // 21. The pixel just above and left of the corner stays white.
    for (const auto& c : cases) {
        ani.SetIndex(c.index);
        QImage target(60, 60, QImage::Format_RGB32);
        target.fill(Qt::white);
        {
            TCanvas canvas(&target);
            ani.Draw(canvas, TRect{5, 5, 10, 10});
        }
        EXPECT_EQ(target.pixelColor(5, 5), c.inside) << c.index;
        EXPECT_EQ(target.pixelColor(4, 4), QColor(Qt::white)) << c.index;
        EXPECT_EQ(target.pixelColor(c.outside), QColor(Qt::white)) << c.index;
    }
}

TEST(AniWriteTest, SavedFilesReadBackTheSame) {
    // Includes the file whose sequence has an empty step, which must come back as an empty step
    // after saving.
    for (const char* name : {"plain.ani", "sequenced.ani", "seq_out_of_range.ani"}) {
        TWkAni ani;
        Load(ani, Fixture(name));
        TWkAni copy;
        Load(copy, ani.SaveToBytes());
        EXPECT_EQ(copy.FrameCount(), ani.FrameCount()) << name;
        EXPECT_EQ(copy.IconCount(), ani.IconCount()) << name;
        EXPECT_EQ(copy.Rates(), ani.Rates()) << name;
        EXPECT_EQ(copy.Sequence(), ani.Sequence()) << name;
        EXPECT_EQ(copy.Title(), ani.Title()) << name;
        EXPECT_EQ(copy.Author(), ani.Author()) << name;
        EXPECT_EQ(copy.Header().dwJIFRate, ani.Header().dwJIFRate) << name;
        for (int i = 0; i < ani.FrameCount(); ++i) {
            const TWkAniStep a = ani.Step(i), b = copy.Step(i);
            // ASSERT rather than EXPECT, because the image comparison below dereferences both
            // icons.
            ASSERT_EQ(a.Icon == nullptr, b.Icon == nullptr) << name << i;
            if (a.Icon) {
                EXPECT_EQ(a.Icon->Image(), b.Icon->Image()) << name << i;
            }
        }
    }
}

TEST(AniWriteTest, ChunkLayout) {
    TWkAni ani;
    Load(ani, Fixture("plain.ani"));
    // A two-character title keeps the INFO list small and fixed, so the offsets below can be
    // counted.
    ani.SetTitle(QStringLiteral("ab"));
    const QByteArray bytes = ani.SaveToBytes();
    EXPECT_EQ(bytes.left(4), "RIFF");
    // The RIFF size counts everything after its own 8-byte header.
    EXPECT_EQ(qFromLittleEndian<quint32>(bytes.constData() + 4),
              static_cast<quint32>(bytes.size() - 8));
    EXPECT_EQ(bytes.mid(8, 4), "ACON");
    // LIST size, INFO, then INAM of "ab\0" and its pad byte; no IART for an empty author.
    EXPECT_EQ(bytes.mid(12, 4), "LIST");
    EXPECT_EQ(bytes.mid(20, 16), "INFOINAM" + U32s({3}) + QByteArray("ab\0\0", 4));
    // LIST size 16 is 'INFO' (4), 'INAM' (4), its size field (4), and 'ab\0' padded to 4.
    EXPECT_EQ(qFromLittleEndian<quint32>(bytes.constData() + 16), 16u);
    // The anih chunk starts right after the list, at 12 + 8 + 16 = 36, and holds a 36-byte header.
    EXPECT_EQ(bytes.mid(36, 8), "anih" + U32s({36}));
    // The plain file is written without rate or seq chunks.
    EXPECT_EQ(bytes.indexOf("rate"), -1);
    EXPECT_EQ(bytes.indexOf("seq "), -1);
}

TEST(AniWriteTest, NothingToSaveAndNoClipboard) {
    TWkAni ani;
    try {
        // An empty picture cannot be saved; the test checks the message as well as the exception
        // type.
        ani.SaveToBytes();
        ADD_FAILURE();
    } catch (const EInvalidGraphicOperation& error) {
        EXPECT_EQ(error.Message(), "Invalid image");
    }
    QMimeData data;
    EXPECT_THROW(ani.SaveToClipboardFormat(data), EInvalidGraphicOperation);
    EXPECT_THROW(ani.LoadFromClipboardFormat(data, "x"), EInvalidGraphicOperation);
    EXPECT_THROW(ani.SetWidth(3), EInvalidGraphicOperation);
    // An empty picture reports itself as transparent.
    EXPECT_TRUE(ani.Transparent());
}

TEST(AniAssignTest, CopiesEverythingAndNilClears) {
    TWkAni source;
    Load(source, Fixture("sequenced.ani"));
    source.SetIndex(2);
    source.SetAnimated(true);
    TWkAni copy;
    // Assign copies the index, the animation state and the info text as well as the steps.
    copy.Assign(&source);
    EXPECT_EQ(copy.FrameCount(), 4);
    EXPECT_EQ(copy.IconCount(), 3);
    EXPECT_EQ(copy.Index(), 2);
    EXPECT_TRUE(copy.Animated());
    EXPECT_EQ(copy.Title(), "Lamp");
    EXPECT_EQ(copy.Sequence(), source.Sequence());
    // Icons are deep-copied: they are different objects with equal images.
    EXPECT_NE(copy.Step(0).Icon, source.Step(0).Icon);
    EXPECT_EQ(copy.Step(0).Icon->Image(), source.Step(0).Icon->Image());
    // Assigning nullptr clears the picture.
    copy.Assign(nullptr);
    EXPECT_TRUE(copy.Empty());
    EXPECT_EQ(copy.IconCount(), 0);

    TIcon icon;
    // AssignTo hands over the current step's icon, step 2 here. From an empty picture it clears
    // the target.
    source.AssignTo(icon);
    EXPECT_EQ(icon.Image(), source.Step(2).Icon->Image());
    TWkAni empty;
    empty.AssignTo(icon);
    EXPECT_TRUE(icon.Empty());
}

} // namespace
