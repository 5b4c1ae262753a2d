// How the label measures itself and draws its background, frame, image and caption.

#include "components/data/data_consumer.h"
#include "components/draw/themed_background.h"
#include "components/label/custom_label.h"
#include "components/label/rotated_text.h"
#include "components/util/screen_dc.h"

#include <array>

namespace {

// Left and any alignment not listed yield DT_LEFT.
unsigned AlignmentFlag(TAlignment alignment) {
    switch (alignment) {
    case taRightJustify:
        return DT_RIGHT;
    case taCenter:
        return DT_CENTER;
    case taLeftJustify:
        break;
    }
    return DT_LEFT;
}

// teNone and any value not listed add no ellipsis flag.
unsigned EllipsisFlag(TWkTextEllipsis ellipsis) {
    switch (ellipsis) {
    case teWordEllipsis:
        return DT_WORD_ELLIPSIS;
    case tePathEllipsis:
        return DT_PATH_ELLIPSIS;
    case teEndEllipsis:
        return DT_END_ELLIPSIS;
    case teNone:
        break;
    }
    return 0;
}

// The shadow is the text rectangle shifted by the returned point. For example, spLeftBottom with
// size 2 gives (-2, 2), and any position not listed gives (size, size).
TPoint ShadowOffset(TShadowPosition position, int size) {
    switch (position) {
    case spLeftTop:
        return {-size, -size};
    case spLeftBottom:
        return {-size, size};
    case spRightTop:
        return {size, -size};
    case spRightBottom:
        break;
    }
    return {size, size};
}

// All four edges move together, so the size is kept.
TRect Offset(TRect r, TPoint by) {
    return {r.Left + by.X, r.Top + by.Y, r.Right + by.X, r.Bottom + by.Y};
}

// The result is the smallest rectangle holding both. It is used to grow a measured caption by its
// shadow.
TRect Union(const TRect& a, const TRect& b) {
    return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
            std::max(a.Bottom, b.Bottom)};
}

// What is measured for a caption that would measure as nothing: one blank keeps a line's height.
QString MeasuredCaption(const QString& caption, bool showAccelChar) {
    // A blank is substituted only in place of an empty caption, or of a lone "&" when accelerator
    // characters are shown.
    if (caption.isEmpty() || (showAccelChar && caption == QLatin1String("&")))
        return QStringLiteral(" ");
    return caption;
}

} // namespace

void TWkCustomLabel::AdjustBounds() {
    // Resizing happens only when AutoSize is on and a resize is pending. The flag is cleared
    // either way, so repeated calls do nothing until it is set again.
    if (!FAutoSize || !FNeedsResize) {
        FNeedsResize = false;
        return;
    }
    FNeedsResize = false;
    // Measuring draws onto a canvas compatible with the screen, so it needs no paint event on the
    // widget.
    const auto screen = CreateScreenCompatibleDC();
    TCanvas& canvas = screen->Canvas();
    TRect r{1, 1, width() - 1, height() - 1};
    if (FAngle != 0) {
        // In the rotated branch, DrawAngleText adds the margins and image width itself when
        // measuring. Shadow size 0 is passed, so no shadow is measured there.
        DrawAngleText(canvas, r, MeasuredCaption(GetLabelCaption(), FShowAccelChar),
                      AlignmentFlag(FAlignment) | DT_CALCRECT | DT_EXPANDTABS | DT_WORDBREAK,
                      FShadowColor, 0, FShadowPos);
    } else {
        r = {r.Left + FMarginLeft, r.Top + FMarginTop, r.Right - FMarginRight,
             r.Bottom - FMarginBottom};
        DoDrawText(canvas, r, (FWordWrap ? DT_WORDBREAK : 0u) | DT_CALCRECT | DT_EXPANDTABS);
        r = {r.Left - FMarginLeft, r.Top - FMarginTop, r.Right + FMarginRight,
             r.Bottom + FMarginBottom};
    }
    r = {r.Left - 1, r.Top - 1, r.Right + 1, r.Bottom + 1};
    // An image can only make the label taller. Its width already sits in r.Right, because
    // DoDrawCaption shifts rect.Left past the image before measuring.
    if (ImageShown())
        r.Bottom = std::max(r.Bottom, GetImageHeight() + r.Top);
    int left = x();
    // The label counts as right-aligned when right-justified without right-to-left alignment, or
    // left-justified with it, and never when centred.
    const bool rightAligned =
        (FAlignment == taRightJustify) != UseRightToLeftAlignment() && FAlignment != taCenter;
    // For a right-aligned label, the right edge stays put. A label 100 wide that shrinks to 60
    // moves its left edge 40 to the right. This is skipped when an image is shown.
    if (rightAligned && !ImageShown())
        left += width() - r.Right;
    // SetBounds takes r.Right and r.Bottom as width and height, so r.Left's value plays no part.
    SetBounds(left, y(), r.Right, r.Bottom);
    FNeedsResize = false;
}

