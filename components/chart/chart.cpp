/*
 * Keeps an off-screen RGB32 picture the size of the control, redraws it through plotGraph when the
 * options, the size or the data call for it, and on each paint copies the damaged part of that
 * picture before painting floating markers, the cursor line and the hint box over it. Every change
 * that makes the picture stale clears FPictureCurrent. When AutoUpdateGraph is set, clearing
 * FAutoPlotDone makes the next paintEvent plot once. Bars and floating markers are owned through
 * unique_ptr vectors. Deleting a marker renumbers the rest, remaps their LineToMarker links and
 * drops any drag first. PlotPicture lends the options to an outside image and puts the scaled
 * settings back through a scope guard.
 */
#include "components/chart/chart.h"

#include "platform/ui/ui_host.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <stdexcept>

TWkChart::TWkChart(QWidget* parent)
    : TWkExGraphicControl(parent), TWkDraggable(this), FOptions(this) {
    // Qt then skips clearing the background, so paintEvent must cover every pixel itself: it
    // copies or stretches the picture, or fills with the paper colour when there is none.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // A top-level chart would otherwise open with no useful size.
    if (!parent)
        resize(300, 300);
}

TWkChart::~TWkChart() = default;

// The old column is repainted before FCursorPosition changes and the new one after, because
// paintCursor reads the field; an unchanged position repaints nothing.
void TWkChart::SetCursorPosition(int position) {
    if (position == FCursorPosition)
        return;
    repaintCursorLine(FCursorPosition);
    FCursorPosition = position;
    repaintCursorLine(position);
}

void TWkChart::OptionsChanged() {
    // A zero pen count in the options leaves the data's pen count as it is; for example, 3 option
    // pens and 2 data pens give the data 3 pens.
    if (FData.PenCount() != FOptions.PenCount() && FOptions.PenCount() > 0)
        FData.SetPenCount(FOptions.PenCount());
    FPictureCurrent = false;
    if (OnOptionsChange)
        OnOptionsChange(this);
    if (FOptions.AutoUpdateGraph) {
        // Lets paintEvent run one automatic plot for this change.
        FAutoPlotDone = false;
        update();
    }
}

void TWkChart::RepaintChart() {
    FPictureCurrent = false;
    update();
}

void TWkChart::NotifyBoundsChanged() {
    // Only a real size change rebuilds the picture; guarded keeps an exception from escaping the
    // event.
    if (FBitmap.size() != size())
        guarded([this] { ResizeChartCanvas(); });
}

void TWkChart::Loaded() {
    ResizeChartCanvas();
}

void TWkChart::ResizeChartCanvas() {
    FPictureCurrent = false;
    if (FBitmap.size() != size()) {
        // Each side is clamped to at least 1, since a 0 x 0 QImage is null and could not be
        // painted on.
        FBitmap = QImage(std::max(1, width()), std::max(1, height()), QImage::Format_RGB32);
        FBitmap.fill(ToQColor(FOptions.PaperColor()));
    }
    LayoutPlotArea(FOptions, FBitmap.width(), FBitmap.height());
    FOptions.PrimaryYAxis().Normalize();
    FOptions.SecondaryYAxis().Normalize();
    // No nested plot, no plot while hidden, and no plot until either AutoUpdateGraph is set or
    // PlotGraph/PlotPicture has run once.
    if (FInPlotGraph || isHidden() || (!FOptions.AutoUpdateGraph && !FPlotGraphCalled))
        return;
    plotGraph(true);
}

void TWkChart::PlotGraph() {
    plotGraph(true);
}

void TWkChart::ResetGraphModule() {
    FPictureCurrent = false;
    FData.Clear();
    // After a reset, resizes no longer plot until PlotGraph is called again, unless
    // AutoUpdateGraph is set.
    FPlotGraphCalled = false;
    FOptions.Title.clear();
    FOptions.SetPenCount(1);
    FOptions.XValueCount = 0;
    FOptions.PrimaryYAxis().Clear();
    FOptions.SecondaryYAxis().Clear();
    FOptions.XOrigin = 0;
    FOptions.YOrigin = 0;
    FOptions.XGap = 1.0;
    FOptions.PenLegends.clear();
    FOptions.XLegends.clear();
    FData.Clear();
    FAverageData.Clear();
}

