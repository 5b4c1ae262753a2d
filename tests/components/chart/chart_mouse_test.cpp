/*
 * Drives a plotted chart with Qt mouse events and checks what each click opens, changes or
 * reports. Each test builds a MouseFixture, which fills two pens with 11 values (45 and 75), plots
 * them, and installs a RecordingUiHost for its lifetime, so input dialogs are answered from a
 * queue and logged instead of shown. The helpers deliver each press, move or release straight to
 * the widget with sendEvent, so the chart's handlers have run before the next assertion. Pointer
 * positions come from the plot layout: the Y axis is at x 45, and value index v lies at column
 * round(45 + v * 22.9).
 */
#include "chart_fixture.h"
#include "tests/support/recording_ui_host.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Builds the event at widget-local (x, y) and maps the same point to global coordinates. A release
// reports no buttons still held (Qt::NoButton), while a press or move reports the given button as
// held, as Qt does for real input.
void mouse(QWidget* w, QEvent::Type type, int x, int y, Qt::MouseButton button = Qt::LeftButton) {
    const QPointF at(x, y);
    QMouseEvent event(type, at, w->mapToGlobal(at), button,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : button, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

// Only presses. The caller sends the release itself when it needs to check the state in between,
// such as a hint that stays up until release.
void click(QWidget* w, int x, int y, Qt::MouseButton button = Qt::LeftButton) {
    mouse(w, QEvent::MouseButtonPress, x, y, button);
}

// Members are built in declaration order, so host exists before guard takes it in the initialiser
// list, and guard is destroyed before host.
struct MouseFixture : ChartFixture {
    MouseFixture() : guard(host) {
        // Plotting here means every test starts from a drawn picture whose columns and rows match
        // the layout numbers used below.
        fill(11, 45, 75);
        chart->PlotGraph();
    }
    RecordingUiHost host;
    ScopedUiHost guard;
};

} // namespace

// Every case gets a fresh fixture, so answers and handlers do not carry over. A click at (20, 100)
// lies left of the Y axis and opens the scale dialog, which shows the current top of 100. Only
// "250" changes YMax. Text that is no number still fires OnYAxisClick but keeps 100, and a
// cancelled dialog keeps 100 and fires nothing.
TEST(ChartMouse, ScaleDialogSetsTheTopOfTheAxis) {
    const struct {
        const char* name;
        std::optional<QString> answer;
        double yMax;
        int axisClicks;
    } cases[] = {
        {"confirmed number", QStringLiteral("250"), 250, 1},
        {"confirmed text that is no number", QStringLiteral("lots"), 100, 1},
        {"cancelled", std::nullopt, 100, 0},
    };
    for (const auto& c : cases) {
        MouseFixture f;
        int axisClicks = 0;
        f.chart->OnYAxisClick = [&](TWkChart*) {
            ++axisClicks;
        };
        // A std::nullopt answer stands for the user cancelling the dialog.
        f.host.inputAnswers.push_back(c.answer);
        click(f.chart, 20, 100);
        EXPECT_EQ(f.host.log,
                  QStringList{QStringLiteral("inputQuery: Graph Scale | Y Axis Scale: 100 | 100")})
            << c.name;
        EXPECT_EQ(f.chart->Options().PrimaryYAxis().YMax(), c.yMax) << c.name;
        EXPECT_EQ(axisClicks, c.axisClicks) << c.name;
    }
}

// Row 5 lies above the plot and row 195 below it, so the two clicks open the title dialog and then
// the X-axis header dialog. They take the queued answers in that order. The empty header leaves
// both the shown value and the default blank in the log.
TEST(ChartMouse, HeaderDialogsEditTitleAndXAxisHeader) {
    MouseFixture f;
    f.chart->Options().Title = QStringLiteral("Old");
    f.host.inputAnswers = {QStringLiteral("Live"), QStringLiteral("Samples")};
    click(f.chart, 150, 5);
    click(f.chart, 150, 195);
    EXPECT_EQ(f.host.log,
              (QStringList{
                  QStringLiteral("inputQuery: Graph Header | Current Header: Old | Old"),
                  QStringLiteral("inputQuery: Graph Header | X Axis Header:  | "),
              }));
    EXPECT_EQ(f.chart->Options().Title, QStringLiteral("Live"));
    EXPECT_EQ(f.chart->Options().XAxisHeader, QStringLiteral("Samples"));
}

// A right press must not open a hint, and its release is sent so the left press that follows
// starts from no held button. The log check shows that neither click opened a dialog.
TEST(ChartMouse, LeftClickShowsAHintUntilReleaseRightClickShowsNone) {
    MouseFixture f;
    click(f.chart, 150, 100, Qt::RightButton);
    EXPECT_FALSE(f.chart->HintShown());
    mouse(f.chart, QEvent::MouseButtonRelease, 150, 100, Qt::RightButton);

    click(f.chart, 150, 100);
    EXPECT_TRUE(f.chart->HintShown());
    EXPECT_TRUE(f.chart->HintLines().isEmpty()); // no legends: "No values here!"
    mouse(f.chart, QEvent::MouseButtonRelease, 150, 100);
    EXPECT_FALSE(f.chart->HintShown());
    EXPECT_TRUE(f.host.log.isEmpty());
}

// Pen 1 gets an empty legend and no unit, because PenUnit has one entry, and a NaN value. So its
// line shows the 1-based pen number "2" and " n/a ".
TEST(ChartMouse, HintNamesTheValuePlottedUnderThePointer) {
    MouseFixture f;
    f.chart->Options().PenLegends = QStringList{"X", ""};
    f.chart->Options().PenUnit = QStringList{"mm"};
    f.chart->Data().SetValue(0, 7, 12.5);
    f.chart->Data().SetValue(1, 7, std::nan(""));
    f.chart->PlotGraph();
    // round(45 + 160.3) = 205. At dx of -10 and +10 (195 and 215) the pointer is still nearer
    // value 7 than column 182 (value 6) or 228 (value 8), so all three clicks name value 7.
    const int x = RoundHalfEven(45 + 7 * 22.9);
    for (const int dx : {-10, 0, 10}) {
        click(f.chart, x + dx, 100);
        EXPECT_EQ(f.chart->HintLines(),
                  (QStringList{QStringLiteral("X : 12.500 mm"), QStringLiteral("2 :  n/a ")}))
            << dx;
        mouse(f.chart, QEvent::MouseButtonRelease, x + dx, 100);
    }
}

// A handler that deletes the chart during the press must leave Qt's event delivery with nothing
// more to do for it. The event has to come back accepted, and the QPointer has to see the chart
// gone.
TEST(ChartMouse, AHandlerThatFreesTheChartEndsThePress) {
    const struct {
        const char* name;
        QPoint at;
        std::function<void(TWkChart&, std::function<void(TWkChart*)>)> handle;
    } cases[] = {
        {"value click",
         {100, 120},
         [](TWkChart& chart, std::function<void(TWkChart*)> free) {
             chart.OnChartClick = [free](TWkChart* sender, Qt::MouseButton, Qt::KeyboardModifiers,
                                         int, int, int, int, bool&, bool&, QStringList&) {
                 free(sender);
             };
         }},
        {"title click",
         {100, 5},
         [](TWkChart& chart, std::function<void(TWkChart*)> free) {
             chart.OnTitleClick = [free](TWkChart* sender) {
                 free(sender);
             };
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MouseFixture f;
        // f.chart is cleared inside the handler, so only this QPointer can tell afterwards whether
        // the widget really was destroyed.
        const QPointer<TWkChart> watched(f.chart);
        // The handler belongs to the chart: nothing of it is read after the delete.
        c.handle(*f.chart, [&f](TWkChart* sender) {
            // The pointer is cleared before the delete, so the fixture no longer holds the freed
            // chart.
            f.chart = nullptr;
            delete sender;
        });
        // The event is built here instead of through mouse(), because the test reads isAccepted()
        // on this object after delivery.
        QMouseEvent press(QEvent::MouseButtonPress, c.at, watched->mapToGlobal(c.at),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(watched.data(), &press);
        EXPECT_TRUE(watched.isNull());
        // Qt hands an ignored press on to the parent, reading the freed chart to find it.
        EXPECT_TRUE(press.isAccepted());
    }
}

// round(45 + 3 * 22.9) = 114 puts the middle press on value 3. Row 120 is nearer pen 0's line
// (value 45, row 108) than pen 1's (row 55), so the handler gets pen 0. The hint then shows
// exactly the lines the handler appended, and the handler's bold and show flags are honoured.
TEST(ChartMouse, ClickHandlerGetsTheValueAndFillsTheHint) {
    MouseFixture f;
    int calls = 0;
    f.chart->OnChartClick = [&](TWkChart*, Qt::MouseButton button, Qt::KeyboardModifiers, int,
                                int y, int value, int pen, bool& show, bool& bold,
                                QStringList& lines) {
        ++calls;
        EXPECT_EQ(button, Qt::MiddleButton);
        EXPECT_EQ(y, 120);
        EXPECT_EQ(value, 3);
        EXPECT_EQ(pen, 0);
        show = true;
        bold = false;
        lines << QStringLiteral("three");
    };
    // The handler's own EXPECTs check the arguments, and calls checks that it ran exactly once.
    click(f.chart, RoundHalfEven(45 + 3 * 22.9), 120, Qt::MiddleButton);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(f.chart->HintLines(), QStringList{QStringLiteral("three")});
    mouse(f.chart, QEvent::MouseButtonRelease, 100, 120, Qt::MiddleButton);

    // Right of the plot but still in the click region: no call, no hint.
    click(f.chart, f.chart->Options().XEnd + 3, 120, Qt::MiddleButton);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(f.chart->HintShown());
}

// The marker starts at value 2, column round(90.8) = 91. It is pressed one pixel off its painted
// point and dropped at round(182.4) + 2 = 184, which is nearest value 6 (value 7 is at 205). Only
// XDraggable is set, so the drop leaves YPosition at 50. One begin and one end callback must fire,
// and no hint may appear during the drag.
TEST(ChartMouse, DraggedMarkerTakesTheValueWhereItWasDropped) {
    MouseFixture f;
    f.chart->Options().MouseDragObjects = true;
    TWkChartFloatingMarker* marker = f.chart->AddFloatingMarker();
    marker->Visible = true;
    marker->XDraggable = true;
    marker->SetXPosition(2);
    marker->SetYPosition(50);
    f.chart->grab(); // paints the marker and fixes its position
    ASSERT_EQ(marker->RawX, RoundHalfEven(45 + 2 * 22.9));
    int begun = 0;
    int ended = 0;
    f.chart->OnBeginFloatingMarkerDrag = [&](TWkChart*, TWkChartFloatingMarker* m) {
        EXPECT_EQ(m, marker);
        ++begun;
    };
    f.chart->OnEndFloatingMarkerDrag = [&](TWkChart*, TWkChartFloatingMarker*) {
        ++ended;
    };
    // Pressing beside RawX and RawY, not on them, checks that the grab accepts a point near the
    // marker.
    click(f.chart, marker->RawX + 1, marker->RawY - 1);
    mouse(f.chart, QEvent::MouseMove, RoundHalfEven(45 + 6 * 22.9) + 2, 30);
    mouse(f.chart, QEvent::MouseButtonRelease, RoundHalfEven(45 + 6 * 22.9) + 2, 30);
    EXPECT_EQ(begun, 1);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(marker->XPosition(), 6);
    EXPECT_EQ(marker->YPosition(), 50); // not draggable up and down
    EXPECT_FALSE(f.chart->HintShown());
}

// Deleting another marker in the middle of a drag must cancel the drag: no end callback fires and
// the dragged marker keeps value 2. The marker must still be placeable from code and draggable
// again afterwards. column(5) = RoundHalfEven(159.5) = 160, and the second drag ends at column(7)
// = 205, value 7.
TEST(ChartMouse, DeletingAMarkerDropsTheDragAndLeavesTheDraggedOneFree) {
    const struct {
        const char* name;
        std::function<void(TWkChart&, TWkChartFloatingMarker* other)> remove;
    } cases[] = {
        {"by index",
         [](TWkChart& c, TWkChartFloatingMarker*) {
             // Index 0 is other, the first marker added, so both cases delete the same marker
             // while dragged is held.
             c.DeleteFloatingMarker(0);
         }},
        {"by object",
         [](TWkChart& c, TWkChartFloatingMarker* other) {
             c.DeleteFloatingMarkerObj(other);
         }},
    };
    const auto column = [](int x) {
        return RoundHalfEven(45 + x * 22.9);
    };
    for (const auto& c : cases) {
        MouseFixture f;
        f.chart->Options().MouseDragObjects = true;
        TWkChartFloatingMarker* other = f.chart->AddFloatingMarker();
        TWkChartFloatingMarker* dragged = f.chart->AddFloatingMarker();
        for (TWkChartFloatingMarker* m : {other, dragged}) {
            m->Visible = true;
            m->XDraggable = true;
            m->SetYPosition(50);
        }
        other->SetXPosition(8);
        dragged->SetXPosition(2);
        // RawX and RawY are set by painting, so grab() must run before the press that aims at
        // them.
        f.chart->grab();
        int ended = 0;
        f.chart->OnEndFloatingMarkerDrag = [&](TWkChart*, TWkChartFloatingMarker*) {
            ++ended;
        };

        // The press is on the marker's painted point, and the move to column(4) (137) turns it
        // into a drag before the removal.
        click(f.chart, dragged->RawX, dragged->RawY);
        mouse(f.chart, QEvent::MouseMove, column(4), 30);
        ASSERT_TRUE(dragged->Dragging) << c.name;
        c.remove(*f.chart, other);
        EXPECT_FALSE(dragged->Dragging) << c.name;
        mouse(f.chart, QEvent::MouseButtonRelease, column(4), 30);
        EXPECT_EQ(ended, 0) << c.name << ": the drag was dropped";
        EXPECT_EQ(dragged->XPosition(), 2) << c.name;

        // After the cancelled drag the marker is moved and repainted so the next press finds it at
        // its new column.
        dragged->SetXPosition(5);
        f.chart->grab();
        EXPECT_EQ(dragged->RawX, column(5)) << c.name << ": placed from code";

        click(f.chart, dragged->RawX, dragged->RawY);
        mouse(f.chart, QEvent::MouseMove, column(7), 30);
        mouse(f.chart, QEvent::MouseButtonRelease, column(7), 30);
        EXPECT_EQ(ended, 1) << c.name;
        EXPECT_EQ(dragged->XPosition(), 7) << c.name << ": dragged again";
        EXPECT_FALSE(dragged->Dragging) << c.name;
    }
}

// Pressing two pixels left of the plot's right edge grabs the legend border instead of showing a
// hint. Releasing 10 pixels further left widens LegendWidth by exactly those 10 pixels.
TEST(ChartMouse, LegendEdgeDragWidensThePlot) {
    MouseFixture f;
    const int xEnd = f.chart->Options().XEnd;
    const int legend = f.chart->Options().LegendWidth;
    click(f.chart, 45 + xEnd - 2, 100);
    EXPECT_FALSE(f.chart->HintShown());
    mouse(f.chart, QEvent::MouseButtonRelease, 45 + xEnd - 12, 100);
    EXPECT_EQ(f.chart->Options().LegendWidth, legend + 10);
}

// The press at XEnd - 10 and row 185, near the lower right corner of the 300 × 200 control, would
// place a two-line box past both edges. After grab() the box's black border must sit on column 298
// and the last row (199), with HintColor inside at row 170.
TEST(ChartMouse, HintBoxNearTheLowerRightCornerIsMovedInside) {
    MouseFixture f;
    f.chart->Options().PenLegends = QStringList{"X", "Y"};
    f.chart->PlotGraph();
    click(f.chart, f.chart->Options().XEnd - 10, 185);
    ASSERT_EQ(f.chart->HintLines().size(), 2);
    const QImage screen = f.chart->grab().toImage();
    // The box ends at the control's last row and column instead of running past them.
    EXPECT_EQ(screen.pixel(298, 199), Rgb(clBlack));
    EXPECT_EQ(screen.pixel(298, 170), Rgb(f.chart->Options().HintColor));
}

// Four values of two pens give eight slots. x 170 falls in slot 4 (45 + 4 * 28.75 = 160 to
// 188.75), pen 0's bar of value 2, and x 200 falls in slot 5, pen 1's bar of the same value. The
// pixel checks confirm the blue bar is where the click will land.
TEST(ChartMouse, BarClickNamesTheBarUnderThePointer) {
    ChartFixture f;
    f.fill(4, 25, 50);
    TWkChartOptions& options = f.chart->Options();
    options.ChartKind = ckChartBar;
    options.SetPenColor(1, clBlue);
    f.chart->PlotGraph();
    // Eight bar slots of 28.75 pixels; pen 1 at value 2 is slot 5: columns 190..214, from row
    // 100 down to the axis.
    EXPECT_EQ(f.picture(200, 150), Rgb(clBlue));
    EXPECT_EQ(f.picture(200, 95), Rgb(options.PaperColor()));
    EXPECT_EQ(f.picture(188, 150), Rgb(options.PaperColor()));

    int value = -1;
    int pen = -1;
    f.chart->OnChartClick = [&](TWkChart*, Qt::MouseButton, Qt::KeyboardModifiers, int, int, int v,
                                int p, bool&, bool&, QStringList&) {
        value = v;
        pen = p;
    };
    click(f.chart, 200, 150);
    EXPECT_EQ(value, 2);
    EXPECT_EQ(pen, 1);
    click(f.chart, 170, 150);
    EXPECT_EQ(value, 2);
    EXPECT_EQ(pen, 0);
}

// An empty legend names the pen "1". Clicks right of the last bar must resolve to value index 9
// (90), and clicks at x 50, left of or on the first bar, to index 0, for both bar kinds.
TEST(ChartMouse, ABarHintBesideTheLastBarNamesTheLastValue) {
    // One pen of ten values 0, 10, .. 90; the last bar ends left of x 285.
    const struct {
        const char* name;
        TWkChartKind kind;
        int x;
        const char* line;
    } cases[] = {
        {"bars: on the last bar", ckChartBar, 270, "1 : 90.000"},
        {"bars: beside the last bar", ckChartBar, 295, "1 : 90.000"},
        {"bars: on the first bar", ckChartBar, 50, "1 : 0.000"},
        {"stacked: on the last bar", ckChartStackedBar, 275, "1 : 90.000"},
        {"stacked: beside the last bar", ckChartStackedBar, 290, "1 : 90.000"},
        {"stacked: left of the first bar", ckChartStackedBar, 50, "1 : 0.000"},
    };
    for (const auto& c : cases) {
        ChartFixture f;
        TWkChartOptions& options = f.chart->Options();
        options.ChartKind = c.kind;
        options.PenLegends = QStringList{QString()};
        for (int v = 0; v < 10; ++v)
            f.chart->Data().SetValue(0, v, 10 * v);
        f.chart->PlotGraph();
        click(f.chart, c.x, 150);
        EXPECT_EQ(f.chart->HintLines(), QStringList{QString::fromUtf8(c.line)}) << c.name;
    }
}
