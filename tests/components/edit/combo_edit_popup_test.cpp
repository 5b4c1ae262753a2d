// The combo edit's popup and what closes it, and its completion options.

#include "components/edit/combo_edit.h"
#include "components/edit/edit_button.h"
#include "components/edit/edit_completer.h"
#include "tests/support/recording_ui_host.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

namespace {

// Takes the popup list's current line as the popup's value.
class ListComboEdit final : public TWkCustomComboEdit {
public:
    using TWkCustomComboEdit::TWkCustomComboEdit;

protected:
    // Returns nothing when the popup is not a list or has no current line, leaving nothing to
    // accept.
    std::optional<QString> GetPopupValue() const override {
        auto* list = qobject_cast<QListWidget*>(Popup());
        if (!list || !list->currentItem())
            return std::nullopt;
        return list->currentItem()->text();
    }
};

// The event is marked ignored first, so after the synchronous sendEvent isAccepted tells whether
// some handler took the key.
bool send(QWidget* widget, QEvent::Type type, int key,
          Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent event(type, key, modifiers);
    event.ignore();
    QCoreApplication::sendEvent(widget, &event);
    return event.isAccepted();
}

bool press(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    return send(widget, QEvent::KeyPress, key, modifiers);
}

// Types the characters as the keyboard would.
void type(QWidget* widget, const QString& characters) {
    for (const QChar character : characters) {
        // Key code from the letter: "b" upper-cased is 'B', one past 'A', giving Qt::Key_B, while
        // the text keeps the typed case; only letters map this way.
        QKeyEvent event(QEvent::KeyPress, Qt::Key_A + (character.toUpper().unicode() - 'A'),
                        Qt::NoModifier, QString(character));
        QCoreApplication::sendEvent(widget, &event);
    }
}

void mouse(QWidget* widget, QEvent::Type type) {
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(5, 5), widget->mapToGlobal(QPointF(5, 5)), Qt::LeftButton, held,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

// Sends a press only, with no release.
void click(QWidget* widget) {
    QMouseEvent event(QEvent::MouseButtonPress, QPointF(2, 2), widget->mapToGlobal(QPointF(2, 2)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

class ComboEditPopup : public ::testing::Test {
protected:
    // Three lines with the first current, a counter of accepted values, and the edit focused
    // holding "typed", so a test can tell accepted text from text typed earlier.
    ComboEditPopup() {
        window.resize(400, 100);
        edit->setGeometry(10, 10, 200, 21);
        other->setGeometry(10, 50, 200, 21);
        popup.addItems({"one", "two", "three"});
        popup.setCurrentRow(0);
        popup.setAttribute(Qt::WA_ShowWithoutActivating);
        popup.resize(150, 80);
        edit->SetPopup(&popup);
        edit->OnPopupValueAccepted = TNotifyEvent::FromCallable([this](QObject*) { ++accepted; });
        window.show();
        QApplication::setActiveWindow(&window);
        edit->setText("typed");
        edit->setFocus(Qt::TabFocusReason);
    }
    ~ComboEditPopup() override {
        // Closes without accepting, so teardown does not move the counter.
        edit->ClosePopup(false);
        edit->SetPopup(nullptr);
        QApplication::setActiveWindow(nullptr);
    }

    QListWidget popup{nullptr};
    QWidget window;
    ListComboEdit* edit = new ListComboEdit(&window);
    QLineEdit* other = new QLineEdit(&window);
    int accepted = 0;
};

// While open, navigation keys move the list: Down goes to row 1, End to the last row 2, and the
// edit's text is untouched until Enter takes "three".
TEST_F(ComboEditPopup, KeysGoToTheListWhileItIsOpen) {
    edit->DoClick();
    ASSERT_TRUE(edit->PopupVisible());
    EXPECT_TRUE(press(edit, Qt::Key_Down));
    EXPECT_EQ(popup.currentRow(), 1);
    EXPECT_TRUE(press(edit, Qt::Key_End));
    EXPECT_EQ(popup.currentRow(), 2) << "the list moves, not the edit's cursor";
    EXPECT_EQ(edit->text(), "typed");

    EXPECT_TRUE(press(edit, Qt::Key_Return)) << "the list leaves Enter to the edit";
    EXPECT_FALSE(edit->PopupVisible());
    EXPECT_EQ(edit->text(), "three");
    EXPECT_EQ(accepted, 1);

    press(edit, Qt::Key_Down);
    EXPECT_EQ(popup.currentRow(), 2) << "a closed popup takes no keys";
}

// Alt+Down accepts the current row 0, "one"; after reopening and moving to "two", Esc closes
// without taking it, so the text stays "one" and one accept is counted.
TEST_F(ComboEditPopup, ClickKeyAndEscapeAreTheEditsOwn) {
    edit->DoClick();
    press(edit, Qt::Key_Down, Qt::AltModifier);
    EXPECT_FALSE(edit->PopupVisible()) << "the button's key closes the popup, accepting";
    EXPECT_EQ(edit->text(), "one");

    edit->DoClick();
    press(edit, Qt::Key_Down);
    EXPECT_TRUE(press(edit, Qt::Key_Escape));
    EXPECT_FALSE(edit->PopupVisible());
    EXPECT_EQ(edit->text(), "one") << "Esc closes without accepting";
    EXPECT_EQ(accepted, 1);
}

// The popup closes only when the queued work after the focus change runs in processEvents, and
// nothing is accepted.
TEST_F(ComboEditPopup, FocusGoingElsewhereClosesWithoutAccepting) {
    edit->DoClick();
    press(edit, Qt::Key_Down);
    other->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(edit->PopupVisible()) << "closed once the focus change is done";
    QCoreApplication::processEvents();
    EXPECT_FALSE(edit->PopupVisible());
    EXPECT_FALSE(popup.isVisible());
    EXPECT_EQ(edit->text(), "typed");
    EXPECT_EQ(accepted, 0);
}

// Presses on the popup's list area or on the edit keep it open; a press on another widget cancels,
// keeping "typed".
TEST_F(ComboEditPopup, PressElsewhereCancelsButNotOnThePopupOrTheEdit) {
    edit->DoClick();
    click(popup.viewport());
    EXPECT_TRUE(edit->PopupVisible());
    click(edit);
    EXPECT_TRUE(edit->PopupVisible());
    click(other);
    EXPECT_FALSE(edit->PopupVisible());
    EXPECT_EQ(edit->text(), "typed");

    edit->DoClick();
    // CancelMode closes the popup when it comes from the window, but not when it comes from the
    // edit's own button.
    edit->CancelMode(&window);
    EXPECT_FALSE(edit->PopupVisible()) << "cancel mode from the window closes it";
    edit->DoClick();
    edit->CancelMode(edit->Button());
    EXPECT_TRUE(edit->PopupVisible()) << "the button closes the popup itself";
}

// With tab navigation on, the list takes Tab and moves to row 1; with it off, the edit still takes
// Tab and Backtab while open, so the focus, the popup and the row all stay.
TEST_F(ComboEditPopup, TabGoesToTheListAndKeepsTheFocusWhileItIsOpen) {
    edit->DoClick();
    popup.setTabKeyNavigation(true);
    EXPECT_TRUE(press(edit, Qt::Key_Tab));
    EXPECT_EQ(popup.currentRow(), 1) << "the list has the key first";
    popup.setTabKeyNavigation(false);
    EXPECT_TRUE(press(edit, Qt::Key_Tab));
    EXPECT_TRUE(press(edit, Qt::Key_Backtab, Qt::ShiftModifier));
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_TRUE(edit->PopupVisible());
    EXPECT_EQ(popup.currentRow(), 1);

    press(edit, Qt::Key_Return);
    EXPECT_EQ(edit->text(), "two") << "the choice made before the Tab is kept";
    EXPECT_EQ(accepted, 1);
    EXPECT_FALSE(press(edit, Qt::Key_Tab)) << "with the popup closed Tab is not the edit's";
}

// Press, release, double-click and release open the popup once and run the click handler once; the
// double-click neither closes nor reopens it.
TEST_F(ComboEditPopup, DoubleClickOnTheButtonOpensThePopupOnce) {
    int clicks = 0;
    edit->OnButtonClick = TNotifyEvent::FromCallable([&](QObject*) { ++clicks; });
    QWidget* button = edit->Button();
    mouse(button, QEvent::MouseButtonPress);
    mouse(button, QEvent::MouseButtonRelease);
    mouse(button, QEvent::MouseButtonDblClick);
    mouse(button, QEvent::MouseButtonRelease);
    EXPECT_TRUE(edit->PopupVisible());
    EXPECT_EQ(clicks, 1);
    mouse(button, QEvent::MouseButtonPress);
    mouse(button, QEvent::MouseButtonRelease);
    EXPECT_FALSE(edit->PopupVisible()) << "the next press closes it";
}

// Each case types "3" after "12"; with the mask "9999;_", closing without accepting puts back "12"
// and clears the modified flag, while without a mask "123" and the flag stay.
TEST_F(ComboEditPopup, ClosingWithoutAcceptingResetsAMaskedEdit) {
    const struct {
        const char* name;
        const char* mask;
        bool byEscape;
        const char* text;
    } cases[] = {
        {"masked, Esc", "9999;_", true, "12"},
        {"masked, closed from code", "9999;_", false, "12"},
        {"unmasked, Esc", "", true, "123"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        other->setFocus(Qt::TabFocusReason);
        edit->SetEditMask(c.mask);
        edit->setText("12");
        edit->setFocus(Qt::TabFocusReason);
        edit->setCursorPosition(2);
        edit->insert("3");
        ASSERT_TRUE(edit->isModified());
        edit->DoClick();
        ASSERT_TRUE(edit->PopupVisible());
        if (c.byEscape)
            press(edit, Qt::Key_Escape);
        else
            edit->ClosePopup(false);
        EXPECT_FALSE(edit->PopupVisible());
        EXPECT_EQ(edit->text(), c.text);
        EXPECT_EQ(edit->isModified(), std::string(c.mask).empty());
    }
    EXPECT_EQ(accepted, 0);
}

// Its popup holds digits; taking them fails after the text was set.
class RefusingComboEdit final : public TWkCustomComboEdit {
public:
    using TWkCustomComboEdit::TWkCustomComboEdit;

protected:
    std::optional<QString> GetPopupValue() const override { return QStringLiteral("77"); }
    // The base step takes "77" first, then the throw comes.
    void AcceptPopupValue(const QString& value) override {
        TWkCustomComboEdit::AcceptPopupValue(value);
        throw std::runtime_error("refused");
    }
};

// The throw reaches ClosePopup's caller, yet the popup is closed and the masked edit is reset to
// "12" with no modified flag.
TEST_F(ComboEditPopup, AnErrorWhileAcceptingResetsAndGoesOn) {
    auto* refusing = new RefusingComboEdit(&window);
    refusing->setGeometry(10, 80, 200, 21);
    refusing->show();
    refusing->SetPopup(&popup);
    refusing->SetEditMask("9999;_");
    refusing->setText("12");
    refusing->setFocus(Qt::TabFocusReason);
    refusing->setCursorPosition(2);
    refusing->insert("3");
    refusing->DoClick();
    ASSERT_TRUE(refusing->PopupVisible());
    EXPECT_THROW(refusing->ClosePopup(true), std::runtime_error);
    EXPECT_FALSE(refusing->PopupVisible());
    EXPECT_EQ(refusing->text(), "12");
    EXPECT_FALSE(refusing->isModified());
    // Deleted here while the window and popup still exist.
    delete refusing;
}

// Each handler deletes the edit inside DoClick: the click and shown handlers as it opens a closed
// popup, the hidden handler as it closes one opened first. The QPointer turning null shows the
// edit was freed inside the call.
TEST_F(ComboEditPopup, HandlerThatFreesTheEditEndsTheStep) {
    const struct {
        const char* name;
        TNotifyEvent TWkCustomComboEdit::*handler;
        bool openFirst;
    } cases[] = {{"button click", &TWkCustomComboEdit::OnButtonClick, false},
                 {"popup shown", &TWkCustomComboEdit::OnPopupShown, false},
                 {"popup hidden", &TWkCustomComboEdit::OnPopupHidden, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* doomed = new ListComboEdit(&window);
        const QPointer<ListComboEdit> watched(doomed);
        doomed->SetPopup(&popup);
        if (c.openFirst)
            doomed->DoClick();
        // doomed is captured by reference, so the handler deletes the edit of this round.
        doomed->*c.handler = TNotifyEvent::FromCallable([&doomed](QObject*) { delete doomed; });
        doomed->DoClick();
        EXPECT_TRUE(watched.isNull());
        // Hides the shared popup so the next round starts with it closed.
        popup.hide();
    }
}

// A window deactivation sent to the window closes the popup without accepting.
TEST_F(ComboEditPopup, WindowLosingTheFocusCloses) {
    edit->DoClick();
    QEvent deactivate(QEvent::WindowDeactivate);
    QCoreApplication::sendEvent(&window, &deactivate);
    EXPECT_FALSE(edit->PopupVisible());
    EXPECT_EQ(accepted, 0);
}

class ComboEditCompletion : public ::testing::Test {
protected:
    ComboEditCompletion() {
        window.resize(400, 100);
        edit->setGeometry(10, 10, 200, 21);
        edit->SetAutoCompleteItems({"www.alpha.org", "http://alps.net", "beta"});
        window.show();
        QApplication::setActiveWindow(&window);
        edit->setFocus(Qt::TabFocusReason);
    }
    ~ComboEditCompletion() override { QApplication::setActiveWindow(nullptr); }

    QStringList completions(const QString& typed) {
        QCompleter* completer = edit->AutoComplete();
        completer->setCompletionPrefix(typed);
        QStringList found;
        // setCurrentRow returns false past the last row, which ends the walk; every completion for
        // the prefix is gathered in order.
        for (int row = 0; completer->setCurrentRow(row); ++row)
            found << completer->currentCompletion();
        return found;
    }

    QWidget window;
    TWkCustomComboEdit* edit = new TWkCustomComboEdit(&window);
    RecordingUiHost host;
    ScopedUiHost scopedHost{host};
};

TEST_F(ComboEditCompletion, FilterPrefixesLeavesAddressPrefixesOutOfMatching) {
    edit->SetAutoCompleteOptions(acoAutoSuggest);
    EXPECT_TRUE(completions("al").isEmpty());
    EXPECT_EQ(completions("www.al"), QStringList({"www.alpha.org"}));

    edit->SetAutoCompleteOptions(acoAutoSuggest | acoFilterPrefixes);
    EXPECT_EQ(completions("al"), QStringList({"www.alpha.org", "http://alps.net"}))
        << "the whole item is completed";
    EXPECT_EQ(completions("https://al"), QStringList({"www.alpha.org", "http://alps.net"}));
    EXPECT_EQ(completions("b"), QStringList({"beta"}));
}

// acoSearch adds one search row: "be" gives beta plus that row, and "zz top", matching no item,
// gives that row alone. Choosing it with Enter has the host open the web search address, where the
// space is sent as %20; without acoSearch "zz" finds nothing.
TEST_F(ComboEditCompletion, SearchRowSearchesForWhatWasTyped) {
    edit->SetAutoCompleteOptions(acoAutoSuggest | acoSearch);
    QCompleter* completer = edit->AutoComplete();
    completer->setCompletionPrefix("be");
    EXPECT_EQ(completer->completionCount(), 2) << "the item and the search row";
    completer->setCompletionPrefix("zz top");
    ASSERT_EQ(completer->completionCount(), 1);
    completer->complete();
    QAbstractItemView* list = completer->popup();
    ASSERT_TRUE(list->isVisible());
    EXPECT_EQ(list->model()->index(0, 0).data().toString(), "Search for \u201Czz top\u201D");
    list->setCurrentIndex(list->model()->index(0, 0));
    press(list, Qt::Key_Return);
    EXPECT_EQ(host.entries("shellOpen"),
              QStringList({"shellOpen: " + WebSearchAddress("zz top") + " |  | "}));
    EXPECT_TRUE(WebSearchAddress("zz top").contains("zz%20top"));

    edit->SetAutoCompleteOptions(acoAutoSuggest);
    completer->setCompletionPrefix("zz");
    EXPECT_EQ(completer->completionCount(), 0);
}

// Down does not drop the list unless acoUpDownKeyDropsList is set; then the edit takes Down and
// shows the list for its current text "b".
TEST_F(ComboEditCompletion, UpDownKeyDropsTheListOnlyWhenAsked) {
    edit->SetAutoCompleteOptions(acoAutoSuggest);
    edit->setText("b");
    edit->AutoComplete()->popup()->hide();
    press(edit, Qt::Key_Down);
    EXPECT_FALSE(edit->AutoComplete()->popup()->isVisible());

    edit->SetAutoCompleteOptions(acoAutoSuggest | acoUpDownKeyDropsList);
    EXPECT_TRUE(press(edit, Qt::Key_Down));
    EXPECT_TRUE(edit->AutoComplete()->popup()->isVisible());
    EXPECT_EQ(edit->AutoComplete()->completionPrefix(), "b");
    edit->AutoComplete()->popup()->hide();
}

// With acoUseTab, Tab walks the two rows that "al" matches, from no row to 0, then 1, then back to
// 0; Backtab goes the other way, and the list stays open.
TEST_F(ComboEditCompletion, TabWalksTheListWithUseTab) {
    edit->SetAutoCompleteOptions(acoAutoSuggest | acoUseTab | acoFilterPrefixes);
    QCompleter* completer = edit->AutoComplete();
    completer->setCompletionPrefix("al");
    completer->complete();
    QAbstractItemView* list = completer->popup();
    ASSERT_TRUE(list->isVisible());
    press(list, Qt::Key_Tab);
    EXPECT_EQ(list->currentIndex().row(), 0);
    press(list, Qt::Key_Tab);
    EXPECT_EQ(list->currentIndex().row(), 1);
    press(list, Qt::Key_Tab);
    EXPECT_EQ(list->currentIndex().row(), 0) << "the walk wraps round";
    press(list, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(list->currentIndex().row(), 1);
    EXPECT_TRUE(list->isVisible());
    list->hide();
}

// With acoAutoAppend the rest of the match is put into the text and selected, so typing on
// replaces it: "be" becomes "beta" with "ta" selected, and "B" keeps its case as "Beta". With no
// match, "x" gets neither appended text nor a list.
TEST_F(ComboEditCompletion, AppendingWithSuggestionsCompletesInTheTextToo) {
    const struct {
        const char* name;
        unsigned options;
        const char* typed;
        const char* text;
        const char* selected;
        bool list;
    } cases[] = {
        {"suggest", acoAutoSuggest, "b", "b", "", true},
        {"suggest and append", acoAutoSuggest | acoAutoAppend, "b", "beta", "eta", true},
        {"typing on", acoAutoSuggest | acoAutoAppend, "be", "beta", "ta", true},
        {"other case", acoAutoSuggest | acoAutoAppend, "B", "Beta", "eta", true},
        {"no match", acoAutoSuggest | acoAutoAppend, "x", "x", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        edit->SetAutoCompleteOptions(c.options);
        edit->clear();
        type(edit, c.typed);
        EXPECT_EQ(edit->text(), c.text);
        EXPECT_EQ(edit->selectedText(), c.selected);
        EXPECT_EQ(edit->AutoComplete()->popup()->isVisible(), c.list);
        EXPECT_TRUE(edit->isModified());
        edit->AutoComplete()->popup()->hide();
    }
    // Backspace removes the selected appended part; the remaining "b" is not completed again.
    edit->SetAutoCompleteOptions(acoAutoSuggest | acoAutoAppend);
    edit->clear();
    type(edit, "b");
    press(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), "b") << "deleting the appended part appends nothing again";
    edit->AutoComplete()->popup()->hide();
}

// acoRTLReading turns the list right-to-left; without it the list follows the edit's direction.
TEST_F(ComboEditCompletion, RtlReadingTurnsTheList) {
    edit->SetAutoCompleteOptions(acoAutoSuggest | acoRTLReading);
    EXPECT_EQ(edit->AutoComplete()->popup()->layoutDirection(), Qt::RightToLeft);
    edit->SetAutoCompleteOptions(acoAutoSuggest);
    EXPECT_EQ(edit->AutoComplete()->popup()->layoutDirection(), edit->layoutDirection());
}

} // namespace
