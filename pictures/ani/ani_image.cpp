/*
 * Holds an animated cursor, loaded through TWkAniReader and saved through TWkAniWriter, and shows
 * one step at a time. Step maps a step index through the optional sequence to an icon frame, and
 * through the optional rate list to a rate, with the header rate as fallback. A QTimer advances
 * FIndex and takes each next interval from the new step's rate; every change of step calls
 * Changed. All steps or all icons can also be painted side by side into one bitmap.
 */
#include "pictures/ani/ani_image.h"

#include "components/draw/bitmap_stream.h"
#include "components/util/icon_drawing.h"
#include "pictures/ani/ani_reader.h"
#include "pictures/ani/ani_writer.h"
#include "platform/ui/capped_read.h"
#include "platform/ui/reported_step.h"

#include <QBuffer>
#include <QPainter>
#include <algorithm>
#include <limits>

int AniRateInterval(std::uint32_t jiffies) {
    // A jiffy is 1/60 s, so ms = jiffies * 1000 / 60: 10 jiffies give 166 ms. The 64-bit product
    // cannot overflow, and the result is clamped to int.
    const std::uint64_t ms = std::uint64_t{jiffies} * 100 / 6;
    if (ms == 0)
        return DefaultAniInterval;
    return static_cast<int>(std::min<std::uint64_t>(ms, std::numeric_limits<int>::max()));
}

TWkAni::TWkAni() {
    FTimer.setInterval(DefaultAniInterval);
    FTimer.callOnTimeout([this] { tickFromTimer(); });
}

TWkAni::~TWkAni() = default;

void TWkAni::reset() {
    FIcons.clear();
    FHeader = TWkAniHeader{};
    FRates.clear();
    FSequence.clear();
    FFrameCount = 0;
    FTitle.clear();
    FAuthor.clear();
    FOriginalColors = 0;
    // -1 selects no step, so Width, Height and Draw find no icon.
    FIndex = -1;
}

void TWkAni::Clear() {
    reset();
    Changed();
}

void TWkAni::LoadFromStream(QIODevice& stream) {
    const QByteArray bytes = ReadAtMost(stream, MaxAniStreamBytes);
    // An input of more than MaxAniStreamBytes fails before any parsing.
    if (bytes.size() > MaxAniStreamBytes)
        throw EInvalidGraphic(QStringLiteral("Stream read error"));
    // An empty stream leaves the picture and its listeners untouched.
    if (bytes.isEmpty())
        return;
    try {
        TWkAniReader(*this, bytes).Read();
    } catch (...) {
        // A failed parse leaves an empty picture and announces that before the exception goes on.
        reset();
        Changed();
        throw;
    }
    // The first step is selected only when the reader found steps.
    if (FFrameCount > 0)
        FIndex = 0;
    Changed();
}

QByteArray TWkAni::SaveToBytes() const {
    if (FIcons.empty())
        throw EInvalidGraphicOperation(QStringLiteral("Invalid image"));
    return TWkAniWriter(*this).Write();
}

void TWkAni::SaveToStream(QIODevice& stream) const {
    const QByteArray bytes = SaveToBytes();
    // A short write counts as a failure.
    if (stream.write(bytes) != bytes.size())
        throw EInvalidGraphic(QStringLiteral("Stream write error"));
}

void TWkAni::LoadFromClipboardFormat(const QMimeData&, const QString&) {
    throw EInvalidGraphicOperation(QStringLiteral("Clipboard does not support Icons"));
}

void TWkAni::SaveToClipboardFormat(QMimeData&) const {
    throw EInvalidGraphicOperation(QStringLiteral("Clipboard does not support Icons"));
}

TWkAniStep TWkAni::Step(int index) const {
    // An out-of-range index gives an empty step: no icon and rate 0.
    if (index < 0 || index >= FFrameCount)
        return {};
    TWkAniStep step;
    const auto i = static_cast<std::size_t>(index);
    std::size_t icon = i;
    // Without a sequence, step i shows icon i. With one, sequence {2, 0} makes step 1 show icon 0,
    // and a step past the sequence maps to FIcons.size(), so it has no icon.
    if (!FSequence.empty())
        icon = i < FSequence.size() ? FSequence[i] : FIcons.size();
    if (icon < FIcons.size()) {
        const TWkIconFrame& frame = *FIcons[icon];
        step.Icon = frame.Icon();
        step.IsIcon = frame.IsIcon();
        step.HotSpot = frame.HotSpot();
    }
    // The per-step rate is used when the rate list covers the step; otherwise the header rate is
    // used.
    step.Rate = !FRates.empty() && i < FRates.size() ? FRates[i] : FHeader.dwJIFRate;
    return step;
}

void TWkAni::SetIndex(int value) {
    // Selecting the current step again fires no change.
    if (value < 0 || value >= FFrameCount || value == FIndex)
        return;
    FIndex = value;
    Changed();
}

int TWkAni::Width() const {
    const TIcon* icon = Step(FIndex).Icon;
    return icon ? icon->Width() : 0;
}

int TWkAni::Height() const {
    const TIcon* icon = Step(FIndex).Icon;
    return icon ? icon->Height() : 0;
}

void TWkAni::SetWidth(int) {
    throw EInvalidGraphicOperation(QStringLiteral("Cannot change the size of an icon"));
}

void TWkAni::SetHeight(int) {
    throw EInvalidGraphicOperation(QStringLiteral("Cannot change the size of an icon"));
}

void TWkAni::Draw(TCanvas& canvas, const TRect& r) {
    if (FIcons.empty())
        return;
    const TIcon* icon = Step(FIndex).Icon;
    if (icon && !icon->Empty())
        DrawIconAtNaturalSize(canvas, *icon, r.Left, r.Top);
}

