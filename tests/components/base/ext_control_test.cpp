/*
 * Tests the `TWkExControl` layer that sits between Qt widgets and their handlers. It checks the
 * order of mouse enter and leave handlers, how own and inherited colour and font changes are sent
 * to their hooks, how the hint colour is resolved, the highlight frame, and how exceptions thrown
 * inside event handling are reported. `RecordingWidget` stands under the layer and logs which
 * events reach Qt. `ColourHooks` logs which change hook the layer called, and `send` builds the
 * event objects. Exceptions go to a `RecordingUiHost` set up with `ScopedUiHost` for the test's
 * scope, and the tests check its log.
 */
#include "components/base/ext_control.h"
#include "tests/support/recording_ui_host.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QEnterEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStringList>
#include <QToolTip>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

namespace {

// Stands for the Qt class under the layer and notes every event it is given.
class RecordingWidget : public QWidget {
public:
    using QWidget::QWidget;
    // With no log set, the widget records nothing.
    QStringList* log = nullptr;

protected:
    // Only the event types the tests check are logged, and every event still goes on to
    // `QWidget::event`.
    bool event(QEvent* e) override {
        if (log && (e->type() == QEvent::Enter || e->type() == QEvent::Leave))
            *log << (e->type() == QEvent::Enter ? "qt enter" : "qt leave");
        if (log && e->type() == QEvent::PaletteChange)
            *log << "qt palette";
        return QWidget::event(e);
    }
};

using Probe = TWkExControl<RecordingWidget>;

class ColourHooks : public Probe {
public:
    using Probe::Probe;
    QStringList hooks;

protected:
    // Each hook logs its name and then calls the base, so the layer's own handling still runs.
    bool NotifyColorChanged(QEvent* e) override {
        hooks << "own colour";
        return Probe::NotifyColorChanged(e);
    }
    bool NotifyParentColorChanged(QEvent* e) override {
        hooks << "parent colour";
        return Probe::NotifyParentColorChanged(e);
    }
    bool NotifyFontChanged(QEvent* e) override {
        hooks << "own font";
        return Probe::NotifyFontChanged(e);
    }
    bool NotifyParentFontChanged(QEvent* e) override {
        hooks << "parent font";
        return Probe::NotifyParentFontChanged(e);
    }
};

void send(QWidget& w, QEvent::Type type) {
    if (type == QEvent::Enter) {
        // Enter is sent as a `QEnterEvent` because Qt's enter handling expects that type; every
        // other event type goes out as a plain `QEvent`.
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QApplication::sendEvent(&w, &enter);
    } else {
        QEvent e(type);
        QApplication::sendEvent(&w, &e);
    }
}

} // namespace

TEST(ExtControl, MouseEnterRunsTheHandlerFirstAndLeaveRunsItLast) {
    QStringList log;
    Probe probe;
    probe.log = &log;
    probe.OnMouseEnter = TNotifyEvent::FromCallable([&](QObject* sender) {
        log << "handler enter";
        EXPECT_EQ(sender, &probe);
        EXPECT_TRUE(probe.MouseOver());
    });
    probe.OnMouseLeave = TNotifyEvent::FromCallable([&](QObject*) {
        log << "handler leave";
        EXPECT_FALSE(probe.MouseOver());
    });
    send(probe, QEvent::Enter);
    send(probe, QEvent::Leave);
    // On enter the handler runs before Qt and already sees `MouseOver` true; on leave it runs
    // after Qt and sees `MouseOver` false.
    EXPECT_EQ(log, (QStringList{"handler enter", "qt enter", "qt leave", "handler leave"}));
}

