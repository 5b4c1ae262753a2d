/*
 * Exercises TWkImage, which shows a picture per state (default, entered, down, two clicked states,
 * disabled). It moves between states on enter, leave, presses, releases, clicks and enabling. The
 * ImageTest fixture gives each state picture a flat colour, so one pixel of the displayed graphic
 * tells which picture is shown. It also counts state changes and clicks through the image's
 * callbacks. Derived images check that MouseDown, MouseUp and Click are overridable steps taken in
 * a fixed order, that a throwing step is reported through the UI host, and that a click handler
 * may delete the image.
 */
#include "components/image/image.h"
#include "platform/ui/icon.h"
#include "platform/ui/metafile.h"
#include "tests/support/recording_ui_host.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// A single flat colour per picture makes one pixel enough to tell the pictures apart.
std::unique_ptr<TBitmap> Filled(QColor color) {
    auto bitmap = std::make_unique<TBitmap>(8, 8);
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(color);
    bitmap->SetImage(image);
    return bitmap;
}

class ImageTest : public testing::Test {
protected:
    // Only the default picture is set here; each test adds the state pictures it needs.
    void SetUp() override {
        image.resize(8, 8);
        image.Picture().SetGraphic(plain.get());
        image.OnStateChanged = TNotifyEvent::FromCallable([this](QObject*) { ++stateChanges; });
        image.OnClick = TNotifyEvent::FromCallable([this](QObject*) { ++clicks; });
    }

    // Only a plain press reports its button as held; releases and double-click presses report
    // none.
    void Mouse(QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
        QMouseEvent event(type, at, image.mapToGlobal(at), button,
                          type == QEvent::MouseButtonPress ? button : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&image, &event);
    }
    void Click(QPoint at = {3, 3}) {
        Mouse(QEvent::MouseButtonPress, at);
        Mouse(QEvent::MouseButtonRelease, at);
    }
    void Enter() {
        QEnterEvent event(QPointF(3, 3), QPointF(3, 3), QPointF(3, 3));
        QCoreApplication::sendEvent(&image, &event);
    }
    void Leave() {
        QEvent event(QEvent::Leave);
        QCoreApplication::sendEvent(&image, &event);
    }
    // Assumes the displayed graphic is one of the fixture's bitmaps and reads its corner pixel.
    QRgb Shown() const {
        return static_cast<const TBitmap*>(image.Displayed().Graphic())->Image().pixel(0, 0);
    }

    std::unique_ptr<TBitmap> plain = Filled(Qt::gray);
    std::unique_ptr<TBitmap> entered = Filled(Qt::yellow);
    std::unique_ptr<TBitmap> down = Filled(Qt::blue);
    std::unique_ptr<TBitmap> clicked1 = Filled(Qt::red);
    std::unique_ptr<TBitmap> clicked2 = Filled(Qt::green);
    // Declared after the bitmaps, so it is destroyed before them while the graphics it was given
    // still exist.
    TWkImage image;
    int stateChanges = 0;
    int clicks = 0;
};

// The picture receives the raw pointer, while the fixture's unique_ptr keeps ownership.
void Set(TPicture& picture, const std::unique_ptr<TBitmap>& bitmap) {
    picture.SetGraphic(bitmap.get());
}

TEST_F(ImageTest, WithoutStatePicturesNothingButEnablingChangesTheState) {
    Enter();
    Click();
    Click();
    Leave();
    // With no state pictures, entering and clicking leave the state at default and fire no state
    // change, though both clicks are still reported.
    EXPECT_EQ(image.State(), stDefault);
    EXPECT_EQ(Shown(), QColor(Qt::gray).rgb());
    EXPECT_EQ(stateChanges, 0);
    EXPECT_EQ(clicks, 2);
    // Disabling and re-enabling each change the state even without a disabled picture, two changes
    // in all.
    image.SetEnabled(false);
    image.SetEnabled(true);
    EXPECT_EQ(stateChanges, 2);
}