void TWkAni::SetAnimated(bool value) {
    if (value)
        FTimer.start();
    else
        FTimer.stop();
}

void TWkAni::TimerTick() {
    FTimer.stop();
    if (FFrameCount == 0)
        return;
    // The change handler may free this picture (its holder letting it go).
    const std::weak_ptr<const bool> alive = FAlive;
    // The index wraps around: with 3 steps, index 2 goes to 0.
    SetIndex((FIndex + 1) % FFrameCount);
    if (alive.expired() || FIndex < 0)
        return;
    // The next interval comes from the newly shown step's rate.
    FTimer.setInterval(AniRateInterval(Step(FIndex).Rate));
    FTimer.start();
}

// A handler's exception ends at the timer event: it is reported, and the animation stays
// stopped (the tick stops it first), so the failing handler does not run again at every tick.
void TWkAni::tickFromTimer() {
    RunReported([this] { TimerTick(); });
}

void TWkAni::Assign(const TGraphic* source) {
    if (source == this)
        return;
    if (source == nullptr) {
        // Assigning null empties the picture, and it announces a change only if icons were
        // present.
        const bool hadIcons = !FIcons.empty();
        reset();
        if (hadIcons)
            Changed();
        return;
    }
    const auto* other = dynamic_cast<const TWkAni*>(source);
    if (!other) {
        // Graphics of any other type go to the base class.
        TGraphic::Assign(source);
        return;
    }
    try {
        reset();
        FHeader = other->FHeader;
        FTitle = other->FTitle;
        FAuthor = other->FAuthor;
        FOriginalColors = other->FOriginalColors;
        FFrameCount = other->FFrameCount;
        FRates = other->FRates;
        FSequence = other->FSequence;
        for (const auto& frame : other->FIcons) {
            // Each frame is copied deeply through TWkIconFrame::Assign, so the two pictures share
            // no icons.
            FIcons.push_back(std::make_unique<TWkIconFrame>(frame->Rate()));
            FIcons.back()->Assign(*frame);
        }
        FIndex = other->FIndex;
        // The animation state is copied as well, starting or stopping this picture's timer.
        SetAnimated(other->Animated());
    } catch (...) {
        // A failed copy leaves an empty picture without announcing it.
        reset();
        throw;
    }
    Changed();
}

void TWkAni::AssignTo(TGraphic& dest) const {
    if (auto* icon = dynamic_cast<TIcon*>(&dest)) {
        // An icon receives the current step's icon, or null when there are no steps.
        icon->Assign(FFrameCount > 0 ? Step(FIndex).Icon : nullptr);
        return;
    }
    if (auto* bitmap = dynamic_cast<TBitmap*>(&dest)) {
        if (FFrameCount == 0)
            bitmap->Assign(nullptr);
        else
            // A bitmap's canvas brush is white until someone paints with another.
            AssignToBitmap(*bitmap, clWhite, true, false);
        return;
    }
    TGraphic::AssignTo(dest);
}

void TWkAni::AssignToBitmap(TBitmap& bitmap, TColor backColor, bool decreaseColors,
                            bool vertical) const {
    paintCells(bitmap, backColor, decreaseColors, vertical, FFrameCount);
}

void TWkAni::AssignIconsToBitmap(TBitmap& bitmap, TColor backColor, bool decreaseColors,
                                 bool vertical) const {
    paintCells(bitmap, backColor, decreaseColors, vertical, IconCount());
}

void TWkAni::paintCells(TBitmap& bitmap, TColor backColor, bool decreaseColors, bool vertical,
                        int cells) const {
    TBitmap result;
    const TIcon* first = FIcons.empty() ? nullptr : FIcons.front()->Icon();
    if (first && cells > 0) {
        // Every cell has the first icon's size, at least 1x1. For example, 5 cells of 32x32 icons
        // make a 160x32 horizontal strip.
        const std::int64_t cellWidth = std::max(first->Width(), 1);
        const std::int64_t cellHeight = std::max(first->Height(), 1);
        const std::int64_t width = vertical ? cellWidth : cellWidth * cells;
        const std::int64_t height = vertical ? cellHeight * cells : cellHeight;
        // The limits are checked in 64 bits before the image is allocated.
        if (width > MaxAniBitmapSide || height > MaxAniBitmapSide ||
            width * height > MaxAniBitmapPixels)
            throw EInvalidGraphicOperation(
                QStringLiteral("Too many animation steps for one bitmap"));
        QImage strip(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGB32);
        strip.fill(ToQColor(backColor));
        {
            QPainter painter(&strip);
            TCanvas canvas(painter);
            for (int cell = 0; cell < cells; ++cell) {
                // Past the last step the step selected before stays current.
                const int step =
                    cell < FFrameCount ? cell : (FFrameCount > 0 ? FFrameCount - 1 : FIndex);
                const TIcon* icon = Step(step).Icon;
                if (!icon || icon->Empty())
                    continue;
                const int x = vertical ? 0 : static_cast<int>(cellWidth * cell);
                const int y = vertical ? static_cast<int>(cellHeight * cell) : 0;
                DrawIconAtNaturalSize(canvas, *icon, x, y);
            }
        }
        result.SetImage(strip, pf24bit);
        if (decreaseColors) {
            // The colour count is at least 16 even when the original count is unknown (0).
            auto stream = BitmapToMemoryStreamForColorCount(result, std::max(FOriginalColors, 16));
            result.LoadFromStream(*stream);
        }
    }
    // With no first icon or no cells, the empty result clears the target bitmap.
    bitmap.Assign(&result);
}