TEST(ExtControl, OwnAndParentColourChangesReachTheirOwnHooks) {
    QWidget parent;
    auto* child = new ColourHooks(&parent);
    QStringList log;
    child->log = &log;
    int parentEvents = 0;
    child->OnParentColorChange = TNotifyEvent::FromCallable([&](QObject*) { ++parentEvents; });

    QPalette red;
    red.setColor(QPalette::Window, Qt::red);
    // The parent's change reaches the child through the parent hook and fires
    // `OnParentColorChange` once.
    parent.setPalette(red);
    EXPECT_EQ(child->hooks, QStringList{"parent colour"});
    EXPECT_EQ(parentEvents, 1);

    QPalette blue;
    blue.setColor(QPalette::Window, Qt::blue);
    // The child's own change goes to the own hook and leaves the parent-change count at 1.
    child->setPalette(blue);
    EXPECT_EQ(child->hooks, (QStringList{"parent colour", "own colour"}));
    EXPECT_EQ(parentEvents, 1);
    // Each change reached the Qt class exactly once.
    EXPECT_EQ(log, (QStringList{"qt palette", "qt palette"}));
}

// Whatever the child set of its own, the parent's change reaches it once, as the parent's.
TEST(ExtControl, AParentsChangeReachesEveryChildAsAParentChange) {
    const struct {
        const char* name;
        std::function<void(QWidget&)> ownSettings;
    } children[] = {
        {"inherits everything",
         [](QWidget&) {
         }},
        {"own colour of another role",
         [](QWidget& w) {
             QPalette own;
             own.setColor(QPalette::Base, Qt::yellow);
             w.setPalette(own);
         }},
        {"own colour of the changed role",
         [](QWidget& w) {
             QPalette own;
             own.setColor(QPalette::Window, Qt::blue);
             w.setPalette(own);
         }},
        {"own font",
         [](QWidget& w) {
             QFont own = w.font();
             own.setPointSize(31);
             own.setBold(true);
             own.setFamily("Own family");
             w.setFont(own);
         }},
    };
    QWidget parent;
    std::vector<ColourHooks*> probes;
    std::vector<int> parentEvents(std::size(children));
    for (std::size_t i = 0; i < std::size(children); ++i) {
        auto* child = new ColourHooks(&parent);
        // Each child sets its own values before it is watched, so each case starts from a
        // different local state.
        children[i].ownSettings(*child);
        child->OnParentColorChange =
            TNotifyEvent::FromCallable([&parentEvents, i](QObject*) { ++parentEvents[i]; });
        probes.push_back(child);
    }
    // Events queued while the children were set up are delivered and their hooks cleared, so only
    // the parent's two changes count.
    QApplication::processEvents();
    for (ColourHooks* child : probes)
        child->hooks.clear();

    QPalette red;
    red.setColor(QPalette::Window, Qt::red);
    parent.setPalette(red);
    QApplication::processEvents();
    QFont big = parent.font();
    big.setPointSize(23);
    parent.setFont(big);
    QApplication::processEvents();
    for (std::size_t i = 0; i < std::size(children); ++i) {
        SCOPED_TRACE(children[i].name);
        // Each child, whatever it set itself, gets exactly one parent colour hook and one parent
        // font hook, in that order.
        EXPECT_EQ(probes[i]->hooks.join(", ").toStdString(), "parent colour, parent font");
        EXPECT_EQ(parentEvents[i], 1);
    }
}

TEST(ExtControl, HintColourComesFromTheControlItsParentOrTheApplication) {
    // The application's hint colour is the tool-tip base colour of Qt's tool-tip palette.
    const TColor application = FromQColor(QToolTip::palette().color(QPalette::ToolTipBase));
    const struct {
        const char* name;
        TColor parentColour;
        TColor childColour;
        TColor expected;
    } cases[] = {
        {"own colour wins", clRed, clLime, clLime},
        {"default asks the parent", clRed, clDefault, clRed},
        {"none is the application's", clRed, clNone, application},
        {"parent's default asks further up and keeps the colour", clDefault, clDefault, clCream},
    };
    for (const auto& c : cases) {
        TWkExGraphicControl parent;
        auto* child = new TWkExGraphicControl(&parent);
        parent.SetHintColor(c.parentColour);
        child->SetHintColor(c.childColour);
        THintInfo info;
        // Preset so the test can tell whether resolution left the colour untouched.
        info.HintColor = clCream;
        child->ResolveHintColorOf(info);
        EXPECT_EQ(info.HintColor, c.expected) << c.name;
    }
}

