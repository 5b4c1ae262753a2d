/*
 * Shows one of six pictures by interaction state. FDisplayed holds a copy of the picture on
 * screen, and any change to it repaints. SetState copies a state's picture into FDisplayed only
 * when that picture has a graphic with an area, so a missing state picture leaves the previous one
 * showing. A left press and release inside the control runs Click first and MouseUp second. Click
 * raises FClickCount, and RestoreClickState turns that count into the clicked-once, clicked-twice
 * or default state. A change to the default picture goes through pictureChanged, which puts it on
 * screen whatever FState is.
 */
#include "components/image/image.h"

#include "platform/ui/graphic_signature.h"
#include "platform/ui/metafile.h"

#include <QMouseEvent>
#include <QPointer>
#include <utility>

namespace {

// A picture counts only when it holds a graphic with an area.
bool Present(const TPicture* picture) {
    // A picture whose graphic measures 0 x 0 fails this test, so SetState keeps the old state for
    // it.
    return picture != nullptr && picture->Graphic() != nullptr && picture->Width() > 0 &&
           picture->Height() > 0;
}

} // namespace

// Only a graphic is needed here, not an area, so an empty state picture still switches the control
// to state behaviour.
bool TWkPictures::Any() const {
    for (const TPicture* picture :
         {&FPicClicked1, &FPicClicked2, &FPicDown, &FPicEnter, &FPicDisabled})
        if (picture->Graphic() != nullptr)
            return true;
    return false;
}

void TWkPictures::assign(TPicture& target, const TPicture* value) {
    target.Assign(value);
    // Fires after the copy, so a handler that reapplies the state already sees the new picture.
    FireNotifyEvent(FOnChanged, nullptr);
}

TWkImage::TWkImage(QWidget* parent) : TWkExImage(parent) {
    // Reapplying FState copies the changed state picture into FDisplayed when it belongs to the
    // current state.
    FPictures.FOnChanged = TNotifyEvent::FromCallable([this](QObject*) {
        if (FPictures.Any())
            SetState(FState);
    });
    FPicture.OnChange = [this](TPicture&) {
        pictureChanged();
    };
    FDisplayed.OnChange = [this](TPicture&) {
        update();
    };
}

TWkImage::~TWkImage() {
    // Clears the handlers that capture this before the pictures are destroyed.
    FDisplayed.OnChange = nullptr;
    FPicture.OnChange = nullptr;
}

TPicture* TWkImage::pictureOf(TPicState state) {
    switch (state) {
    case stDefault:
        return &FPicture;
    case stEntered:
        return &FPictures.PicEnter();
    case stClicked1:
        return &FPictures.PicClicked1();
    case stClicked2:
        return &FPictures.PicClicked2();
    case stDown:
        return &FPictures.PicDown();
    case stDisabled:
        return &FPictures.PicDisabled();
    }
    // Reached only for a value outside the enum; SetState then changes nothing.
    return nullptr;
}

// For example, SetState(stEntered) with an empty PicEnter leaves FState and FDisplayed as they
// were.
void TWkImage::SetState(TPicState value) {
    TPicture* picture = pictureOf(value);
    if (Present(picture)) {
        FDisplayed.Assign(picture);
        updateOpaque();
        FState = value;
    }
    FireNotifyEvent(OnStateChanged, this);
}

void TWkImage::RestoreClickState() {
    // A count of 1 gives stClicked1 and 2 gives stClicked2; any other count, such as a third
    // click, goes back to 0 and stDefault.
    TPicState target = stDefault;
    switch (FClickCount) {
    case 1:
        target = stClicked1;
        break;
    case 2:
        target = stClicked2;
        break;
    default:
        FClickCount = 0;
        break;
    }
    SetState(target);
    // The clicked picture was missing, so the count starts over from the default picture.
    if (FState != target) {
        FClickCount = 0;
        SetState(stDefault);
    }
}

void TWkImage::Click() {
    // The handler may free the image.
    const QPointer<TWkImage> alive(this);
    // OnClick fires before the count moves, and before any state picture changes.
    FireNotifyEvent(OnClick, this);
    if (!alive.isNull() && FPictures.Any()) {
        ++FClickCount;
        RestoreClickState();
    }
}

void TWkImage::SetEnabled(bool value) {
    setEnabled(value);
}

// Every way of enabling or disabling the image ends here, Qt's own setEnabled included.
bool TWkImage::NotifyEnabledChanged(QEvent* event) {
    // Enabling always returns to stDefault, which drops a clicked state.
    SetState(isEnabled() ? stDefault : stDisabled);
    return TWkExImage::NotifyEnabledChanged(event);
}

void TWkImage::SetTransparent(bool value) {
    FTransparent = value;
    pictureChanged();
}

// FDisplayed is reset to the default picture whatever FState is.
void TWkImage::pictureChanged() {
    TGraphic* graphic = FPicture.Graphic();
    // Icons and metafiles keep their own transparency.
    if (graphic != nullptr && dynamic_cast<TIcon*>(graphic) == nullptr &&
        dynamic_cast<TMetafile*>(graphic) == nullptr)
        graphic->SetTransparent(FTransparent);
    FDisplayed.Assign(&FPicture);
    updateOpaque();
    // A change made while painting schedules no second paint.
    if (!FDrawing)
        update();
}

