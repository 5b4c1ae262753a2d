// Painting of the speed button: the themed or classic face, the hot-track look, then the
// glyph and caption.

#include "components/buttons/button_face.h"
#include "components/buttons/speed_button.h"
#include "components/draw/parent_background.h"
#include "components/draw/themed_background.h"
#include "components/draw/transparent_bitmap.h"

#include <QPainter>
#include <QStyleOptionButton>

void TWkCustomSpeedButton::paintEvent(QPaintEvent*) {
    // Without double buffering, or when painting on glass, the button paints straight to the
    // widget. Otherwise it paints into a transparent ARGB image sized for the device pixel ratio,
    // and that image is drawn onto the widget in one step.
    if (!FDoubleBuffered || PaintsOnGlass(this)) {
        TCanvas canvas(this);
        Paint(canvas);
        return;
    }
    QImage buffer(size() * devicePixelRatio(), QImage::Format_ARGB32_Premultiplied);
    buffer.setDevicePixelRatio(devicePixelRatio());
    buffer.fill(Qt::transparent);
    {
        TCanvas canvas(&buffer);
        Paint(canvas);
    }
    QPainter(this).drawImage(QPoint(0, 0), buffer);
}

// Paint order is face, then hot-track look, then glyph and caption. The hot-track step may swap in
// the hot font, and the glyph is drawn inside the content rectangle the face left, shifted by its
// offset.
void TWkCustomSpeedButton::Paint(TCanvas& canvas) {
    const TWkButtonState state = PaintState();
    canvas.Font = FromQFont(font(), FromQColor(palette().color(QPalette::ButtonText)));
    TRect content{0, 0, width(), height()};
    TPoint offset;
    if (ThemesEnabled())
        paintThemedFace(canvas, content, offset, state);
    else
        paintClassicFace(canvas, content, offset, state);
    paintHotTrackLook(canvas);
    FGlyph.DrawEx(canvas, content, offset, Content(state));
}

void TWkCustomSpeedButton::paintThemedFace(TCanvas& canvas, TRect& content, TPoint& offset,
                                           TWkButtonState state) {
    if (PaintsOnGlass(this)) {
        canvas.Painter().fillRect(rect(), Qt::black);
    } else if (FTransparent) {
        CopyParentBackground(this, canvas);
    } else {
        EraseParentBackground(this, canvas);
    }
    const bool pressed = state == rbsDown || state == rbsExclusive;
    QStyleOptionButton option;
    option.initFrom(this);
    option.rect = rect();
    // The hover, sunken and on flags that initFrom set are cleared, so the look comes only from
    // the button's own state.
    option.state &= ~(QStyle::State_MouseOver | QStyle::State_Sunken | QStyle::State_On);
    if (state == rbsDisabled)
        option.state &= ~QStyle::State_Enabled;
    else if (pressed)
        option.state |=
            QStyle::State_Sunken | (state == rbsExclusive ? QStyle::State_On : QStyle::State_None);
    else if (FMouseInControl || FDragging)
        option.state |= QStyle::State_MouseOver;
    // A flat button draws a panel only when pressed or hovered; at rest only its background shows.
    if (FFlat) {
        option.state |= QStyle::State_AutoRaise;
        if (pressed || (option.state & QStyle::State_MouseOver))
            style()->drawPrimitive(QStyle::PE_PanelButtonTool, &option, &canvas.Painter(), this);
    } else {
        style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &option, &canvas.Painter(), this);
    }
    ThemedContentRect(style(), TRect{0, 0, width(), height()}, content);
    // Pressed content shifts one pixel right on a flat button, and one pixel right and down
    // otherwise.
    if (pressed)
        offset = FFlat ? TPoint{1, 0} : TPoint{1, 1};
}

void TWkCustomSpeedButton::paintClassicFace(TCanvas& canvas, TRect& content, TPoint& offset,
                                            TWkButtonState state) {
    const bool pressed = state == rbsDown || state == rbsExclusive;
    const bool inactiveFlat = FFlat && state == rbsInactive;
    if (!FTransparent) {
        canvas.Brush.Style = bsSolid;
        // A flat button fills with its parent's window colour so that it blends in; other buttons
        // use Color.
        canvas.Brush.Color = FFlat && parentWidget()
                                 ? FromQColor(parentWidget()->palette().color(QPalette::Window))
                                 : FColor;
        canvas.FillRect(content);
    }
    // An inactive flat button draws no frame; its content is simply inset by two pixels on each
    // side.
    if (inactiveFlat) {
        content = {content.Left + 2, content.Top + 2, content.Right - 2, content.Bottom - 2};
    } else {
        DrawClassicFrame(canvas, content, pressed, FStyle, FFlat, FColor);
        if (state == rbsExclusive && !FTransparent) {
            // The exclusive look covers the face with a checker of Color and the highlight colour.
            const auto checker = MakeCheckerBrushBitmap(FColor, clBtnHighlight);
            canvas.Painter().fillRect(ToQRect(content), QBrush(checker->Image()));
        }
    }
    if (pressed)
        offset = {1, 1};
}

void TWkCustomSpeedButton::paintHotTrackLook(TCanvas& canvas) {
    // Runs when hot tracking is on and the button is hot, or when the options are enabled and the
    // button is down. The font swap below happens even when the options are disabled.
    if (!FHotTrack || !((FHotTrackOptions->Enabled() && FDown) || FMouseInControl))
        return;
    canvas.Font = FHotTrackFont;
    if (!FHotTrackOptions->Enabled())
        return;
    QBrush fill(ToQColor(ColorToRGB(FHotTrackOptions->Color())));
    // A down button gets a checker of the hot colour and the window colour instead of a plain
    // fill.
    if (FDown)
        fill = QBrush(MakeCheckerBrushBitmap(FHotTrackOptions->Color(), clWindow)->Image());
    QPainter& painter = canvas.Painter();
    if (FHotTrackOptions->FrameVisible()) {
        painter.fillRect(rect(), fill);
        painter.setPen(ToQColor(ColorToRGB(FHotTrackOptions->FrameColor())));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    } else {
        // Without a frame, the fill is inset one pixel at the sides and one (flat) or two pixels
        // at the top and bottom.
        const int dy = FFlat ? 1 : 2;
        painter.fillRect(rect().adjusted(1, dy, -1, -dy), fill);
    }
}