TEST(ExtControl, ControlWithoutParentKeepsTheHintColourOnDefault) {
    TWkExGraphicControl lonely;
    THintInfo info;
    info.HintColor = clAqua;
    lonely.ResolveHintColorOf(info);
    // With no parent to ask, `clDefault` keeps the colour already in the info.
    EXPECT_EQ(info.HintColor, clAqua);
}

TEST(ExtControl, HighlightFrameLightsUpWhileTheMouseIsOver) {
    TWkExGraphicControl control;
    control.resize(20, 10);
    QPalette cream;
    cream.setColor(QPalette::Window, ToQColor(clCream));
    control.setPalette(cream);
    // The palette sets the inner colour that shows while the mouse is away.
    control.SetDotNetHighlighting(true);
    const struct {
        const char* name;
        QEvent::Type event;
        TColor outer, inner;
    } steps[] = {
        {"idle", QEvent::None, UnfocusedFrameColor, clCream},
        {"mouse over", QEvent::Enter, FocusedFrameColor, FocusedFrameColor},
        {"mouse gone", QEvent::Leave, UnfocusedFrameColor, clCream},
    };
    for (const auto& step : steps) {
        if (step.event != QEvent::None)
            send(control, step.event);
        const QImage image = control.grab().toImage();
        // The corners (0,0) and (19,9) lie on the outer frame of the 20x10 control, and (1,1) and
        // (18,8) lie just inside it.
        EXPECT_EQ(image.pixel(0, 0), ToQColor(step.outer).rgb()) << step.name;
        EXPECT_EQ(image.pixel(19, 9), ToQColor(step.outer).rgb()) << step.name;
        EXPECT_EQ(image.pixel(1, 1), ToQColor(step.inner).rgb()) << step.name;
        EXPECT_EQ(image.pixel(18, 8), ToQColor(step.inner).rgb()) << step.name;
    }
}

TEST(ExtControl, AnEventThatThrowsIsReportedAndTheControlGoesOn) {
    RecordingUiHost host;
    ScopedUiHost guard(host);
    TWkExGraphicControl control;
    control.OnMouseEnter =
        TNotifyEvent::FromCallable([](QObject*) { throw std::runtime_error("enter failed"); });
    // The thrown exception is caught and reported to the host with the prefix "exception: ", and
    // `MouseOver` is already set when the handler throws.
    send(control, QEvent::Enter);
    EXPECT_TRUE(control.MouseOver());
    EXPECT_EQ(host.log, QStringList{QStringLiteral("exception: enter failed")});
}

namespace {

class TFailingKeys : public TWkExGraphicControl {
public:
    using TWkExGraphicControl::TWkExGraphicControl;

protected:
    // Throws on every key, so the test can check that a key press reaching this hook has its
    // exception reported.
    bool WantsDialogChar(std::uint16_t, TShiftState) override {
        throw std::runtime_error("key failed");
    }
};

// The cells of a scroll area take their events through the viewport.
class TFailingCells : public TWkExControl<QAbstractScrollArea> {
public:
    using TWkExControl<QAbstractScrollArea>::TWkExControl;
    int presses = 0;

protected:
    // Throws only on the first press; the second press still arriving shows the control kept
    // working.
    void mousePressEvent(QMouseEvent*) override {
        if (++presses == 1)
            throw std::runtime_error("cell failed");
    }
};

} // namespace

TEST(ExtControl, KeysAndCellPressesThatThrowAreReportedAndTheControlGoesOn) {
    RecordingUiHost host;
    ScopedUiHost guard(host);
    TFailingKeys keys;
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(&keys, &key);
    EXPECT_EQ(host.log, QStringList{"exception: key failed"});

    TFailingCells cells;
    cells.resize(60, 60);
    for (int press = 0; press < 2; ++press) {
        const QPointF at(5, 5);
        QMouseEvent event(QEvent::MouseButtonPress, at, cells.viewport()->mapToGlobal(at),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        // The press goes to the viewport because a scroll area's cells get their mouse events
        // through it.
        QApplication::sendEvent(cells.viewport(), &event);
    }
    EXPECT_EQ(host.log, (QStringList{"exception: key failed", "exception: cell failed"}));
    // Both presses were counted, and only the first produced a report.
    EXPECT_EQ(cells.presses, 2);
}
