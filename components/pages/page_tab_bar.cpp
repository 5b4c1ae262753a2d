/*
 * Routes the bar's key, wheel and shortcut events through the owning page control, and lets the
 * control draw each visible tab when a painter is attached.
 */
#include "components/pages/page_tab_bar.h"

#include "platform/ui/reported_step.h"
#include "components/pages/page_control.h"
#include "platform/ui/canvas.h"

TWkPageTabBar::TWkPageTabBar(TWkPageControl& owner) : QTabBar(&owner), owner_(owner) {}

bool TWkPageTabBar::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::Wheel:
    case QEvent::Shortcut: {
        // OnChanging runs here; the bar is no library control with the layer's net.
        bool result = true;
        // result stays true when the handling never runs, so the event then counts as handled.
        RunReported([&] { owner_.ChangeOnlyWhenAllowed([&] { result = QTabBar::event(event); }); });
        return result;
    }
    default:
        return QTabBar::event(event);
    }
}

void TWkPageTabBar::paintEvent(QPaintEvent* event) {
    if (!owner_.TabPainter()) {
        QTabBar::paintEvent(event);
        return;
    }
    TCanvas canvas(this);
    int visibleIndex = 0;
    for (int index = 0; index < count(); ++index) {
        if (!isTabVisible(index))
            continue;
        // visibleIndex counts visible tabs only: with tab 1 hidden, tabs 0 and 2 are drawn as 0
        // and 1.
        owner_.DrawTab(canvas, visibleIndex++, FromQRect(tabRect(index)), index == currentIndex());
    }
}
