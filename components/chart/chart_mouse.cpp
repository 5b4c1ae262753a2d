// Mouse handling of TWkChart: floating-marker dragging, the scale and header dialogs, region
// events, the legend-width drag and the value hint box.

#include "components/chart/chart.h"
#include "components/util/text_to_float.h"
#include "platform/ui/ui_host.h"

#include <QDateTime>
#include <QLocale>
#include <QMouseEvent>
#include <QPointer>
#include <algorithm>
#include <cmath>

namespace {

// Date-times count days since 30 December 1899.
QDateTime fromDateTimeValue(double value) {
    // 86,400,000 ms per day; the fraction is the time of day, rounded to the nearest millisecond,
    // so 1.5 gives 31 December 1899 at 12:00.
    const QDateTime epoch(QDate(1899, 12, 30), QTime(0, 0));
    return epoch.addMSecs(static_cast<qint64>(std::llround(value * 86400000.0)));
}

// Numbers read the same on every desktop: plain digits and a point, which the scale dialog's
// reading takes in any locale as well.

constexpr int HintPrecision = 7;
constexpr int HintDecimals = 3;

// A value in fixed notation with three decimals, rounded to seven significant digits (the
// decimals beyond them show as zeros); scientific once it has more than seven digits before the
// point.
QString fixedValueText(double value) {
    // The exponent after rounding to seven digits: 9999999.7 has eight digits then.
    const QString scientific = QString::number(value, 'E', HintPrecision - 1);
    // The digits before the point, taken from the exponent: "1.234568E+03" gives 3 + 1 = 4.
    const int integerDigits = scientific.mid(scientific.indexOf(QLatin1Char('E')) + 1).toInt() + 1;
    if (integerDigits > HintPrecision)
        return scientific;
    // Worked through: 1234.56789 gives 4 digits and 3 decimals, so "1234.568". 123456.7 gives 1
    // decimal, "123456.7", padded to "123456.700". 1234567.4 gives 0 decimals, "1234567.000". 0.5
    // has exponent -1, so 0 digits and 3 decimals, "0.500".
    const int decimals = std::clamp(HintPrecision - integerDigits, 0, HintDecimals);
    QString text = QString::number(value, 'f', decimals);
    if (decimals == 0)
        text += QLatin1Char('.');
    return text + QString(HintDecimals - decimals, QLatin1Char('0'));
}

QString numberText(double value) {
    // Up to 15 significant digits with trailing zeros dropped, so the dialog shows the scale
    // nearly in full.
    return QString::number(value, 'g', 15);
}

} // namespace

void TWkChart::mousePressEvent(QMouseEvent* event) {
    TWkExGraphicControl::mousePressEvent(event);
    // The press is the chart's, as its window's messages were: Qt hands an ignored press on to
    // the parent, reading the chart after a handler may have freed it.
    event->accept();
    if (startsAutomaticDrag(*event))
        return;
    guarded([&] { mousePress(event); });
}

// Order of precedence: marker pick, edit dialogs, region handlers, then the value hint; each
// earlier step that takes the press ends it.
void TWkChart::mousePress(QMouseEvent* event) {
    const int x = event->position().toPoint().x();
    const int y = event->position().toPoint().y();
    if (FOptions.MouseDragObjects && !FDragFloatingMarker && pickFloatingMarker(x, y))
        return;
    if (FOptions.MouseEdit && handleEditRegions(x, y))
        return;
    if (fireRegionEvents(x, y))
        return;
    if (!FOptions.MouseInfo)
        return;
    FStartDrag = false;
    FMouseDownX = x;
    FMouseDownY = y;
    // The right edge reaches 10 pixels past the plot, so the legend-width handle can be grabbed.
    const bool inValues = FOptions.YStartOffset < y && y < FOptions.YStartOffset + FOptions.YEnd &&
                          FOptions.XStartOffset < x &&
                          x < FOptions.XStartOffset + FOptions.XEnd + 10;
    if (!inValues)
        return;
    // The band from 5 pixels inside to 10 pixels past the plot's end starts a legend-width drag
    // instead of a hint; mouseRelease applies it.
    if (x > FOptions.XStartOffset + FOptions.XEnd - 5) {
        FStartDrag = true;
        setCursor(Qt::SizeHorCursor);
        return;
    }
    if (FOptions.ChartKind == ckChartPieChart || FOptions.ChartKind == ckChartDeltaAverage)
        return;
    showValueHint(event->button(), event->modifiers(), x, y);
}

