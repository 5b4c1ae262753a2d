/*
 * Tests the list that matches bytes at a stream offset to a graphic class, the table of screen
 * cursors, the start-up and shut-down counter that builds and clears both, and the copying of what
 * a parent and its earlier siblings paint under a control. TMarkerGraphic keeps the bytes it
 * loads, so a test can tell which class a stream was matched to and where reading began.
 * Signatures and cursors are global, so what one test registers or overwrites stays for the tests
 * after it.
 */
#include "components/base/exception.h"
#include "components/draw/graphic_signatures.h"
#include "components/draw/parent_background.h"
#include "components/draw/screen_cursors.h"
#include "components/draw/utils_unit.h"
#include "platform/ui/bitmap.h"
#include "platform/ui/screen_cursors.h"

#include <QBuffer>
#include <QImage>
#include <QPalette>
#include <QPointer>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Graphic class that records in loaded everything read from the stream handed to it; ClassType
// returns its own class so the hook test can compare it with what the hook chose.
class TMarkerGraphic : public TBitmap {
public:
    static constexpr const char* ClassName = "TMarkerGraphic";
    TGraphicClass ClassType() const override { return GraphicClassOf<TMarkerGraphic>(); }
    void LoadFromStream(QIODevice& stream) override { loaded = stream.readAll(); }
    QByteArray loaded;
};

} // namespace

// Signatures added at run time are tried after the built-in ones, so registering "BM" for the
// marker class does not take bitmaps away from TBitmap.
TEST(GraphicSignatureList, AddedSignaturesComeAfterTheBuiltIns) {
    const std::uint8_t bytes[] = {'W', 'k', 'M', 'K'};
    // Registered at offset 2, so the signature must start at the stream's third byte.
    AddGraphicSignatureBytes(bytes, 2, GraphicClassOf<TMarkerGraphic>());
    AddGraphicSignature("BM", 0, GraphicClassOf<TMarkerGraphic>());

    // The two leading bytes fill offsets 0 and 1, putting "WkMK" at offset 2 as registered.
    QByteArray marker("xxWkMK rest");
    QBuffer stream(&marker);
    stream.open(QIODevice::ReadOnly);
    auto graphic = LoadGraphicFromStream(stream);
    ASSERT_NE(dynamic_cast<TMarkerGraphic*>(graphic.get()), nullptr);
    // loaded equals the whole buffer, the leading "xx" included, so the stream is back at position
    // 0 when the chosen class reads it.
    EXPECT_EQ(static_cast<TMarkerGraphic&>(*graphic).loaded, marker);

    QByteArray bmp("BM");
    QBuffer bmpStream(&bmp);
    bmpStream.open(QIODevice::ReadOnly);
    // Both the built-in "BM" and the marker's "BM" at offset 0 match; the built-in is found first.
    EXPECT_EQ(FindGraphicClass(bmpStream), GraphicClassOf<TBitmap>());
}

// An empty signature, a null class and a negative offset each raise EWkException with the same
// message.
TEST(GraphicSignatureList, BadEntriesRaise) {
    const struct {
        const char* name;
        QByteArray signature;
        qint64 offset;
        TGraphicClass graphicClass;
    } cases[] = {
        {"empty signature", QByteArray(), 0, GraphicClassOf<TBitmap>()},
        {"no class", "AB", 0, nullptr},
        {"negative offset", "AB", -1, GraphicClassOf<TBitmap>()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            AddGraphicSignature(c.signature, c.offset, c.graphicClass);
            FAIL() << "no error";
        } catch (const EWkException& e) {
            EXPECT_EQ(e.Message(), "Bad Graphic Signature");
        }
    }
}

// Without a hook an unmatched stream yields null and keeps its position; with one, the hook gets
// the class found (null here) and the stream, and the class it returns is the one made.
TEST(GraphicSignatureList, HookReplacesTheClassOfMemoryStreamsOnly) {
    QByteArray unknown("nothing known here");
    QBuffer stream(&unknown);
    stream.open(QIODevice::ReadOnly);
    EXPECT_EQ(LoadGraphicFromStream(stream), nullptr);
    // Position 0 is kept, so the second call reads the same bytes from their start.
    EXPECT_EQ(stream.pos(), 0);
    auto graphic = LoadGraphicFromStream(stream, [](TGraphicClass found, QIODevice&) {
        EXPECT_EQ(found, nullptr);
        return GraphicClassOf<TMarkerGraphic>();
    });
    ASSERT_NE(graphic, nullptr);
    EXPECT_EQ(graphic->ClassType(), GraphicClassOf<TMarkerGraphic>());
}

// After InstallScreenCursors the drag slots hold Qt's drag shapes, and id 372 reads back as the
// arrow.
TEST(ScreenCursors, DragSlotsHoldQtDragShapes) {
    InstallScreenCursors();
    EXPECT_EQ(ScreenCursor(crWkMultiDrag1).shape(), Qt::DragCopyCursor);
    EXPECT_EQ(ScreenCursor(crWkDrag).shape(), Qt::DragMoveCursor);
    EXPECT_EQ(ScreenCursor(crWkMultiDrag2).shape(), Qt::DragCopyCursor);
    EXPECT_EQ(ScreenCursor(crWkMultiDrag3).shape(), Qt::DragCopyCursor);
    EXPECT_EQ(ScreenCursor(372).shape(), Qt::ArrowCursor);
}