void TWkCustomLabel::paintEvent(QPaintEvent* event) {
    TWkExGraphicControl::paintEvent(event);
    TCanvas canvas(this);
    Paint(canvas);
}

void TWkCustomLabel::Paint(TCanvas& canvas) {
    // A disabled label cannot be mid-drag, so each paint drops the flag.
    if (!isEnabled())
        FDragging = false;
    const TRect client{0, 0, width(), height()};
    PaintLabelBackground(canvas, client);
    // Text sits inside the margins plus a one-pixel inner border.
    TRect text{client.Left + FMarginLeft + 1, client.Top + FMarginTop + 1,
               client.Right - FMarginRight - 1, client.Bottom - FMarginBottom - 1};
    const unsigned flags = (FWordWrap ? DT_WORDBREAK : 0u) | AlignmentFlag(FAlignment);
    if (FLayout != tlTop) {
        TRect measured = text;
        DoDrawText(canvas, measured, flags | DT_CALCRECT | DT_EXPANDTABS);
        // Measured against the control's full height: the bottom margin and the inner pixel do
        // not count, so a bottom-laid line ends on the control's last row.
        const int spare = height() - measured.Bottom;
        // With height 40 and the measured bottom at 21, spare is 19. tlBottom shifts the text down
        // by 19 and tlCenter by 9.
        const int shift = FLayout == tlBottom ? spare : spare / 2;
        text = Offset(text, {0, shift});
    }
    DoDrawText(canvas, text, flags | DT_EXPANDTABS);
    // The dotted focus frame is drawn one pixel outside the text rectangle. It appears only when
    // ShowFocus is on and the focus control holds the focus.
    if (FShowFocus && FFocusControl != nullptr && FFocusControl->hasFocus()) {
        canvas.Brush = TBrush{Color(), bsSolid};
        canvas.Pen = TPen{Font().Color, psDot, 1};
        // The brush is cleared after being set, so the focus rectangle is outlined, not filled.
        canvas.Brush.Style = bsClear;
        canvas.Rectangle(text.Left - 1, text.Top - 1, text.Right + 1, text.Bottom + 1);
    }
}

void TWkCustomLabel::PaintLabelBackground(TCanvas& canvas, const TRect& client) {
    const bool transparent = Transparent();
    if (isEnabled() && FMouseOverLabel && FHotTrack) {
        // With hot-tracking shown but its options disabled, no background or frame is painted at
        // all.
        if (!FHotTrackOptions->Enabled())
            return;
        canvas.Brush = TBrush{FHotTrackOptions->Color(), bsSolid};
        // A hot label without a frame is filled with the hot colour. With a rounded frame, the
        // cut-corner polygon is filled with the hot brush. Otherwise the hot brush fills a
        // rectangle outlined in the frame colour.
        if (!FHotTrackOptions->FrameVisible()) {
            canvas.FillRect(client);
        } else if (FRoundedFrame > 0) {
            // An opaque label owns its cut corners too; Qt paints nothing under them.
            if (!transparent)
                FillThemedBackground(this, canvas, client, false, Color());
            DrawCutCornerFrame(canvas, FHotTrackOptions->FrameColor(), true);
        } else {
            canvas.Pen = TPen{FHotTrackOptions->FrameColor(), psSolid, 1};
            canvas.Rectangle(client);
        }
        return;
    }
    canvas.Font = Font();
    canvas.Brush = TBrush{Color(), bsSolid};
    // Also under a cut-corner frame: Qt paints nothing under an opaque label's corners.
    if (!transparent)
        FillThemedBackground(this, canvas, client, false, Color());
    // For a transparent label, the brush is cleared so the frame and text drawn later cover
    // nothing behind them.
    if (transparent)
        canvas.Brush.Style = bsClear;
    // clNone means no frame at all.
    if (FFrameColor == clNone)
        return;
    if (FRoundedFrame > 0) {
        // A cut-corner frame is filled only on an opaque label. FrameRect with a brush of the
        // frame colour draws a one-pixel border.
        DrawCutCornerFrame(canvas, FFrameColor, !transparent);
    } else {
        canvas.Brush = TBrush{FFrameColor, bsSolid};
        canvas.FrameRect(client);
    }
}

