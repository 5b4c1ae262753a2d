/*
 * Pages of a tab widget, where every user-driven page change is first offered to OnChanging
 * through CanChange. Tab-bar presses arrive through an event filter on the bar. Keys reaching the
 * control go through ChangeOnlyWhenAllowed, and with HandleGlobalTab on, an application-wide
 * filter turns Ctrl+Tab in the same window into StepPage. Each page's image index is stored as its
 * tab's data and rebuilt into icons whenever the index or the image list changes. The page area is
 * widened or narrowed by the client border after each Qt layout, and hints can come from the
 * control or the tab under the cursor.
 */
#include "components/pages/page_control.h"

#include "platform/ui/reported_step.h"
#include "components/pages/page_tab_bar.h"
#include "components/pages/tab_control_painter.h"

#include <QApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QPixmap>
#include <QPointer>
#include <QSignalBlocker>
#include <QStackedWidget>

TWkPageControl::TWkPageControl(QWidget* parent) : TWkExPageControl(parent) {
    // The filter lets FilterEvent see presses on the tab bar before Qt switches pages.
    setTabBar(new TWkPageTabBar(*this));
    tabBar()->installEventFilter(this);
    // Any change of a registered image list rebuilds all tab icons.
    FImageChangeLink.OnChange = [this](TImageList&) {
        UpdateTabImages();
    };
}

TWkPageControl::~TWkPageControl() {
    // The application filter is removed only when it was installed.
    if (FHandleGlobalTab)
        qApp->removeEventFilter(this);
    if (FTabPainter)
        FTabPainter->UnregisterClient(this);
}

void TWkPageControl::SetClientBorderWidth(int width) {
    if (width == FClientBorderWidth)
        return;
    FClientBorderWidth = width;
    ApplyClientBorder();
}

// Qt lays the pages out on resizes, tab changes and layout requests; each time the area it
// chose is widened by what the border gives up.
void TWkPageControl::ApplyClientBorder() {
    auto* stack = findChild<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly);
    if (!stack)
        return;
    // FWidenedArea is the geometry last set here. If the stack's geometry differs, Qt has laid it
    // out again and that becomes the new base. Otherwise the old base is reused, so repeated calls
    // do not widen it twice.
    if (stack->geometry() != FWidenedArea)
        FLaidOutArea = stack->geometry();
    // A width one less than the default grows each side by one pixel. A larger width gives a
    // negative grow and shrinks the area.
    const int grow = DefaultClientBorderWidth - FClientBorderWidth;
    FWidenedArea = FLaidOutArea.adjusted(-grow, -grow, grow, grow);
    stack->setGeometry(FWidenedArea);
}

void TWkPageControl::SetHideAllTabs(bool hide) {
    FHideAllTabs = hide;
    tabBar()->setVisible(!hide);
    // Out of the Tab order, still taking the focus on a click when it did.
    QWidget* active = currentWidget();
    // Only the current page is adjusted, and only when hiding. Showing the tabs again restores
    // nothing.
    if (hide && active)
        active->setFocusPolicy((active->focusPolicy() & Qt::ClickFocus) ? Qt::ClickFocus
                                                                        : Qt::NoFocus);
}