// Qt skips the background under an opaque control, so the flag follows the picture actually
// drawn: a copy can keep transparent pixels that the default picture's setting would not show.
void TWkImage::updateOpaque() {
    const TGraphic* graphic = FDisplayed.Graphic();
    // The widget counts as covered only by an untransparent graphic at least as large as the
    // widget.
    const bool covers = graphic != nullptr && graphic->Width() >= width() &&
                        graphic->Height() >= height() && !graphic->Transparent();
    setAttribute(Qt::WA_OpaquePaintEvent, covers);
}

void TWkImage::paintEvent(QPaintEvent*) {
    // The guard object clears FDrawing on every return path, the early one included.
    FDrawing = true;
    struct TDrawingEnd {
        bool& drawing;
        ~TDrawingEnd() { drawing = false; }
    } end{FDrawing};
    TGraphic* graphic = FDisplayed.Graphic();
    if (graphic == nullptr || graphic->Empty())
        return;
    TCanvas canvas(this);
    // The graphic is drawn at its own size from the top-left corner, not stretched.
    graphic->Draw(canvas, TRect{0, 0, graphic->Width(), graphic->Height()});
}

// Every button presses the picture down and lets it up again; only the left one clicks.
void TWkImage::mousePressEvent(QMouseEvent* event) {
    if (!takePress(event, false))
        TWkExImage::mousePressEvent(event);
}

// The second press of a double click presses the picture again but makes no click of its own.
void TWkImage::mouseDoubleClickEvent(QMouseEvent* event) {
    if (!takePress(event, true))
        TWkExImage::mouseDoubleClickEvent(event);
}

bool TWkImage::takePress(QMouseEvent* event, bool secondOfDouble) {
    TMouseButton button;
    // Buttons that MouseButtonOf does not map go back to the inherited handler.
    if (!MouseButtonOf(event->button(), button))
        return false;
    event->accept();
    if (button == mbLeft)
        FPressed = !secondOfDouble;
    const QPoint at = event->position().toPoint();
    MouseDown(button, MouseShiftOf(*event, secondOfDouble), at.x(), at.y());
    return true;
}

void TWkImage::mouseReleaseEvent(QMouseEvent* event) {
    TMouseButton button;
    if (!MouseButtonOf(event->button(), button))
        return TWkExImage::mouseReleaseEvent(event);
    event->accept();
    const QPoint at = event->position().toPoint();
    // A click handler may free the image.
    const QPointer<TWkImage> alive(this);
    // std::exchange clears FPressed, so one press gives at most one click; a release outside the
    // rectangle gives none.
    if (button == mbLeft && std::exchange(FPressed, false) && rect().contains(at)) {
        Click();
        if (alive.isNull())
            return;
    }
    // MouseUp runs after Click, so it sees the clicked state that Click set.
    MouseUp(button, MouseShiftOf(*event), at.x(), at.y());
}

void TWkImage::MouseDown(TMouseButton, TMouseShiftState, int, int) {
    if (FPictures.Any())
        SetState(stDown);
}

void TWkImage::MouseUp(TMouseButton, TMouseShiftState, int x, int y) {
    // After a click the clicked picture stays; MouseUp does not replace it.
    if (!FPictures.Any() || FState == stClicked1 || FState == stClicked2)
        return;
    // The test is strict, so a release on the left or top edge (x or y equal to 0) counts as
    // outside.
    if (x > 0 && x < width() && y > 0 && y < height()) {
        SetState(stEntered);
        if (FState == stEntered)
            return;
    }
    RestoreClickState();
}

bool TWkImage::NotifyMouseEnter(QEvent* event) {
    // An enter while already over the control goes to the inherited handler and changes no state.
    if (MouseOver())
        return SendToInherited(event);
    if (FPictures.Any() && isEnabled())
        SetState(stEntered);
    return TWkExImage::NotifyMouseEnter(event);
}

bool TWkImage::NotifyMouseLeave(QEvent* event) {
    if (!MouseOver())
        return SendToInherited(event);
    if (FPictures.Any() && isEnabled())
        RestoreClickState();
    return TWkExImage::NotifyMouseLeave(event);
}

bool TWkImage::HitTestAt(int x, int y) {
    const QPoint point(x, y);
    if (!TWkExImage::HitTestAt(x, y) || !rect().contains(point))
        return false;
    const auto* bitmap = dynamic_cast<const TBitmap*>(FPicture.Graphic());
    // Only a plain transparent bitmap without state pictures is tested pixel by pixel.
    if (FPictures.Any() || bitmap == nullptr || !FTransparent)
        return true;
    // Points beyond the bitmap's size, inside the control, still hit.
    if (point.x() >= bitmap->Width() || point.y() >= bitmap->Height())
        return true;
    return ColorToRGB(bitmap->Pixel(point.x(), point.y())) !=
           ColorToRGB(bitmap->TransparentColor());
}

// A stream with no known signature clears the default picture.
void TWkImage::LoadFromStream(QIODevice& stream) {
    const TGraphicClass graphicClass = FindGraphicClass(stream);
    if (graphicClass == nullptr) {
        FPicture.SetGraphic(nullptr);
        return;
    }
    // The created graphic is owned here and freed on return, also when its LoadFromStream throws.
    std::unique_ptr<TGraphic> graphic = graphicClass->Create();
    graphic->LoadFromStream(stream);
    FPicture.SetGraphic(graphic.get());
}
