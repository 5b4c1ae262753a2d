// The chart's double click, popup menu and drags of the chart itself onto another control.

#include "components/chart/chart.h"
#include "tests/support/recording_ui_host.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

// A control that takes every drag and records what was dropped on it.
class DropTarget : public QWidget, public IWkDragControl {
public:
    using QWidget::QWidget;
    // Accepting every drag and keeping each dropped source in order lets a test see whether the
    // chart was dropped here and what was dropped. The start and end hooks do nothing.
    bool DragOver(QObject*, int, int, TDragState) override { return true; }
    void DragDrop(QObject* source, int, int) override { dropped.push_back(source); }
    void DoStartDrag(QObject*&) override {}
    void DoEndDrag(QObject*, int, int) override {}
    int DragCursor() const override { return crDrag; }

    // Qt's lists hand memcmp a null pointer when two empty ones are compared.
    std::vector<QObject*> dropped;
};

// A plotted chart of two pens beside a drop target, on a shown page.
class ChartInputTest : public ::testing::Test {
protected:
    // The chart fills the left 300×200 of the page, and the target spans 350 to 449 across and 10
    // to 109 down. Two pens hold 11 points each, pen 0 at 45 and pen 1 at 75, and the page is
    // shown and made active before the graph is plotted.
    void SetUp() override {
        page.resize(500, 220);
        chart = new TWkChart(&page);
        chart->setGeometry(0, 0, 300, 200);
        target = new DropTarget(&page);
        target->setGeometry(350, 10, 100, 100);
        chart->Options().SetPenCount(2);
        for (int v = 0; v < 11; ++v) {
            chart->Data().SetValue(0, v, 45);
            chart->Data().SetValue(1, v, 75);
        }
        page.show();
        QApplication::setActiveWindow(&page);
        chart->PlotGraph();
    }

    void Mouse(QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
        // Sends the event synchronously in chart coordinates; a release holds no buttons.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
        QMouseEvent event(type, at, chart->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(chart, &event);
    }
    // Where the chart sees the pointer when it is over the target.
    QPoint OverTarget() const { return chart->mapFromGlobal(target->mapToGlobal(QPoint(20, 20))); }

    // host and its guard are declared before page, so they outlive it, and the chart is destroyed
    // while the guard is still in place.
    RecordingUiHost host;
    ScopedUiHost guard{host};
    QWidget page;
    TWkChart* chart = nullptr;
    DropTarget* target = nullptr;
};

// Both points are in chart coordinates: one lies inside the plotted area, the other 20 px from the
// left edge, beside the Y axis.
const QPoint InValues(150, 100);
const QPoint BesideYAxis(20, 100);

TEST_F(ChartInputTest, ALeftDoubleClickFiresOnDblClickAndIsPressedAgain) {
    const struct {
        Qt::MouseButton button;
        int dblClicks;
        bool hint;
    } cases[] = {{Qt::LeftButton, 1, true}, {Qt::RightButton, 0, false}};
    for (const auto& c : cases) {
        int dblClicks = 0;
        chart->OnDblClick = TNotifyEvent::FromCallable([&](QObject* sender) {
            EXPECT_EQ(sender, chart);
            EXPECT_FALSE(chart->HintShown()) << "fired before the press";
            ++dblClicks;
        });
        Mouse(QEvent::MouseButtonPress, InValues, c.button);
        Mouse(QEvent::MouseButtonRelease, InValues, c.button);
        Mouse(QEvent::MouseButtonDblClick, InValues, c.button);
        EXPECT_EQ(dblClicks, c.dblClicks) << c.button;
        EXPECT_EQ(chart->HintShown(), c.hint) << c.button;
        Mouse(QEvent::MouseButtonRelease, InValues, c.button);
        EXPECT_FALSE(chart->HintShown());
    }
}

TEST_F(ChartInputTest, TheContextPopupShowsThePopupMenu) {
    const auto ask = [&](QContextMenuEvent::Reason reason) {
        QContextMenuEvent event(reason, InValues, chart->mapToGlobal(InValues));
        QApplication::sendEvent(chart, &event);
        return event.isAccepted();
    };
    EXPECT_FALSE(ask(QContextMenuEvent::Mouse)) << "no menu: left to the parent";
    {
        QMenu menu;
        menu.addAction(QStringLiteral("Copy"));
        chart->SetPopupMenu(&menu);
        for (const auto reason : {QContextMenuEvent::Mouse, QContextMenuEvent::Keyboard}) {
            EXPECT_TRUE(ask(reason)) << reason;
            EXPECT_TRUE(menu.isVisible()) << reason;
            menu.hide();
        }
    }
    // Leaving the block destroys the menu, and the chart must let go of it.
    EXPECT_EQ(chart->PopupMenu(), nullptr);
}

TEST_F(ChartInputTest, AutomaticDragModeDragsTheChartInsteadOfItsOwnPress) {
    const struct {
        const char* name;
        TDragMode mode;
        TDragKind kind;
        bool drags;
    } cases[] = {
        {"automatic", dmAutomatic, dkDrag, true},
        {"manual", dmManual, dkDrag, false},
        {"docking", dmAutomatic, dkDock, false},
    };
    // In automatic drag mode, a press starts the drag instead of showing the hint; docking and
    // manual mode leave the press to the chart. While dragging, the chart shows the hand cursor
    // that SetDragCursor gave it.
    for (const auto& c : cases) {
        target->dropped.clear();
        host.log.clear();
        chart->SetDragMode(c.mode);
        chart->SetDragKind(c.kind);
        chart->SetDragCursor(crHandPoint);

        Mouse(QEvent::MouseButtonPress, InValues);
        EXPECT_EQ(chart->HintShown(), !c.drags) << c.name;
        Mouse(QEvent::MouseMove, OverTarget());
        EXPECT_EQ(chart->Dragging(), c.drags) << c.name;
        if (c.drags) {
            EXPECT_EQ(chart->cursor().shape(), Qt::PointingHandCursor) << c.name;
        }
        Mouse(QEvent::MouseButtonRelease, OverTarget());
        EXPECT_FALSE(chart->Dragging()) << c.name;
        // The chart is dropped on the target only when it drags, and then exactly once.
        EXPECT_EQ(target->dropped, c.drags ? std::vector<QObject*>{chart} : std::vector<QObject*>{})
            << c.name;
        EXPECT_FALSE(chart->HintShown()) << c.name;

        // Beside the Y axis a press opens the scale dialog, unless it starts a drag.
        host.inputAnswers.clear();
        Mouse(QEvent::MouseButtonPress, BesideYAxis);
        Mouse(QEvent::MouseButtonRelease, BesideYAxis);
        // A press and release beside the Y axis add one host log entry, unless the drag mode takes
        // the press.
        EXPECT_EQ(host.log.size(), c.drags ? 0 : 1) << c.name;
    }
}

TEST_F(ChartInputTest, ADragBegunFromCodeDropsTheChart) {
    Mouse(QEvent::MouseButtonPress, InValues);
    ASSERT_TRUE(chart->HintShown());
    // The drag is begun from code while the chart already holds a press with its hint shown;
    // moving and releasing over the target still drop the chart there.
    chart->BeginDrag(true);
    EXPECT_TRUE(chart->Dragging());
    Mouse(QEvent::MouseMove, OverTarget());
    Mouse(QEvent::MouseButtonRelease, OverTarget());
    EXPECT_EQ(target->dropped, std::vector<QObject*>{chart});
    EXPECT_FALSE(chart->Dragging());
    EXPECT_FALSE(chart->HintShown()) << "the release still ends the hint";
}

} // namespace