void TWkChart::PivotData() {
    const int pens = FOptions.PenCount();
    const int values = std::min(FOptions.XValueCount, MaxPlottedValues);
    // Refused up front: the pen count is checked only after the values would have moved.
    if (values < 0 || values > TWkChartOptions::MaxPens)
        throw ERangeError("WkChart.Options.PenCount - PenCount out of range");
    // A pen-major copy: pen p's value v sits at p * values + v. With 2 pens and 3 values, old[5]
    // is pen 1 value 2, and it becomes pen 2 value 1.
    std::vector<double> old(static_cast<std::size_t>(pens) * values);
    for (int p = 0; p < pens; ++p)
        for (int v = 0; v < values; ++v)
            old[static_cast<std::size_t>(p) * values + v] = FData.Value(p, v);
    FData.Clear();
    FData.SetValueCount(0);
    std::swap(FOptions.XLegends, FOptions.PenLegends);
    FOptions.XValueCount = pens;
    FOptions.SetPenCount(values);
    // The data keeps at least one pen even when there were no values to turn into pens.
    FData.SetPenCount(std::max(1, values));
    for (int p = 0; p < pens; ++p)
        for (int v = 0; v < values; ++v)
            FData.SetValue(v, p, old[static_cast<std::size_t>(p) * values + v]);
    computeAverages();
    PlotGraph();
}

void TWkChart::guarded(const std::function<void()>& step) {
    // Only std::exception is caught; anything else passes on to the caller.
    try {
        step();
    } catch (const std::exception& e) {
        uiHost().reportException(QString::fromUtf8(e.what()));
    }
}

namespace {

// Offsets and font heights that PlotPicture scales and puts back.
struct ScaledSettings {
    // Declared first, because the saved values below are initialised from it in member order.
    TWkChartOptions& options;
    int xStartOffset = options.XStartOffset;
    int yStartOffset = options.YStartOffset;
    int headerHeight = options.HeaderFont.Height;
    int legendHeight = options.LegendFont.Height;
    int axisHeight = options.AxisFont.Height;

    // Always scales from the saved originals, so repeated calls do not compound. For example,
    // factor 2.5 turns a height of 13 into 32.5, which rounds half-even to 32.
    void scale(double factor) {
        const auto scaled = [factor](int value) {
            return RoundHalfEven(value * factor);
        };
        options.XStartOffset = scaled(xStartOffset);
        options.YStartOffset = scaled(yStartOffset);
        options.HeaderFont.Height = scaled(headerHeight);
        options.LegendFont.Height = scaled(legendHeight);
        options.AxisFont.Height = scaled(axisHeight);
    }
    // Runs even when plotInto throws, so the control's own offsets and fonts come back in every
    // case.
    ~ScaledSettings() {
        options.XStartOffset = xStartOffset;
        options.YStartOffset = yStartOffset;
        options.HeaderFont.Height = headerHeight;
        options.LegendFont.Height = legendHeight;
        options.AxisFont.Height = axisHeight;
    }
};

} // namespace

// The test painter lives only in the if statement and is ended before plotInto paints. The inner
// block ends the scaling before ResizeChartCanvas lays the control out again at its own size.
void TWkChart::PlotPicture(QImage& picture, double fontScaling) {
    if (picture.isNull())
        throw std::runtime_error(
            "WkChart.PlotToPicture: You must initialize picture.Graphic.Bitmap first");
    // Checked before anything is scaled: a painter refuses some formats (8-bit indexed) and
    // would draw nothing.
    if (QPainter painter; !painter.begin(&picture))
        throw std::runtime_error(
            "WkChart.PlotToPicture: picture.Graphic.Bitmap must be type TBitmap.");
    {
        ScaledSettings settings{FOptions};
        settings.scale(fontScaling);
        LayoutPlotArea(FOptions, picture.width(), picture.height());
        FOptions.PrimaryYAxis().Normalize();
        FOptions.SecondaryYAxis().Normalize();
        // Marks a plot as requested, so later resizes of the control replot too.
        FPlotGraphCalled = true;
        plotInto(picture);
        TCanvas canvas(&picture);
        paintFloatingMarkers(canvas);
    }
    ResizeChartCanvas();
    update();
}

void TWkChart::GraphToClipboard() {
    // clipboard() can be null, for example without a GUI application, and then nothing is copied.
    if (auto* clipboard = QGuiApplication::clipboard())
        clipboard->setImage(FBitmap);
}