TEST_F(ImageTest, ClicksCycleThroughTheClickedStates) {
    Set(image.Pictures().PicEnter(), entered);
    Set(image.Pictures().PicDown(), down);
    Set(image.Pictures().PicClicked1(), clicked1);
    Set(image.Pictures().PicClicked2(), clicked2);
    Enter();
    EXPECT_EQ(image.State(), stEntered);
    Mouse(QEvent::MouseButtonPress, {3, 3});
    EXPECT_EQ(image.State(), stDown);
    EXPECT_EQ(Shown(), QColor(Qt::blue).rgb());
    Mouse(QEvent::MouseButtonRelease, {3, 3});
    EXPECT_EQ(image.State(), stClicked1);
    Click();
    EXPECT_EQ(image.State(), stClicked2);
    EXPECT_EQ(Shown(), QColor(Qt::green).rgb());
    // With the pointer still inside, a click from the second clicked state returns to entered;
    // leaving then restores the default picture.
    Click();
    EXPECT_EQ(image.State(), stEntered);
    Leave();
    EXPECT_EQ(image.State(), stDefault);
    EXPECT_EQ(Shown(), QColor(Qt::gray).rgb());
}

TEST_F(ImageTest, AMissingSecondClickPictureFallsBackToDefault) {
    Set(image.Pictures().PicClicked1(), clicked1);
    // With no second clicked picture, a click from the first clicked state goes to default, and
    // the next click starts the cycle again.
    Click();
    EXPECT_EQ(image.State(), stClicked1);
    Click();
    EXPECT_EQ(image.State(), stDefault);
    Click();
    EXPECT_EQ(image.State(), stClicked1);
}

TEST_F(ImageTest, AMouseUpOnTheEdgeCountsAsOutside) {
    Set(image.Pictures().PicEnter(), entered);
    Set(image.Pictures().PicDown(), down);
    Mouse(QEvent::MouseButtonPress, {3, 3});
    // On this 8 x 8 image, x = 0 counts as outside, so the release ends in default. (4, 4) is
    // inside, and with no clicked picture the state returns to entered.
    Mouse(QEvent::MouseButtonRelease, {0, 3});
    EXPECT_EQ(image.State(), stDefault);
    Mouse(QEvent::MouseButtonPress, {3, 3});
    Mouse(QEvent::MouseButtonRelease, {4, 4});
    EXPECT_EQ(image.State(), stEntered);
}

TEST_F(ImageTest, TheThreeButtonsPressAndReleaseButOnlyTheLeftOneClicks) {
    Set(image.Pictures().PicEnter(), entered);
    Set(image.Pictures().PicDown(), down);
    Set(image.Pictures().PicClicked1(), clicked1);
    const struct {
        Qt::MouseButton button;
        QPoint releasedAt;
        TPicState afterPress;
        TPicState afterRelease;
        int clicks;
    } cases[] = {
        {Qt::LeftButton, {3, 3}, stDown, stClicked1, 1},
        {Qt::RightButton, {3, 3}, stDown, stEntered, 0},
        {Qt::MiddleButton, {3, 3}, stDown, stEntered, 0},
        {Qt::BackButton, {3, 3}, stDefault, stDefault, 0},
        {Qt::RightButton, {8, 3}, stDown, stDefault, 0},
        {Qt::MiddleButton, {3, 0}, stDown, stDefault, 0},
    };
    // Right and middle press and release like the left button but never click. A release outside,
    // at x = 8 or on the edge y = 0, ends in default. The back button changes nothing.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "button " << c.button << " released at "
                                        << c.releasedAt.x() << "," << c.releasedAt.y());
        // Each case starts from default with the click count reset.
        image.SetState(stDefault);
        clicks = 0;
        Mouse(QEvent::MouseButtonPress, {3, 3}, c.button);
        EXPECT_EQ(image.State(), c.afterPress);
        Mouse(QEvent::MouseButtonRelease, c.releasedAt, c.button);
        EXPECT_EQ(image.State(), c.afterRelease);
        EXPECT_EQ(clicks, c.clicks);
        // A left click leaves the first clicked state counted; the next case starts afresh.
        if (c.clicks > 0)
            Click();
    }
}