// The first marker in list order that is within reach wins. Reach is twice MarkerSize, so size 4
// picks within 7 pixels.
bool TWkChart::pickFloatingMarker(int x, int y) {
    const int reach = 2 * FOptions.MarkerSize;
    for (const auto& m : FFloatingMarkers) {
        if (!m->Visible || !(m->XDraggable || m->YDraggable))
            continue;
        if (std::abs(x - m->RawX) >= reach)
            continue;
        // A marker with no shape is picked by its column alone, anywhere along its height.
        if (m->Marker != pmkNone && std::abs(y - m->RawY) >= reach)
            continue;
        FDragFloatingMarker = m.get();
        m->Dragging = true;
        if (OnBeginFloatingMarkerDrag)
            OnBeginFloatingMarkerDrag(this, m.get());
        return true;
    }
    return false;
}

bool TWkChart::handleEditRegions(int x, int y) {
    // Left of the plot, the scale dialog always opens; editYScale fires OnYAxisClick afterwards.
    if (x < FOptions.XStartOffset) {
        editYScale();
        return true;
    }
    // The title and X-header dialogs open only when no handler is set for that region.
    if (y < FOptions.YStartOffset && !OnTitleClick) {
        editTitle();
        return true;
    }
    if (y > FOptions.YStartOffset + FOptions.YEnd && !OnXAxisClick) {
        editXAxisHeader();
        return true;
    }
    return false;
}

// True when the press ends here: a handler took it or freed the chart.
bool TWkChart::fireRegionEvents(int x, int y) {
    const QPointer<TWkChart> alive(this);
    if (x >= FOptions.XStartOffset) {
        // A title handler does not end the press unless it freed the chart, so the checks below
        // still run.
        if (y < FOptions.YStartOffset && OnTitleClick) {
            OnTitleClick(this);
            if (alive.isNull())
                return true;
        }
    } else if (OnYAxisClick) {
        OnYAxisClick(this);
        return true;
    }
    if (OnXAxisClick && y > FOptions.YEnd && x > FOptions.XStartOffset) {
        OnXAxisClick(this);
        return true;
    }
    if (OnAltYAxisClick && y < FOptions.YEnd && x > FOptions.XEnd) {
        OnAltYAxisClick(this);
        // The press goes on to the hint if the chart is still alive.
        return alive.isNull();
    }
    return false;
}

int TWkChart::valueIndexAt(int x) const {
    const int pens = std::max(1, FOptions.PenCount());
    // Beside the first or the last bar the nearest bar is meant, as with the line kind.
    const auto plotted = [this](int index) {
        return std::clamp(index, 0, std::max(0, FFrame.XValueCount - 1));
    };
    switch (FOptions.ChartKind) {
    case ckChartBar:
    case ckChartBarAverage: {
        // One slot per pen per value. With 2 pens, 10 values and 400 pixels, w is 20; x 130 past
        // XOrigin is slot 6, which is value 3.
        const int slotCount = pens * FFrame.XValueCount;
        if (slotCount <= 0)
            return 0;
        const double w = (FOptions.XEnd - FOptions.XStartOffset - 1.0) / slotCount;
        if (w <= 0.001)
            return 0;
        return plotted(static_cast<int>(std::floor((x - FFrame.XOrigin) / w)) / pens);
    }
    case ckChartStackedBar:
    case ckChartStackedBarAverage:
        if (FFrame.XPixelGap <= 0.001)
            return 0;
        // Half a gap is subtracted, since a stacked bar occupies the half-gap either side of its
        // column.
        return plotted(static_cast<int>(
            std::floor((x - FFrame.XOrigin - FFrame.XPixelGap / 2) / FFrame.XPixelGap)));
    default:
        return MouseToXValue(FOptions, FFrame, x, FData.ValueCount());
    }
}

int TWkChart::penIndexAt(int x, int valueIndex) const {
    const int pens = std::max(1, FOptions.PenCount());
    switch (FOptions.ChartKind) {
    case ckChartBar:
    case ckChartBarAverage: {
        const int slotCount = pens * FFrame.XValueCount;
        const double w =
            slotCount > 0 ? (FOptions.XEnd - FOptions.XStartOffset - 1.0) / slotCount : 0;
        if (w <= 0.001)
            return 0;
        const int slot = static_cast<int>(std::floor((x - FFrame.XOrigin) / w));
        // The slot within the value's group: slot 6 minus 3 * 2 is pen 0, clamped to the pens that
        // exist.
        return std::clamp(slot - valueIndex * pens, 0, pens - 1);
    }
    case ckChartNone:
    case ckChartMarkers:
        // These kinds keep whatever pen was last stored.
        return FMousePen;
    default:
        return 0;
    }
}