TWkChartHorizontalBar* TWkChart::AddHorizontalBar() {
    FPictureCurrent = false;
    // The new bar's index is the count before the push, so indexes run 0..n-1 in insertion order.
    FHorizontalBars.push_back(std::make_unique<TWkChartHorizontalBar>(this, HorizontalBarsCount()));
    return FHorizontalBars.back().get();
}

TWkChartVerticalBar* TWkChart::AddVerticalBar() {
    FPictureCurrent = false;
    FVerticalBars.push_back(std::make_unique<TWkChartVerticalBar>(this, VerticalBarsCount()));
    return FVerticalBars.back().get();
}

void TWkChart::ClearHorizontalBars() {
    FPictureCurrent = false;
    FHorizontalBars.clear();
}

void TWkChart::ClearVerticalBars() {
    FPictureCurrent = false;
    FVerticalBars.clear();
}

TWkChartHorizontalBar* TWkChart::HorizontalBar(int index) const {
    if (index < 0 || index >= HorizontalBarsCount())
        return nullptr;
    return FHorizontalBars[static_cast<std::size_t>(index)].get();
}

TWkChartVerticalBar* TWkChart::VerticalBar(int index) const {
    if (index < 0 || index >= VerticalBarsCount())
        return nullptr;
    return FVerticalBars[static_cast<std::size_t>(index)].get();
}

// Markers are painted on each paint rather than into the picture, so the picture stays current.
TWkChartFloatingMarker* TWkChart::AddFloatingMarker() {
    FFloatingMarkers.push_back(
        std::make_unique<TWkChartFloatingMarker>(this, FloatingMarkerCount()));
    return FFloatingMarkers.back().get();
}

// For markers 0..3, deleting 1 makes marker 2 index 1 and marker 3 index 2; a link to 1 becomes
// -1, and a link to 3 becomes 2.
void TWkChart::DeleteFloatingMarker(int index) {
    if (index < 0 || index >= FloatingMarkerCount())
        return;
    dropMarkerDrag();
    FFloatingMarkers.erase(FFloatingMarkers.begin() + index);
    for (int i = 0; i < FloatingMarkerCount(); ++i) {
        TWkChartFloatingMarker& marker = *FFloatingMarkers[static_cast<std::size_t>(i)];
        marker.Index = i;
        if (marker.LineToMarker == index)
            marker.LineToMarker = -1;
        else if (marker.LineToMarker > index)
            --marker.LineToMarker;
    }
    update();
}

// A pointer not owned by this chart changes nothing.
void TWkChart::DeleteFloatingMarkerObj(TWkChartFloatingMarker* marker) {
    for (int i = 0; i < FloatingMarkerCount(); ++i)
        if (FFloatingMarkers[static_cast<std::size_t>(i)].get() == marker) {
            DeleteFloatingMarker(i);
            return;
        }
}

void TWkChart::CopyFloatingMarkers(const TWkChart& source) {
    // The copies get new indexes here, and Assign then fills in the source marker's settings.
    ClearFloatingMarkers();
    for (const auto& marker : source.FFloatingMarkers)
        AddFloatingMarker()->Assign(*marker);
}

void TWkChart::ClearFloatingMarkers() {
    dropMarkerDrag();
    FFloatingMarkers.clear();
    update();
}

// The marker that was being dragged, if it stays, is placed from its positions again.
void TWkChart::dropMarkerDrag() {
    if (FDragFloatingMarker)
        FDragFloatingMarker->Dragging = false;
    FDragFloatingMarker = nullptr;
}

TWkChartFloatingMarker* TWkChart::FloatingMarker(int index) const {
    if (index < 0 || index >= FloatingMarkerCount())
        return nullptr;
    return FFloatingMarkers[static_cast<std::size_t>(index)].get();
}

void TWkChart::paintEvent(QPaintEvent* event) {
    // One automatic plot per options change, run before the picture is copied so this paint
    // already shows it.
    if (FOptions.AutoUpdateGraph && !FAutoPlotDone) {
        FAutoPlotDone = true;
        guarded([this] { plotGraph(false); });
    }
    TCanvas canvas(this);
    if (FBitmap.isNull()) {
        canvas.Brush = TBrush{FOptions.PaperColor(), bsSolid};
        canvas.FillRect(Rect(0, 0, width(), height()));
    }
    // A size mismatch means the picture was not yet rebuilt for the new size, so it is stretched
    // to fill the control.
    if (FBitmap.size() == size()) {
        // Only the damaged part: a live chart repaints a few columns many times a second.
        const QRect damaged = event->rect();
        canvas.Painter().drawImage(damaged.topLeft(), FBitmap, damaged);
    } else {
        canvas.StretchDraw(Rect(0, 0, width(), height()), FBitmap);
    }
    // Order: markers, then cursor, then hint box, then the user handler, each drawn over the one
    // before.
    paintFloatingMarkers(canvas);
    paintCursor(canvas);
    if (FMouseLegend)
        paintHintBox(canvas);
    if (OnChartPaint)
        guarded([&] { OnChartPaint(this, canvas); });
}