TEST_F(ImageTest, TheSecondPressOfADoubleClickIsNoClick) {
    Set(image.Pictures().PicDown(), down);
    Set(image.Pictures().PicClicked1(), clicked1);
    Set(image.Pictures().PicClicked2(), clicked2);
    Mouse(QEvent::MouseButtonPress, {3, 3});
    Mouse(QEvent::MouseButtonRelease, {3, 3});
    // The double-click press shows down again. Its release is expected to count no click and leave
    // the first clicked state rather than advance to the second.
    Mouse(QEvent::MouseButtonDblClick, {3, 3});
    EXPECT_EQ(image.State(), stDown);
    Mouse(QEvent::MouseButtonRelease, {3, 3});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(image.State(), stClicked1);
}

// Click, MouseDown and MouseUp are steps a derived image can take over.
class TStepImage : public TWkImage {
public:
    QStringList steps;

protected:
    void Click() override {
        steps << "click";
        TWkImage::Click();
    }
    // Records the button number, the position and whether this is the double-click press, then
    // runs the base step.
    void MouseDown(TMouseButton button, TMouseShiftState shift, int x, int y) override {
        steps << QStringLiteral("down %1 %2,%3%4")
                     .arg(button)
                     .arg(x)
                     .arg(y)
                     .arg(shift.Double ? " double" : "");
        TWkImage::MouseDown(button, shift, x, y);
    }
    void MouseUp(TMouseButton button, TMouseShiftState shift, int x, int y) override {
        steps << QStringLiteral("up %1 %2,%3").arg(button).arg(x).arg(y);
        TWkImage::MouseUp(button, shift, x, y);
    }
};

TEST(ImageSteps, EveryPressAndReleaseGoesThroughTheOverridableSteps) {
    TStepImage image;
    image.resize(8, 8);
    // Qt delivers a double click as press, release, double-click press, release.
    QTest::mouseClick(&image, Qt::LeftButton, Qt::NoModifier, {4, 5});
    QTest::mouseDClick(&image, Qt::LeftButton, Qt::NoModifier, {4, 5});
    QTest::mouseRelease(&image, Qt::LeftButton, Qt::NoModifier, {4, 5});
    QTest::mouseClick(&image, Qt::RightButton, Qt::NoModifier, {1, 1});
    // Left is button 0 and right is button 1. The click step runs between the press and the
    // release, and the double-click press gets no click of its own.
    EXPECT_EQ(image.steps.join(" | ").toStdString(),
              "down 0 4,5 | click | up 0 4,5 | down 0 4,5 double | up 0 4,5 | down 1 1,1 | "
              "up 1 1,1");
}

TEST_F(ImageTest, DisablingShowsTheDisabledPicture) {
    QWidget parent;
    // The parent allows the third way: disabling it disables the image.
    image.setParent(&parent);
    Set(image.Pictures().PicDisabled(), down);
    const struct {
        const char* name;
        std::function<void(bool)> enable;
    } ways[] = {
        {"SetEnabled",
         [this](bool on) {
             image.SetEnabled(on);
         }},
        {"setEnabled",
         [this](bool on) {
             image.setEnabled(on);
         }},
        {"the parent",
         [&parent](bool on) {
             parent.setEnabled(on);
         }},
    };
    // Each way must go to disabled and back, which is two state changes, showing the disabled
    // picture and then the default.
    for (const auto& way : ways) {
        stateChanges = 0;
        way.enable(false);
        EXPECT_EQ(image.State(), stDisabled) << way.name;
        EXPECT_EQ(Shown(), QColor(Qt::blue).rgb()) << way.name;
        way.enable(true);
        EXPECT_EQ(image.State(), stDefault) << way.name;
        EXPECT_EQ(Shown(), QColor(Qt::gray).rgb()) << way.name;
        EXPECT_EQ(stateChanges, 2) << way.name;
    }
    // A QWidget deletes its children when it is destroyed, and the image is a fixture member, so
    // it is detached before the local parent goes out of scope.
    image.setParent(nullptr);
}

