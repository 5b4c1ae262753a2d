// Handlers of the combo edit that throw while the program's event loop runs the edit, and an
// image list freed before the edit uses it.

#include "components/edit/combo_edit.h"
#include "components/edit/edit_button.h"
#include "tests/support/event_loop.h"
#include "tests/support/recording_ui_host.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Its popup offers a value that it fails to take; its change and popup-hiding steps fail when
// asked to.
class RefusingComboEdit final : public TWkCustomComboEdit {
public:
    using TWkCustomComboEdit::TWkCustomComboEdit;
    // Each flag makes its step throw after the base step has run, so the edit's own work is done
    // before the error.
    bool failChange = false;
    bool failHide = false;

protected:
    std::optional<QString> GetPopupValue() const override { return QStringLiteral("77"); }
    // Throws before anything is taken, so the text stays as it was.
    void AcceptPopupValue(const QString&) override { throw std::runtime_error("refused"); }
    void NotifyChange() override {
        TWkCustomComboEdit::NotifyChange();
        if (failChange)
            throw std::runtime_error("changed");
    }
    void HidePopupWindow() override {
        TWkCustomComboEdit::HidePopupWindow();
        if (failHide)
            throw std::runtime_error("hidden");
    }
};

// Posted rather than sent, so the handlers run inside the event loop that RunPostedEvents drives,
// where an exception is reported to the host.
void postKey(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
             const QString& text = QString()) {
    QCoreApplication::postEvent(widget, new QKeyEvent(QEvent::KeyPress, key, modifiers, text));
}

void postMouse(QWidget* widget, QEvent::Type type) {
    const QPointF at(5, 5);
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QCoreApplication::postEvent(widget, new QMouseEvent(type, at, widget->mapToGlobal(at),
                                                        Qt::LeftButton, held, Qt::NoModifier));
}

class ComboEditHandlers : public ::testing::Test {
protected:
    // The popup shows without activating, so opening it leaves the window active and the edit
    // focused for the keys that follow.
    ComboEditHandlers() {
        window.resize(400, 100);
        edit->setGeometry(10, 10, 200, 21);
        popup.addItems({"one", "two"});
        popup.setAttribute(Qt::WA_ShowWithoutActivating);
        popup.resize(150, 80);
        edit->SetPopup(&popup);
        window.show();
        QApplication::setActiveWindow(&window);
        edit->setFocus(Qt::TabFocusReason);
    }
    ~ComboEditHandlers() override {
        // The handler a test set is cleared first so closing the popup here runs none of it.
        edit->OnPopupHidden = nullptr;
        edit->ClosePopup(false);
        edit->SetPopup(nullptr);
        QApplication::setActiveWindow(nullptr);
    }

    // Declared first, so it is destroyed last, after the window has deleted the edit that uses it.
    QListWidget popup{nullptr};
    QWidget window;
    RefusingComboEdit* edit = new RefusingComboEdit(&window);
    RecordingUiHost host;
    // Built after host and destroyed before it, so it never refers to a host that is gone.
    ScopedUiHost scopedHost{host};
};