void TWkChart::paintCursor(TCanvas& canvas) {
    // Position XValueCount itself is still drawn, one step past the last value index.
    if (FCursorPosition < 0 || FCursorPosition > FOptions.XValueCount)
        return;
    const int x = CursorColumn(FOptions, FCursorPosition);
    canvas.Pen = TPen{FOptions.CursorColor, FOptions.CursorStyle, 1};
    canvas.MoveTo(x, FOptions.YStartOffset);
    canvas.LineTo(x, FFrame.XAxisRow - 1);
}

void TWkChart::paintFloatingMarkers(TCanvas& canvas) {
    // At least 2, so LineStep always gets a usable count even with fewer values.
    const int count = std::max(2, FOptions.XValueCount);
    const TWkChartYAxisOptions& axis = FOptions.PrimaryYAxis();
    const auto inRange = [&](const TWkChartFloatingMarker& m) {
        return m.Visible && m.XPosition() >= 0 && m.XPosition() < count;
    };
    for (const auto& m : FFloatingMarkers) {
        // A marker being dragged keeps the RawX/RawY the mouse gave it.
        if (!inRange(*m) || m->Dragging)
            continue;
        // RawY is row = YOrigin - (Y - YMin) / YGap * YPixelGap. For example, YOrigin 300, YMin 0,
        // YGap 10, YPixelGap 40 and Y 25 give row 200. A zero gap puts the marker on the origin
        // row.
        m->RawY = axis.YGap > 0 ? TruncToInt(FFrame.YOrigin - (m->YPosition() - axis.YMin()) /
                                                                  axis.YGap * axis.YPixelGap)
                                : RoundHalfEven(FFrame.YOrigin);
        m->RawX = RoundHalfEven(LineStep(FOptions, count) * m->XPosition() + FFrame.XOrigin);
    }
    // A second pass, so a line to a later marker uses that marker's freshly computed position.
    for (const auto& m : FFloatingMarkers) {
        if (!inRange(*m))
            continue;
        canvas.Pen = TPen{m->LineColor, m->LineStyle, m->LineWidth};
        if (TWkChartFloatingMarker* target = FloatingMarker(m->LineToMarker)) {
            canvas.MoveTo(m->RawX, m->RawY);
            canvas.LineTo(target->RawX, target->RawY);
        } else if (m->LineVertical) {
            canvas.MoveTo(m->RawX, FOptions.YStartOffset);
            canvas.LineTo(m->RawX, FFrame.XAxisRow - 1);
        }
        drawMarkerShape(canvas, m->Marker, m->RawX, m->RawY, m->MarkerColor);
        if (m->Caption.isEmpty())
            continue;
        canvas.Font = FOptions.LegendFont;
        canvas.Font.Color = m->CaptionColor;
        const TSize extent = canvas.TextExtent(m->Caption);
        // By default the caption sits 1.4 text heights above the marker; a 14-pixel line is lifted
        // 20 rows.
        int y = m->RawY - RoundHalfEven(1.4 * extent.cy);
        if (m->CaptionPosition == cpXAxisBottom)
            y = FFrame.XAxisRow + 2;
        else if (m->CaptionPosition == cpXAxisTop)
            y = TruncToInt(FFrame.YOrigin - RoundHalfEven(1.4 * extent.cy));
        else if (m->CaptionPosition == cpTitleArea)
            y = (FOptions.YStartOffset - extent.cy) / 2;
        // Centred horizontally on the marker.
        const int x = m->RawX - extent.cx / 2;
        canvas.Brush.Style = bsClear;
        canvas.TextOut(x, y, m->Caption);
        if (m->CaptionBoxed) {
            canvas.Pen = TPen{m->LineColor, psSolid, 1};
            canvas.Rectangle(x - 2, y - 1, x + extent.cx + 2, y + extent.cy + 1);
        }
        // Puts back the solid brush that the clear-background text changed.
        canvas.Brush.Style = bsSolid;
    }
}