TEST_F(ImageTest, TransparentPixelsOfAPlainBitmapAreNoHit) {
    const auto spotted = Filled(Qt::white);
    // White is the transparent colour, and only pixel (2, 2) is red.
    spotted->SetPixel(2, 2, clRed);
    spotted->SetTransparentColor(clWhite);
    image.Picture().SetGraphic(spotted.get());
    // Before SetTransparent, a pixel in the transparent colour still counts as a hit.
    EXPECT_TRUE(image.HitTestAt(1, 1));
    image.SetTransparent(true);
    EXPECT_FALSE(image.HitTestAt(1, 1));
    EXPECT_TRUE(image.HitTestAt(2, 2));
    // (9, 9) lies outside the 8 x 8 image, so it is no hit.
    EXPECT_FALSE(image.HitTestAt(9, 9));
}

TEST_F(ImageTest, TransparentReachesEveryPictureButIconsAndMetafiles) {
    struct Case {
        const char* name;
        std::unique_ptr<TGraphic> graphic;
        bool follows;
    };
    Case cases[] = {{"bitmap", Filled(Qt::gray), true},
                    {"icon", std::make_unique<TIcon>(), false},
                    {"metafile", std::make_unique<TMetafile>(), false}};
    for (const bool transparent : {true, false}) {
        image.SetTransparent(transparent);
        for (Case& c : cases) {
            // The graphic's own flag is read before the picture takes it, so icons and metafiles
            // can be shown to keep that flag.
            const bool own = c.graphic->Transparent();
            image.Picture().SetGraphic(c.graphic.get());
            EXPECT_EQ(image.Picture().Graphic()->Transparent(), c.follows ? transparent : own)
                << c.name << " with the image transparent: " << transparent;
        }
    }
}

class TFailingImage : public TWkImage {
protected:
    void MouseDown(TMouseButton, TMouseShiftState, int, int) override {
        throw std::runtime_error("press failed");
    }
};

TEST(ImageSteps, AStepThatThrowsIsReportedAndTheImageGoesOn) {
    RecordingUiHost host;
    ScopedUiHost guard(host);
    TFailingImage image;
    image.resize(8, 8);
    int clicks = 0;
    image.OnClick = TNotifyEvent::FromCallable([&](QObject*) { ++clicks; });
    // MouseDown throws on the press; the host logs it once, and the click is still reported.
    QTest::mouseClick(&image, Qt::LeftButton, Qt::NoModifier, {3, 3});
    EXPECT_EQ(host.log, QStringList{"exception: press failed"});
    EXPECT_EQ(clicks, 1);
}

TEST(ImageSteps, AClickHandlerThatFreesTheImageEndsTheClick) {
    auto* image = new TWkImage;
    image->resize(8, 8);
    const auto pressed = Filled(Qt::blue);
    image->Pictures().PicDown().SetGraphic(pressed.get());
    const QPointer<TWkImage> watched(image);
    // Nothing of the handler is read after the delete: it belongs to the image.
    image->OnClick = TNotifyEvent::FromCallable([](QObject* sender) { delete sender; });
    // As the step order above shows, Click runs before MouseUp, so the handler deletes the image
    // while the click is still being handled; QPointer turns null once the image is gone.
    QTest::mouseClick(image, Qt::LeftButton, Qt::NoModifier, {3, 3});
    EXPECT_TRUE(watched.isNull());
}

} // namespace