// Whichever way the accepting close starts, the refused value is reported once, the popup still
// closes and the text keeps "12".
TEST_F(ComboEditHandlers, RefusedPopupValueIsReportedFromEveryEntry) {
    const struct {
        const char* name;
        std::function<void(RefusingComboEdit*)> close;
    } cases[] = {
        {"Enter",
         [](RefusingComboEdit* e) {
             postKey(e, Qt::Key_Return);
         }},
        {"click key",
         [](RefusingComboEdit* e) {
             postKey(e, Qt::Key_Down, Qt::AltModifier);
         }},
        {"button press",
         [](RefusingComboEdit* e) {
             postMouse(e->Button(), QEvent::MouseButtonPress);
             postMouse(e->Button(), QEvent::MouseButtonRelease);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Log cleared and text reset each round so every case starts alike.
        host.log.clear();
        edit->setText("12");
        edit->DoClick();
        ASSERT_TRUE(edit->PopupVisible());
        c.close(edit);
        ASSERT_TRUE(RunPostedEvents());
        EXPECT_EQ(host.log, QStringList{"exception: refused"});
        EXPECT_FALSE(edit->PopupVisible());
        EXPECT_EQ(edit->text(), "12");
    }
}

TEST_F(ComboEditHandlers, FailingChangeStepWhileTypingIsReported) {
    // Each typed character runs the change step, which throws after the base step: two reports,
    // and the typing still goes on to "ab".
    edit->failChange = true;
    postKey(edit, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    postKey(edit, Qt::Key_B, Qt::NoModifier, QStringLiteral("b"));
    ASSERT_TRUE(RunPostedEvents());
    EXPECT_EQ(host.log, QStringList({"exception: changed", "exception: changed"}));
    EXPECT_EQ(edit->text(), "ab");
}

TEST_F(ComboEditHandlers, FailingHidingStepOfAQueuedCloseIsReported) {
    edit->failHide = true;
    edit->DoClick();
    // Queues the close; the hide then fails inside the event loop, after the base step already hid
    // the popup.
    edit->PostClosePopup(false);
    ASSERT_TRUE(RunPostedEvents());
    EXPECT_EQ(host.log, QStringList{"exception: hidden"});
    EXPECT_FALSE(edit->PopupVisible());
    // Reset so the fixture's closing at teardown does not throw.
    edit->failHide = false;
}

TEST_F(ComboEditHandlers, FailingHidingStepOfAPressElsewhereIsReported) {
    auto* elsewhere = new QWidget(&window);
    elsewhere->setGeometry(10, 50, 100, 30);
    elsewhere->show();
    edit->failHide = true;
    edit->DoClick();
    ASSERT_TRUE(edit->PopupVisible());
    postMouse(elsewhere, QEvent::MouseButtonPress);
    postMouse(elsewhere, QEvent::MouseButtonRelease);
    ASSERT_TRUE(RunPostedEvents());
    EXPECT_EQ(host.log, QStringList{"exception: hidden"});
    EXPECT_FALSE(edit->PopupVisible());
    edit->failHide = false;
}

// Not every handler throws a std::exception.
TEST_F(ComboEditHandlers, HiddenHandlerThrowingWhileTheEditIsDestroyedIsReported) {
    // Deleting the edit with its popup open hides the popup and runs the hidden handler at once;
    // its throw of an int is reported as an unknown exception.
    auto* doomed = new RefusingComboEdit(&window);
    doomed->SetPopup(&popup);
    doomed->DoClick();
    ASSERT_TRUE(doomed->PopupVisible());
    doomed->OnPopupHidden = TNotifyEvent::FromCallable([](QObject*) { throw 42; });
    delete doomed;
    EXPECT_EQ(host.log, QStringList{"exception: Unknown exception"});
    EXPECT_TRUE(popup.isHidden());
}

// Freeing the list clears the edit's and the button's pointer to it; rebuilding the face and
// painting the edit then go on without it.
TEST(ComboEditHeld, FreedImageListIsLetGoByTheEditAndItsButton) {
    TWkCustomComboEdit edit;
    edit.resize(200, 21);
    auto* images = new TImageList(16, 16);
    QImage cell(16, 16, QImage::Format_ARGB32);
    cell.fill(Qt::red);
    images->AddImage(cell);
    edit.SetImages(images);
    edit.SetImageIndex(0);
    ASSERT_EQ(edit.Button()->Images(), images);
    delete images;
    EXPECT_EQ(edit.Images(), nullptr);
    EXPECT_EQ(edit.Button()->Images(), nullptr);
    edit.SetNumGlyphs(2); // makes the face again from what the edit holds
    EXPECT_EQ(edit.Button()->Images(), nullptr);
    // grab paints the edit; a non-null image means painting ran with no list.
    EXPECT_FALSE(edit.grab().isNull());
}

} // namespace
