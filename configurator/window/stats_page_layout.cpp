/*
 * Lays out the statistics page at fixed coordinates. On the left is a chart with its range edits;
 * next come two pen choices with their colours; on the right is a read-only value table of five
 * columns by eight axes. Below the table are the report rate and a reset button. Positions derive
 * from the table's right edge, so the chart takes the width that is left over.
 */
#include "configurator/model/item_lists.h"
#include "configurator/window/color_combo.h"
#include "configurator/window/design_items.h"
#include "configurator/window/form_layout.h"
#include "configurator/window/tab_order.h"
#include "configurator/window/widget_factory.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The value table fills the page's right side; its columns are as wide as their longest caption
// word in either language ("Изменений/с").
constexpr int FieldWidth = 84;
// Each column is the field width plus a 3-pixel gap: 87.
constexpr int FieldStep = FieldWidth + 3;
constexpr int TableRight = 1170;
// Five columns back from the right edge: 1170 − 5×87 = 735.
constexpr int TableLeft = TableRight - 5 * FieldStep;
// The axis numbers sit 28 pixels left of the table, at 707. The chart ends 14 pixels before them,
// so it is 693 wide.
constexpr int AxisNumberLeft = TableLeft - 28;
constexpr int ChartWidth = AxisNumberLeft - 14;
// The pen boxes show only a colour, no name.
constexpr int PenBoxWidth = 38;

} // namespace

// Tab groups: the chart, its range edits, the pens, the value table, the rate with its reset.
void BuildStatisticsPage(QWidget* page) {
    TabGroups tabs(page);
    MakeChart(page, QStringLiteral("joy_osi_visual"), {4, 4, ChartWidth, 440});
    tabs.EndGroup();
    // The range edits sit just right of the chart at x 703: max at the top, min at y 422 near the
    // chart's foot.
    constexpr int RangeLeft = ChartWidth + 10;
    MakeEdit(page, QStringLiteral("joy_osi_visual_max"), QStringLiteral("16384"),
             {RangeLeft, 4, 70, 22});
    MakeEdit(page, QStringLiteral("joy_osi_visual_min"), QStringLiteral("0"),
             {RangeLeft, 422, 70, 22});
    tabs.EndGroup();
    const QStringList pens = RangeAxisItems(); // "--", axes "1".."8"
    MakeCombo(page, QStringLiteral("joy_osi_use_01"), pens, {850, 4, 60, 22});
    MakeCombo(page, QStringLiteral("joy_osi_use_02"), pens, {850, 32, 60, 22});
    MakeColorCombo(page, QStringLiteral("joy_osi_clr_01"), {916, 4, PenBoxWidth, 22}, coStdColors)
        ->SetColorValue(clRed);
    MakeColorCombo(page, QStringLiteral("joy_osi_clr_02"), {916, 32, PenBoxWidth, 22}, coStdColors)
        ->SetColorValue(clBlue);
    tabs.EndGroup();
    const char* headers[][2] = {{"lbl_joy_osi_raw", "Raw"},
                                {"lbl_joy_osi_min", "Min"},
                                {"lbl_joy_osi_max", "Max"},
                                {"lbl_joy_osi_stp", "Step"},
                                {"lbl_joy_osi_fps", "Changes/s"}};
    const char* fields[] = {"joy_osi_raw_%1", "joy_osi_min_%1", "joy_osi_max_%1", "joy_osi_stp_%1",
                            "joy_osi_fps_%1"};
    constexpr int FirstRowTop = 98;
    for (int f = 0; f < 5; ++f) {
        // Column f starts at 735 + 87·f. The rate column, f 4, starts at 1083 and ends at 1167,
        // inside TableRight.
        const int x = TableLeft + FieldStep * f;
        MakeFlatCaption(page, QString::fromLatin1(headers[f][0]),
                        QString::fromLatin1(headers[f][1]), {x, 64, FieldWidth, 30});
        for (int axis = 1; axis <= 8; ++axis) {
            // The row of axis n is at 98 + 24·(n−1). Axis 8 sits at 266 and its edit ends at 288,
            // above the rate line at 306.
            MakeEdit(page, NumberName(fields[f], axis, 2), QStringLiteral("x"),
                     {x, FirstRowTop + 24 * (axis - 1), FieldWidth, 22})
                ->setReadOnly(true);
        }
    }
    for (int axis = 1; axis <= 8; ++axis) {
        // Unnamed labels number the rows 1 to 8, just left of the table.
        MakeLabel(page, QString(), QString::number(axis),
                  {AxisNumberLeft, FirstRowTop + 24 * (axis - 1), 24, 22})
            ->setAlignment(Qt::AlignCenter);
    }
    tabs.EndGroup();
    // The rate line and the reset button start at the table's left edge, below the eighth row.
    MakeLabel(page, QStringLiteral("lbl_usb_pps"), QStringLiteral("Reports/s"),
              {TableLeft, 306, 150, 22});
    MakeEdit(page, QStringLiteral("joy_usbpps"), QString(), {TableLeft + 154, 306, 80, 22})
        ->setReadOnly(true);
    MakeButton(page, QStringLiteral("JoyStatReset"), QStringLiteral("Reset"),
               {TableLeft, 338, 234, 26});
    tabs.Apply();
}
