#include "components/draw/parent_background.h"

#include <QList>
#include <QPointer>
#include <QWidget>

namespace {

constexpr const char* paintCopyProperty = "tavroPaintCopy";

// Watched: the paint handlers that run while the mark is set may destroy the widget.
class PaintCopyMark {
public:
    explicit PaintCopyMark(QWidget* w) : widget(w) { widget->setProperty(paintCopyProperty, true); }
    ~PaintCopyMark() {
        if (widget)
            widget->setProperty(paintCopyProperty, QVariant());
    }

private:
    QPointer<QWidget> widget;
};

} // namespace

bool IsPaintingCopy(const QWidget* widget) {
    return widget && widget->property(paintCopyProperty).toBool();
}

void CopyParentBackground(QWidget* control, TCanvas& canvas) {
    QWidget* parent = control ? control->parentWidget() : nullptr;
    if (!parent)
        return;
    // The parent's and the siblings' paint handlers run on the way and may destroy any of these
    // widgets: all are watched, and the copy ends once the control or its parent is gone.
    const QPointer<QWidget> watchedControl(control);
    const QPointer<QWidget> watchedParent(parent);
    QList<QPointer<QWidget>> earlierSiblings;
    for (QObject* child : parent->children()) {
        if (child == control)
            break;
        if (auto* sibling = qobject_cast<QWidget*>(child))
            earlierSiblings.append(sibling);
    }
    QPainter& painter = canvas.Painter();
    const QRect area = control->geometry();
    {
        PaintCopyMark mark(parent);
        painter.save();
        parent->render(&painter, QPoint(0, 0), QRegion(area), QWidget::DrawWindowBackground);
        painter.restore();
    }
    for (const QPointer<QWidget>& sibling : earlierSiblings) {
        if (!watchedControl || !watchedParent)
            return;
        if (!sibling || sibling->parentWidget() != parent || !sibling->isVisible() ||
            !sibling->geometry().intersects(area))
            continue;
        PaintCopyMark mark(sibling);
        painter.save();
        sibling->render(&painter, sibling->pos() - area.topLeft(), QRegion(sibling->rect()),
                        QWidget::DrawWindowBackground | QWidget::DrawChildren);
        painter.restore();
    }
}