void TWkChart::showValueHint(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) {
    FMouseValue = valueIndexAt(x);
    FMousePen = penIndexAt(x, FMouseValue);
    // An index past the last value falls back to 0.
    if (FMouseValue < 0 || FMouseValue > FOptions.XValueCount)
        FMouseValue = 0;
    if (OnChartClick) {
        FMouseDownShowHint = false;
        FMouseDownHintBold = false;
        FMouseDownHintStrs.clear();
        // A press right of the plot end leaves the hint empty and unshown.
        if (x <= FOptions.XEnd) {
            // The handler fills in the hint through the chart's own fields, unless it frees it.
            bool showHint = false;
            bool bold = false;
            QStringList lines;
            const QPointer<TWkChart> alive(this);
            OnChartClick(this, button, shift, x, y, FMouseValue, FMousePen, showHint, bold, lines);
            if (alive.isNull())
                return;
            FMouseDownShowHint = showHint;
            FMouseDownHintBold = bold;
            FMouseDownHintStrs = lines;
        }
    } else if (button != Qt::LeftButton) {
        FMouseDownShowHint = false;
    } else {
        FMouseDownShowHint = true;
        FMouseDownHintBold = true;
        AutoHint();
    }
    if (FMouseDownShowHint) {
        FMouseLegend = true;
        update();
    }
}

void TWkChart::AutoHint() {
    FMouseDownHintStrs.clear();
    if (FOptions.XAxisDateTimeMode) {
        const QDateTime stamp = fromDateTimeValue(FData.Timestamp(FMouseValue));
        // An empty DateTimeFormat uses the current locale's short format.
        FMouseDownHintStrs << (FOptions.DateTimeFormat.isEmpty()
                                   ? QLocale().toString(stamp, QLocale::ShortFormat)
                                   : stamp.toString(FOptions.DateTimeFormat));
    } else if (FMouseValue >= 0 && FMouseValue < FOptions.XLegends.size()) {
        FMouseDownHintStrs << FOptions.XLegends[FMouseValue];
    }
    // Only pens with an entry in PenLegends get a line; an empty entry shows the 1-based pen
    // number, as in "2 : 12.500 V".
    for (int i = 0; i < FOptions.PenCount() && i < FOptions.PenLegends.size(); ++i) {
        const QString& legend = FOptions.PenLegends[i];
        const double value = FData.Value(i, FMouseValue);
        QString line = legend.isEmpty() ? QString::number(i + 1) : legend;
        line += QStringLiteral(" : ");
        line += std::isnan(value) ? QStringLiteral(" n/a ") : fixedValueText(value);
        if (i < FOptions.PenUnit.size())
            line += QStringLiteral(" ") + FOptions.PenUnit[i];
        FMouseDownHintStrs << line;
    }
}

void TWkChart::paintHintBox(TCanvas& canvas) {
    canvas.Font = Font;
    canvas.Pen = TPen{clBlack, psSolid, 1};
    int w = 100;
    int h = 8;
    for (const QString& line : FMouseDownHintStrs) {
        const TSize extent = canvas.TextExtent(line);
        w = std::max(w, extent.cx);
        h = std::max(h, extent.cy);
    }
    // Line height is the tallest line plus 7%, plus 1: 14 pixels give 15 + 1 = 16.
    h = RoundHalfEven(h * 1.07) + 1;
    int x = FMouseDownX;
    int y = FMouseDownY;
    // The placeholder box is drawn at the pointer without being pulled back inside the control.
    if (FMouseDownHintStrs.isEmpty()) {
        const QString text = QStringLiteral("No values here!");
        w = std::max(w, canvas.TextWidth(text));
        canvas.Brush = TBrush{FOptions.HintColor, bsSolid};
        canvas.Rectangle(x + 3, y + 3, x + w + 8, y + h + 3);
        canvas.Brush = TBrush{FOptions.PaperColor(), bsSolid};
        canvas.Rectangle(x, y, x + w + 5, y + h);
        canvas.Brush = TBrush{FOptions.HintColor, bsSolid};
        canvas.TextOut(x + 2, y + 1, text);
        return;
    }
    w += 25;
    const int a = h * static_cast<int>(FMouseDownHintStrs.size()) + 8;
    // The box is moved up or left so it ends inside the control.
    if (y + a > height())
        y = height() - a;
    if (x + w > width())
        x = width() - w;
    canvas.Brush = TBrush{FOptions.PaperColor(), bsSolid};
    // A shadow in the paper colour, offset 3 pixels down and right, under the box.
    canvas.Rectangle(x + 3, y + 3, x + w + 3, y + a + 3);
    canvas.Brush = TBrush{FOptions.HintColor, bsSolid};
    canvas.Rectangle(x, y, x + w, y + a);
    for (int i = 0; i < FMouseDownHintStrs.size(); ++i) {
        canvas.Font = Font;
        if (i == 0 && FMouseDownHintBold)
            canvas.Font.Style |= fsBold;
        canvas.TextOut(x + 2, y + i * h + 4 + 1, FMouseDownHintStrs[i]);
    }
}