void TWkCustomLabel::DrawCutCornerFrame(TCanvas& canvas, TColor frameColor, bool fill) {
    const int r = FRoundedFrame;
    const int left = 0;
    const int top = 0;
    const int right = width() - 1;
    const int bottom = height() - 1;
    // The nine points trace an octagon whose corners are cut by FRoundedFrame pixels, with the
    // last point closing the outline. For example, width 20, height 10 and r 3 give (3,0), (16,0),
    // (19,3), (19,6), (16,9), (3,9), (0,6), (0,3).
    const std::array<TPoint, 9> corners{{{left + r, top},
                                         {right - r, top},
                                         {right, top + r},
                                         {right, bottom - r},
                                         {right - r, bottom},
                                         {left + r, bottom},
                                         {left, bottom - r},
                                         {left, top + r},
                                         {left + r, top}}};
    canvas.Pen = TPen{frameColor, psSolid, 1};
    // When filling, the polygon uses whatever brush colour the caller set.
    if (fill)
        canvas.Brush.Style = bsSolid;
    else
        canvas.Brush.Style = bsClear;
    canvas.Polygon(corners);
}

void TWkCustomLabel::DoDrawText(TCanvas& canvas, TRect& rect, unsigned flags) {
    // With a provider, the bound item decides how the text is drawn or measured. DoProviderDraw
    // falls back to the caption itself.
    if (Provider() != nullptr)
        DoProviderDraw(canvas, rect, flags);
    else
        DoDrawCaption(canvas, rect, flags);
}

void TWkCustomLabel::DoProviderDraw(TCanvas& canvas, TRect& rect, unsigned flags) {
    IWkDataItem* item = BoundItem();
    auto* self = Supports<IWkDataItemDraw>(item);
    // An item that does not draw itself shows its text as the caption would be.
    if (self == nullptr) {
        DoDrawCaption(canvas, rect, flags);
        return;
    }
    EnterScope scope(*FConsumerSvc);
    // The hot-track font is used only while the mouse is over the label and hot-tracking is on.
    canvas.Font = FMouseOverLabel && FHotTrack ? FHotTrackFont : Font();
    canvas.Brush.Style = bsClear;
    // Measuring asks the item for its size and sets Right and Bottom from the unchanged Left and
    // Top.
    if (flags & DT_CALCRECT) {
        const TSize size = self->Measure(canvas);
        rect.Right = rect.Left + size.cx;
        rect.Bottom = rect.Top + size.cy;
        return;
    }
    TProviderDrawStates state = 0;
    if (!isEnabled())
        state |= pdsDisabled;
    // pdsHot follows the mouse alone, even with hot-tracking off.
    if (FMouseOverLabel)
        state |= pdsHot;
    self->Draw(canvas, rect, state);
}

void TWkCustomLabel::DoDrawCaption(TCanvas& canvas, TRect& rect, unsigned flags) {
    const bool measuring = flags & DT_CALCRECT;
    QString text = GetLabelCaption();
    if (measuring)
        text = MeasuredCaption(text, FShowAccelChar);
    // Without accelerator characters, an '&' is drawn as it is.
    if (!FShowAccelChar)
        flags |= DT_NOPREFIX;
    flags |= EllipsisFlag(FTextEllipsis) | ReadingFlags();
    if (FMouseOverLabel && FHotTrack) {
        canvas.Font = FHotTrackFont;
    } else {
        canvas.Font = Font();
        canvas.Font.Color = GetDefaultFontColor();
    }
    TColor shadowColor = FShadowColor;
    int shadowSize = FShadowSize;
    TShadowPosition shadowPos = FShadowPos;
    // A disabled caption is grey with a highlight-coloured shadow. If no shadow is set, one pixel
    // toward the bottom right is forced.
    if (!isEnabled()) {
        canvas.Font.Color = clGrayText;
        shadowColor = clBtnHighlight;
        if (shadowSize == 0) {
            shadowSize = 1;
            shadowPos = spRightBottom;
        }
    }
    // The text starts after the image and the spacing, when drawing and when measuring alike. For
    // example, an image 16 wide with spacing 4 moves Left from 5 to 25.
    if (ImageShown())
        rect.Left += GetImageWidth() + FSpacing;
    if (FAngle != 0) {
        DrawAngleText(canvas, rect, text, flags, ColorToRGB(shadowColor), shadowSize, shadowPos);
    } else {
        const TColor textColor = canvas.Font.Color;
        canvas.Brush.Style = bsClear;
        // The shadow is drawn first, so the caption lies on top of it.
        TRect shadow = Offset(rect, ShadowOffset(shadowPos, shadowSize));
        if (shadowSize > 0) {
            canvas.Font.Color = shadowColor;
            canvas.DrawText(text, shadow, flags);
        }
        canvas.Font.Color = textColor;
        canvas.DrawText(text, rect, flags);
        // The measured size is grown to include the shadow. For example, text 5..55 with a
        // right-bottom shadow of size 2 gives 7..57, and the union is 5..57.
        if (measuring && shadowSize > 0)
            rect = Union(rect, shadow);
    }
    // The image is drawn only when painting, at the left margin. Its top follows the layout and
    // never goes above the top margin. For example, with height 40, an image 16 high and bottom
    // margin 2, tlBottom puts the top at 22 and tlCenter at 12.
    if (ImageShown() && !measuring) {
        int top = FMarginTop;
        if (FLayout == tlBottom)
            top = height() - GetImageHeight() - FMarginBottom;
        else if (FLayout == tlCenter)
            top = (height() - GetImageHeight()) / 2;
        Images()->Draw(canvas, FMarginLeft, std::max(top, FMarginTop), FImageIndex, isEnabled());
    }
}