void TWkPageControl::SetHandleGlobalTab(bool on) {
    if (on == FHandleGlobalTab)
        return;
    FHandleGlobalTab = on;
    // The application filter sees key presses in every widget, and IsGlobalTabKey narrows them to
    // this window.
    if (on)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

void TWkPageControl::SetTabPainter(TWkTabControlPainter* painter) {
    if (painter == FTabPainter)
        return;
    if (FTabPainter)
        FTabPainter->UnregisterClient(this);
    FTabPainter = painter;
    if (FTabPainter)
        FTabPainter->RegisterClient(this);
    InvalidateTabs();
}

void TWkPageControl::SetImages(TImageList* images) {
    if (images == Images())
        return;
    // The change link moves from the old list to the new one, so only the new list triggers
    // rebuilds.
    if (Images())
        Images()->UnRegisterChanges(FImageChangeLink);
    if (images)
        images->RegisterChanges(FImageChangeLink);
    UpdateTabImages();
}

// The index lives with the tab, so it moves with its page.
int TWkPageControl::PageImageIndex(int page) const {
    const QVariant index = tabBar()->tabData(page);
    // A tab without data has no image, which reads as -1.
    return index.isValid() ? index.toInt() : -1;
}

void TWkPageControl::SetPageImageIndex(int page, int imageIndex) {
    // Pages out of range are ignored.
    if (page < 0 || page >= count())
        return;
    tabBar()->setTabData(page, imageIndex);
    UpdateTabImages();
}

void TWkPageControl::UpdateTabImages() {
    const TImageList* images = Images();
    if (images)
        setIconSize(QSize(images->Width(), images->Height()));
    for (int page = 0; page < count(); ++page) {
        const int index = PageImageIndex(page);
        // With no list, a negative index or an index past the list's end, the tab gets an empty
        // icon.
        const bool shown = images && index >= 0 && index < images->Count();
        setTabIcon(page, shown ? QIcon(QPixmap::fromImage(images->Image(index))) : QIcon());
    }
    InvalidateTabs();
}

void TWkPageControl::InvalidateTabs() {
    tabBar()->update();
}

int TWkPageControl::IndexOfTabAt(QPoint point) const {
    // The point is in control coordinates. The result is -1 when no tab lies under it.
    return tabBar()->tabAt(tabBar()->mapFrom(this, point));
}

int TWkPageControl::FindNextPage(int page, bool goForward) const {
    const int pages = count();
    if (FHideAllTabs || pages == 0)
        return -1;
    // With no start page, a forward search begins at 0 and a backward one at the last page. The
    // double modulo wraps a negative index: with 3 pages, stepping back from 0 gives 2.
    int index = page < 0 ? (goForward ? -1 : pages) : page;
    // Invisible tabs are skipped. After a full circle the start page itself can be returned when
    // it is the only visible one, and -1 comes back when none is visible.
    for (int step = 0; step < pages; ++step) {
        index = ((goForward ? index + 1 : index - 1) % pages + pages) % pages;
        if (isTabVisible(index))
            return index;
    }
    return -1;
}

void TWkPageControl::DrawTab(TCanvas& canvas, int visibleIndex, const TRect& rect, bool active) {
    if (!FTabPainter)
        return;
    int seen = -1;
    for (int page = 0; page < count(); ++page) {
        // visibleIndex counts visible tabs only. For example, with page 1 hidden, visible index 1
        // is page 2.
        if (isTabVisible(page) && ++seen == visibleIndex) {
            FTabPainter->DrawTab(*this, canvas, Images(), PageImageIndex(page), tabText(page), rect,
                                 active, widget(page)->isEnabled());
            return;
        }
    }
}

namespace {

// QWidget::destroy is protected; this opens it to the page control alone.
struct TNativeWindowRelease : QWidget {
    using QWidget::destroy;
};

} // namespace

bool TWkPageControl::CanChange() {
    bool allowChange = true;
    // The handler may free the control; then no page changes.
    const QPointer<TWkPageControl> alive(this);
    if (OnChanging)
        OnChanging(*this, allowChange);
    if (alive.isNull())
        return false;
    QWidget* leaving = currentWidget();
    // When ReduceMemoryUse is on and the change is allowed, the page being left loses its native
    // window and those of its children.
    if (allowChange && FReduceMemoryUse && leaving && leaving->internalWinId())
        (leaving->*&TNativeWindowRelease::destroy)(true, true);
    return allowChange;
}

void TWkPageControl::ChangeOnlyWhenAllowed(const std::function<void()>& qtHandling) {
    QTabBar* bar = tabBar();
    const int before = bar->currentIndex();
    int chosen = before;
    {
        // The pages follow the bar's change signal; blocked, they stay where they are.
        const QSignalBlocker blocker(bar);
        // With signals blocked, Qt moves only the bar. Its choice is noted and the bar is put
        // back, so OnChanging is asked only when the index would really change.
        qtHandling();
        chosen = bar->currentIndex();
        bar->setCurrentIndex(before);
    }
    if (chosen != before && CanChange())
        setCurrentIndex(chosen);
}

// Qt's own Ctrl+Tab, for a key that reaches the control while HandleGlobalTab is off.
void TWkPageControl::keyPressEvent(QKeyEvent* event) {
    ChangeOnlyWhenAllowed([&] { TWkExPageControl::keyPressEvent(event); });
}

// Disabled pages are passed over; nothing happens when no other page can be shown or the
// change is refused.
void TWkPageControl::StepPage(bool goForward) {
    const int start = currentIndex();
    int page = FindNextPage(start, goForward);
    // Disabled pages are skipped, and the tries counter ends the loop when every candidate is
    // disabled.
    for (int tries = 0; page >= 0 && page != start && !widget(page)->isEnabled(); ++tries) {
        if (tries == count())
            return;
        page = FindNextPage(page, goForward);
    }
    if (page >= 0 && page != start && CanChange())
        setCurrentIndex(page);
}

bool TWkPageControl::IsGlobalTabKey(QObject* watched, QEvent* event) const {
    // Only key presses on widgets count. Qt reports Ctrl+Shift+Tab as Backtab, so both directions
    // pass.
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (!(key->modifiers() & Qt::ControlModifier) ||
        (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab))
        return false;
    return static_cast<QWidget*>(watched)->window() == window() && isVisible() && isEnabled();
}

bool TWkPageControl::TabBarMousePress(const QMouseEvent& event) {
    const int page = tabBar()->tabAt(event.position().toPoint());
    if (page < 0)
        return false;
    // Returning true swallows the press, so Qt does not switch: this happens for a disabled page
    // or a refused change. A click on the current tab passes through.
    if (event.button() == Qt::LeftButton)
        return !widget(page)->isEnabled() || (page != currentIndex() && !CanChange());
    // With right-click select on, the control switches itself. The press still goes on to Qt.
    if (event.button() == Qt::RightButton && FRightClickSelect && page != currentIndex() &&
        CanChange())
        setCurrentIndex(page);
    return false;
}

// Filters run outside the control's own event handling and so need the net of their own.
bool TWkPageControl::eventFilter(QObject* watched, QEvent* event) {
    // Should FilterEvent not set result, the event counts as filtered.
    bool result = true;
    RunReported([&] { result = FilterEvent(watched, event); });
    return result;
}

bool TWkPageControl::FilterEvent(QObject* watched, QEvent* event) {
    if (watched == tabBar() && event->type() == QEvent::MouseButtonPress)
        return TabBarMousePress(*static_cast<QMouseEvent*>(event));
    // Taken here whatever the outcome: passed on, the key would reach Qt's own Ctrl+Tab of
    // this control, which steps a second time and asks no one.
    if (FHandleGlobalTab && IsGlobalTabKey(watched, event)) {
        const bool shift = static_cast<QKeyEvent*>(event)->modifiers() & Qt::ShiftModifier;
        // Shift steps backward and otherwise forward.
        StepPage(!shift);
        return true;
    }
    return TWkExPageControl::eventFilter(watched, event);
}

bool TWkPageControl::event(QEvent* event) {
    // The base class runs first, so the widening applies to the area Qt has just laid out.
    const bool result = TWkExPageControl::event(event);
    switch (event->type()) {
    case QEvent::LayoutRequest:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::StyleChange:
        ApplyClientBorder();
        break;
    default:
        break;
    }
    return result;
}

void TWkPageControl::tabInserted(int index) {
    TWkExPageControl::tabInserted(index);
    // Adding or removing a tab can change the bar's size and so the page area.
    ApplyClientBorder();
}

void TWkPageControl::tabRemoved(int index) {
    TWkExPageControl::tabRemoved(index);
    ApplyClientBorder();
}

bool TWkPageControl::PrepareHint(THintInfo& info) {
    // With hsDefault, or for another control, the base class alone decides.
    if (FHintSource != TWkHintSource::hsDefault && info.Control == this) {
        const int tab = IndexOfTabAt(mapFromGlobal(info.GlobalPos));
        const QWidget* sheet = tab >= 0 ? widget(tab) : nullptr;
        const QString mainHint = toolTip();
        const bool preferMain = FHintSource == TWkHintSource::hsPreferMain;
        // hsForceMain always takes the control's hint, and hsPreferMain takes it when it is not
        // empty. Otherwise a tab's own hint is used with hsForceChildren, with hsPreferChildren
        // when the tab has one, or with hsPreferMain when the control has none.
        if (FHintSource == TWkHintSource::hsForceMain || (preferMain && !mainHint.isEmpty())) {
            info.HintText = mainHint;
        } else if (sheet && (FHintSource == TWkHintSource::hsForceChildren ||
                             (FHintSource == TWkHintSource::hsPreferChildren &&
                              !sheet->toolTip().isEmpty()) ||
                             (preferMain && mainHint.isEmpty()))) {
            info.HintText = sheet->toolTip();
            const QRect tabRect = tabBar()->tabRect(tab);
            // The hint area is narrowed to that tab, mapped from the bar into control coordinates.
            info.CursorRect = QRect(tabBar()->mapTo(this, tabRect.topLeft()), tabRect.size());
        }
    }
    return TWkExPageControl::PrepareHint(info);
}