void TWkChart::editYScale() {
    TWkChartYAxisOptions& axis = FOptions.PrimaryYAxis();
    const QString current = numberText(axis.YMax());
    QString text = current;
    // The question runs the event loop, and the handler may free the chart.
    const QPointer<TWkChart> alive(this);
    if (!uiHost().inputQuery(QStringLiteral("Graph Scale"),
                             QStringLiteral("Y Axis Scale: %1").arg(current), text) ||
        alive.isNull())
        return;
    // The parsed maximum replaces the old one only after the dialog was confirmed and the chart
    // survived it.
    axis.SetYMax(TextToFloatDef(text, ' ', axis.YMax()));
    if (OnYAxisClick)
        OnYAxisClick(this);
    // OnYAxisClick may free the chart too, so alive is checked again before replotting.
    if (!alive.isNull())
        PlotGraph();
}

void TWkChart::editTitle() {
    QString text = FOptions.Title;
    const QPointer<TWkChart> alive(this);
    const bool answered =
        uiHost().inputQuery(QStringLiteral("Graph Header"),
                            QStringLiteral("Current Header: %1").arg(FOptions.Title), text);
    if (alive.isNull())
        return;
    if (answered)
        FOptions.Title = text;
    // Replots even when the dialog was cancelled.
    PlotGraph();
}

void TWkChart::editXAxisHeader() {
    QString text = FOptions.XAxisHeader;
    const QPointer<TWkChart> alive(this);
    const bool answered =
        uiHost().inputQuery(QStringLiteral("Graph Header"),
                            QStringLiteral("X Axis Header: %1").arg(FOptions.XAxisHeader), text);
    if (alive.isNull())
        return;
    if (answered)
        FOptions.XAxisHeader = text;
    PlotGraph();
}

void TWkChart::mouseMoveEvent(QMouseEvent* event) {
    TWkExGraphicControl::mouseMoveEvent(event);
    // A move claimed by the control drag, or one without a marker drag, does nothing more.
    if (FDrag->MouseMoved(event->globalPosition().toPoint()) || !FDragFloatingMarker)
        return;
    const int x = event->position().toPoint().x();
    int y = event->position().toPoint().y();
    // XEnd is raised to at least XStartOffset, so the clamp's bounds stay ordered.
    if (FDragFloatingMarker->XDraggable)
        FDragFloatingMarker->RawX =
            std::clamp(x, FOptions.XStartOffset, std::max(FOptions.XStartOffset, FOptions.XEnd));
    if (FDragFloatingMarker->YDraggable) {
        // The min comes before the max, so YStartOffset wins if the axis row lies above it.
        y = std::min(y, FFrame.XAxisRow);
        FDragFloatingMarker->RawY = std::max(y, FOptions.YStartOffset);
    }
    update();
}

void TWkChart::mouseReleaseEvent(QMouseEvent* event) {
    // Ends the resize cursor a legend-width drag set.
    unsetCursor();
    TWkExGraphicControl::mouseReleaseEvent(event);
    // A drop handler may free the chart. After a drag the release still ends a hint.
    const QPointer<TWkChart> alive(this);
    FDrag->MouseReleased(event->globalPosition().toPoint());
    if (alive.isNull())
        return;
    guarded([&] { mouseRelease(event); });
}

void TWkChart::mouseRelease(QMouseEvent* event) {
    const int x = event->position().toPoint().x();
    if (FOptions.MouseDragObjects && FDragFloatingMarker) {
        TWkChartFloatingMarker* marker = FDragFloatingMarker;
        marker->Dragging = false;
        // Only the directions the marker may be dragged in move it.
        if (marker->XDraggable)
            marker->SetXPosition(MouseToXValue(FOptions, FFrame, marker->RawX, FData.ValueCount()));
        if (marker->YDraggable)
            marker->SetYPosition(MouseToYValue(FOptions, FFrame, marker->RawY));
        // Cleared before the handler, so the handler may delete the marker.
        FDragFloatingMarker = nullptr;
        if (OnEndFloatingMarkerDrag) {
            const QPointer<TWkChart> alive(this);
            OnEndFloatingMarkerDrag(this, marker);
            if (alive.isNull())
                return;
        }
    } else {
        if (FStartDrag) {
            // Moving 20 pixels left from the press widens the legend by 20 and shortens XEnd by
            // 20.
            FOptions.LegendWidth += FMouseDownX - x;
            FOptions.XEnd += x - FMouseDownX;
            PlotGraph();
        }
        if (FMouseLegend) {
            // The replot and the final update erase the hint box.
            PlotGraph();
            FMouseLegend = false;
        }
        FStartDrag = false;
    }
    update();
}