void TWkCustomLabel::DrawAngleText(TCanvas& canvas, TRect& rect, const QString& caption,
                                   unsigned flags, TColor shadowColor, int shadowSize,
                                   TShadowPosition shadowPos) {
    const bool measuring = flags & DT_CALCRECT;
    // Rotated text is cut to MaxAngleCaption characters.
    const QString text = caption.left(MaxAngleCaption);
    canvas.Font = FMouseOverLabel && FHotTrack ? FHotTrackFont : Font();
    canvas.Brush.Style = bsClear;
    // The caption is laid out upright on lines as long as the box allows along the angle (an
    // AutoSize label takes what it needs), then turned into place.
    const TSize area{width() - FMarginLeft - FMarginRight - 2,
                     height() - FMarginTop - FMarginBottom - 2};
    // With AutoSize on, lines are not wrapped at the box's length.
    constexpr int Unlimited = 1 << 20;
    const int lineLength = FAutoSize ? Unlimited : RotatedLineLength(FAngle, area);
    const unsigned kept = DT_NOPREFIX | DT_EXPANDTABS | DT_WORD_ELLIPSIS | DT_PATH_ELLIPSIS |
                          DT_END_ELLIPSIS | DT_RTLREADING;
    const unsigned lineFlags = (flags & kept) | AlignmentFlag(FAlignment) |
                               (FWordWrap ? DT_WORDBREAK : DT_SINGLELINE) | DT_NOCLIP;
    TRect block{0, 0, lineLength, 0};
    canvas.DrawText(text, block, lineFlags | DT_CALCRECT);
    const TSize blockSize{block.Width(), block.Height()};
    const TRotatedPlacement placement =
        PlaceRotatedText(FAngle, blockSize, {width(), height()}, FAlignment, FAutoSize);
    if (measuring) {
        // The measured box is the turned block plus the image width and both margins on each axis.
        rect.Right = rect.Left + placement.Box.cx + GetImageWidth() + FMarginLeft + FMarginRight;
        rect.Bottom = rect.Top + placement.Box.cy + FMarginTop + FMarginBottom;
        return;
    }
    TPoint origin = placement.Origin;
    // Left-justified text moves right by the whole image width and centred text by half of it.
    // Right-justified text does not move.
    if (ImageShown() && FAlignment == taLeftJustify)
        origin.X += GetImageWidth();
    else if (ImageShown() && FAlignment == taCenter)
        origin.X += GetImageWidth() / 2;
    origin.X += FMarginLeft;
    origin.Y += FMarginTop;
    // Each line is aligned within the full line length; the block sits where its widest line
    // starts.
    const int spare = FAutoSize ? 0 : lineLength - blockSize.cx;
    const int lead = FAlignment == taCenter ? spare / 2 : FAlignment == taRightJustify ? spare : 0;
    const TRect lines{-lead, 0, (FAutoSize ? blockSize.cx : lineLength) - lead, blockSize.cy};
    // Each pass translates to its point, turns counter-clockwise by FAngle and draws into a copy
    // of the lines rectangle. The save and restore keep the transform from reaching later drawing.
    auto write = [&](TPoint at, TColor color) {
        QPainter& painter = canvas.Painter();
        painter.save();
        painter.translate(at.X, at.Y);
        painter.rotate(-FAngle);
        canvas.Font.Color = color;
        TRect drawn = lines;
        canvas.DrawText(text, drawn, lineFlags);
        painter.restore();
    };
    // The shadow pass comes first. A disabled label adds a highlight copy at one pixel right and
    // down, then draws its text in the button-shadow colour. The main pass takes its colour from
    // Font().
    if (shadowSize != 0) {
        const TPoint offset = ShadowOffset(shadowPos, shadowSize);
        write({origin.X + offset.X, origin.Y + offset.Y}, shadowColor);
    }
    TColor textColor = Font().Color;
    if (!isEnabled()) {
        write({origin.X + 1, origin.Y + 1}, clBtnHighlight);
        textColor = clBtnShadow;
    }
    write(origin, textColor);
}