TEST(UtilsUnit, OnlyTheFirstStartUpAndTheLastShutDownWork) {
    const QByteArray marker("xxWkMK");
    const auto markerClass = [&marker] {
        QByteArray bytes = marker;
        QBuffer stream(&bytes);
        stream.open(QIODevice::ReadOnly);
        return FindGraphicClass(stream);
    };
    // Reports whether the drag slot still holds the installed shape, then puts the arrow there, so
    // the next call shows whether anything installed the cursors again in between.
    const auto tryDragSlot = [] {
        const bool installed = ScreenCursor(crWkDrag).shape() == Qt::DragMoveCursor;
        SetScreenCursor(crWkDrag, QCursor(Qt::ArrowCursor));
        return installed;
    };
    // Clears whatever an earlier test left in the drag slot before counting starts.
    tryDragSlot();
    WkUtilsInitialization();
    EXPECT_TRUE(tryDragSlot());
    WkUtilsInitialization();
    EXPECT_FALSE(tryDragSlot()) << "installed again by a second start-up";
    // The counter reads -2 after two start-ups and moves back toward 0 with each shut-down.
    EXPECT_EQ(WkUtilsCounter(), -2);

    // Registered while both start-ups are open, to see when added signatures are dropped.
    AddGraphicSignature("WkMK", 2, GraphicClassOf<TMarkerGraphic>());
    WkUtilsFinalization();
    EXPECT_EQ(WkUtilsCounter(), -1);
    EXPECT_EQ(markerClass(), GraphicClassOf<TMarkerGraphic>()) << "one start-up is still open";
    WkUtilsFinalization();
    EXPECT_EQ(WkUtilsCounter(), 0);
    // The last shut-down drops added signatures, while the built-in "BM" is still found below.
    EXPECT_EQ(markerClass(), nullptr);
    QByteArray bmp("BMxx");
    QBuffer bmpStream(&bmp);
    bmpStream.open(QIODevice::ReadOnly);
    EXPECT_EQ(FindGraphicClass(bmpStream), GraphicClassOf<TBitmap>()) << "built-ins made again";
}

// CopyParentBackground paints, in the control's own coordinates, the parent and the siblings
// created before the control; the control itself and later siblings are left out.
TEST(ParentBackground, CopiesParentAndEarlierSiblingsOnly) {
    QWidget parent;
    parent.resize(40, 20);
    parent.setAutoFillBackground(true);
    QPalette palette;
    palette.setColor(QPalette::Window, Qt::yellow);
    parent.setPalette(palette);
    auto makeChild = [&](QColor color, QRect geometry) {
        auto* child = new QWidget(&parent);
        child->setGeometry(geometry);
        child->setAutoFillBackground(true);
        QPalette p;
        p.setColor(QPalette::Window, color);
        child->setPalette(p);
        return child;
    };
    makeChild(Qt::blue, QRect(0, 0, 15, 20));   // overlaps the control's left part
    makeChild(Qt::green, QRect(30, 0, 10, 20)); // beside it
    QWidget* control = makeChild(Qt::red, QRect(10, 0, 20, 20));
    makeChild(Qt::black, QRect(10, 0, 20, 20)); // after it: not painted
    parent.show();

    QImage target(20, 20, QImage::Format_RGB32);
    target.fill(Qt::white);
    {
        TCanvas canvas(&target);
        CopyParentBackground(control, canvas);
    }
    // Control x 2 is parent x 12, inside the blue sibling at 0..14.
    EXPECT_EQ(target.pixel(2, 5), QColor(Qt::blue).rgb());
    // Control x 10 is parent x 20, past the blue sibling and before the green one at 30, so the
    // parent's yellow shows; the black sibling over it was created after the control.
    EXPECT_EQ(target.pixel(10, 5), QColor(Qt::yellow).rgb());
    EXPECT_EQ(target.pixel(19, 5), QColor(Qt::yellow).rgb());
    EXPECT_FALSE(IsPaintingCopy(&parent));
}

namespace {

// A sibling whose paint handler destroys another widget.
class DestroyingSibling : public QWidget {
public:
    using QWidget::QWidget;
    // QPointer turns null once the victim is deleted, so a later paint deletes nothing.
    QPointer<QWidget> victim;

protected:
    void paintEvent(QPaintEvent*) override { delete victim.data(); }
};

} // namespace

// Siblings are painted in creation order: first deletes doomed before its turn, second deletes the
// control itself, and the copy stops there with the copying flags cleared.
TEST(ParentBackground, EndsWhenAPaintHandlerDestroysTheControlOrASibling) {
    QWidget parent;
    parent.resize(20, 20);
    auto* first = new DestroyingSibling(&parent);
    first->setGeometry(0, 0, 20, 20);
    auto* second = new DestroyingSibling(&parent);
    second->setGeometry(0, 0, 20, 20);
    auto* doomed = new QWidget(&parent);
    doomed->setGeometry(0, 0, 20, 20);
    auto* control = new QWidget(&parent);
    control->setGeometry(0, 0, 20, 20);
    auto* later = new QWidget(&parent); // after the control: never painted
    later->setGeometry(0, 0, 20, 20);
    later->setAutoFillBackground(true);
    QPalette black;
    black.setColor(QPalette::Window, Qt::black);
    later->setPalette(black);
    first->victim = doomed;
    second->victim = control;
    const QPointer<QWidget> watchedControl(control);
    parent.show();

    QImage target(20, 20, QImage::Format_RGB32);
    target.fill(Qt::white);
    {
        TCanvas canvas(&target);
        CopyParentBackground(control, canvas);
    }
    ASSERT_TRUE(watchedControl.isNull()) << "the second sibling's handler destroyed the control";
    EXPECT_NE(target.pixel(5, 5), QColor(Qt::black).rgb()) << "nothing after the control shows";
    EXPECT_FALSE(IsPaintingCopy(&parent));
    EXPECT_FALSE(IsPaintingCopy(first));
}
