/*
 * Exercises the combo edit, a line edit with a button, through a fixture that puts one edit in a
 * plain window, counts each OnButtonClick call and installs a recording UI host for the test's
 * life. Most tests send synthetic key, mouse and drag events straight to the edit or its button.
 * They then check the click count, the text, the text margins and where the button sits. A probe
 * subclass records which overridable steps the edit's own code reaches. Free helpers for button
 * placement, edit heights and the ellipsis glyph are checked against worked numbers.
 */
#include "components/edit/combo_edit.h"
#include "components/edit/edit_button.h"
#include "components/edit/edit_glyphs.h"
#include "tests/support/recording_ui_host.h"

#include <QApplication>
#include <QClipboard>
#include <QCompleter>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QStyle>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Sends the key press synchronously, so the edit has handled it when this returns; text carries
// the character a printable key would type and stays empty for command keys.
void press(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
           const QString& text = QString()) {
    QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(widget, &event);
}

// Alt+Down is the key the tests use to run the button action from the keyboard, as a click would.
void pressAltDown(QWidget* widget) {
    press(widget, Qt::Key_Down, Qt::AltModifier);
}

class ComboEdit : public ::testing::Test {
protected:
    ComboEdit() {
        window.resize(400, 100);
        edit->setGeometry(10, 10, 200, 21);
        // FromCallable wraps the lambda as the edit's notify handler; each action it runs adds one
        // to buttonClicks, which the tests compare against.
        edit->OnButtonClick = TNotifyEvent::FromCallable([this](QObject*) { ++buttonClicks; });
    }

    QWidget window;
    // The window is the edit's Qt parent, so the edit is deleted with the window and needs no
    // delete of its own.
    TWkCustomComboEdit* edit = new TWkCustomComboEdit(&window);
    int buttonClicks = 0;
    RecordingUiHost host;
    // Declared after host, so it is constructed after host and destroyed before it.
    ScopedUiHost scopedHost{host};
};

TEST_F(ComboEdit, ClickKeyRunsTheButtonActionEvenWithTheButtonHidden) {
    pressAltDown(edit);
    EXPECT_EQ(buttonClicks, 1);
    edit->DoClick();
    EXPECT_EQ(buttonClicks, 2);

    // Hiding the button keeps its width value: ButtonWidth still reports the default, and Alt+Down
    // still runs the action.
    edit->SetShowButton(false);
    EXPECT_EQ(edit->ButtonWidth(), TWkCustomComboEdit::DefaultButtonWidth);
    pressAltDown(edit);
    EXPECT_EQ(buttonClicks, 3);

    edit->SetButtonWidth(0); // while hidden: only the kept width changes
    // With the kept width set to zero, Alt+Down no longer runs the action, so the count stays at
    // 3.
    pressAltDown(edit);
    EXPECT_EQ(buttonClicks, 3);
}

TEST_F(ComboEdit, ButtonWidthBelowTwoHidesAndShowButtonBringsItBack) {
    edit->SetButtonWidth(30);
    EXPECT_EQ(edit->Button()->width(), 30);
    // A width of 1 is below two, so the button is hidden while the last usable width, 30, is kept
    // and the right text margin drops to 0.
    edit->SetButtonWidth(1);
    EXPECT_FALSE(edit->ShowButton());
    EXPECT_EQ(edit->ButtonWidth(), 30);
    EXPECT_EQ(edit->textMargins().right(), 0);
    // Showing it again restores width 30 and a right text margin of 32, two pixels more than the
    // button.
    edit->SetShowButton(true);
    EXPECT_TRUE(edit->ShowButton());
    EXPECT_EQ(edit->ButtonWidth(), 30);
    EXPECT_EQ(edit->textMargins().right(), 32) << "the text stops before the button";
}

// Read-only blocks DoClick; SetAlwaysEnableButton lets the action run again while read-only stays
// on.
TEST_F(ComboEdit, ReadOnlyBlocksTheButtonUnlessAlwaysEnabled) {
    edit->SetReadOnly(true);
    edit->DoClick();
    EXPECT_EQ(buttonClicks, 0);
    edit->SetAlwaysEnableButton(true);
    edit->DoClick();
    EXPECT_EQ(buttonClicks, 1);
}

TEST_F(ComboEdit, WithoutDirectInputOnlyTheButtonWorks) {
    edit->setText("abc");
    // With direct input off, typed characters, Cut, Paste and SelectAll all do nothing; Cut and
    // Paste report false and the text stays abc, yet the button still runs.
    edit->SetDirectInput(false);
    press(edit, Qt::Key_X, Qt::NoModifier, "x");
    EXPECT_EQ(edit->text(), "abc");
    edit->selectAll();
    EXPECT_FALSE(edit->Cut());
    QApplication::clipboard()->setText("pasted");
    EXPECT_FALSE(edit->Paste());
    EXPECT_EQ(edit->text(), "abc");
    edit->deselect();
    edit->SelectAll();
    EXPECT_FALSE(edit->hasSelectedText());
    edit->DoClick();
    EXPECT_EQ(buttonClicks, 1);

    // The focus part needs the window shown and active so that setFocus takes effect and hasFocus
    // can be checked.
    auto* other = new QLineEdit(&window);
    window.show();
    QApplication::setActiveWindow(&window);
    for (const bool direct : {true, false}) {
        SCOPED_TRACE(direct);
        edit->SetDirectInput(direct);
        // Focus goes to the other edit first, so each pass enters the combo edit afresh by Tab;
        // only with direct input does entering select the text.
        other->setFocus(Qt::TabFocusReason);
        edit->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(edit->hasFocus());
        EXPECT_EQ(edit->hasSelectedText(), direct) << "entering by key selects through SelectAll";
    }
    // Clears the active window so later tests start without one.
    QApplication::setActiveWindow(nullptr);
}

TEST_F(ComboEdit, ClipboardCommandsGateKeysAndCalls) {
    edit->setText("abc");
    // Only copy is allowed: Paste returns false, Ctrl+V leaves the text and Clear returns false
    // too.
    edit->SetClipboardCommands(caCopy);
    QApplication::clipboard()->setText("pasted");
    EXPECT_FALSE(edit->Paste());
    // The caret goes to the end so the later paste appends: abc then pasted gives abcpasted.
    edit->end(false);
    press(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), "abc");
    EXPECT_FALSE(edit->Clear());
    edit->SetClipboardCommands(AllClipboardCommands);
    EXPECT_TRUE(edit->Paste());
    EXPECT_EQ(edit->text(), "abcpasted");
    EXPECT_TRUE(edit->Clear());
    EXPECT_EQ(edit->text(), "");

    // While read-only, asking for cut and paste reports just caCopy, and asking for none reports
    // 0.
    edit->SetReadOnly(true);
    edit->SetClipboardCommands(caCut | caPaste);
    EXPECT_EQ(edit->ClipboardCommands(), unsigned(caCopy));
    edit->SetClipboardCommands(0);
    EXPECT_EQ(edit->ClipboardCommands(), 0u);
}

TEST_F(ComboEdit, TypingClearsTheOtherEditsOfTheGroup) {
    auto* other = new TWkCustomComboEdit(&window);
    auto* twin = new TWkCustomComboEdit(&window);
    auto* loner = new TWkCustomComboEdit(&window);
    edit->setObjectName("first");
    other->setObjectName("second");
    twin->setObjectName("first");
    for (TWkCustomComboEdit* e : {other, twin, loner})
        e->setText("kept");
    // edit, other and twin share group 1; loner keeps its default group, which the message calls
    // -1, and is left out.
    edit->SetGroupIndex(1);
    other->SetGroupIndex(1);
    twin->SetGroupIndex(1);
    // Typing a into edit clears other in the same group; twin shares edit's object name and is
    // skipped, so it keeps its text.
    press(edit, Qt::Key_A, Qt::NoModifier, "a");
    EXPECT_EQ(edit->text(), "a");
    EXPECT_EQ(other->text(), "");
    EXPECT_EQ(twin->text(), "kept") << "an edit of the same name is skipped";
    EXPECT_EQ(loner->text(), "kept") << "group -1 clears nothing";
}

TEST_F(ComboEdit, GlyphKindsMakeTheirFaces) {
    // The ellipsis face is the same 15 by 4 glyph that MakeEllipsisGlyph gives below for a
    // 21-pixel button.
    edit->SetImageKind(ikEllipsis);
    EXPECT_EQ(edit->Button()->Glyph().Width(), 15);
    EXPECT_EQ(edit->Button()->Glyph().Height(), 4);

    // The drop-down kind takes the style's scroll-bar width and a themed face; a flat button draws
    // a 7-pixel arrow glyph instead.
    edit->SetImageKind(ikDropDown);
    EXPECT_EQ(edit->ButtonWidth(), edit->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    EXPECT_TRUE(edit->Button()->DrawThemedDropDownBtn());
    edit->SetButtonFlat(true);
    EXPECT_FALSE(edit->Button()->DrawThemedDropDownBtn());
    EXPECT_EQ(edit->Button()->Glyph().Width(), 7);

    // With ikCustom the button shows the given image list and index; the list is detached before
    // the local list goes out of scope.
    TImageList images(16, 16);
    edit->SetImages(&images);
    edit->SetImageIndex(0);
    edit->SetImageKind(ikCustom);
    EXPECT_EQ(edit->Button()->Images(), &images);
    EXPECT_EQ(edit->Button()->ImageIndex(), 0);
    edit->SetImages(nullptr);
}

// The button takes its mouse events: they do not reach the text behind it.
TEST_F(ComboEdit, PressOnTheButtonLeavesTheCaretAndSelectionAlone) {
    // The caret is at 0 with no selection; press, move and release go to the button alone, with
    // the left button held until the release.
    edit->setText("hello world");
    edit->setCursorPosition(0);
    const QEvent::Type events[] = {QEvent::MouseButtonPress, QEvent::MouseMove,
                                   QEvent::MouseButtonRelease};
    for (QEvent::Type type : events) {
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        // The local point (5,5) is inside the button, and the global point is mapped from it so
        // the two agree.
        QMouseEvent event(type, QPointF(5, 5), edit->Button()->mapToGlobal(QPointF(5, 5)),
                          Qt::LeftButton, held, Qt::NoModifier);
        QCoreApplication::sendEvent(edit->Button(), &event);
    }
    EXPECT_EQ(buttonClicks, 1);
    EXPECT_EQ(edit->cursorPosition(), 0);
    EXPECT_FALSE(edit->hasSelectedText());
}

TEST_F(ComboEdit, ButtonWidthSetAfterTheKindStays) {
    const int scrollBar = edit->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    edit->SetImageKind(ikDropDown);
    EXPECT_EQ(edit->ButtonWidth(), scrollBar);
    // An explicit width survives a refresh of the same face and a change to the ellipsis kind, but
    // choosing drop-down again resets it to the scroll-bar width.
    edit->SetButtonWidth(40);
    EXPECT_EQ(edit->ButtonWidth(), 40);
    edit->SetButtonFlat(true); // makes the drop-down face again
    EXPECT_EQ(edit->ButtonWidth(), 40);
    edit->SetImageKind(ikEllipsis);
    EXPECT_EQ(edit->ButtonWidth(), 40);
    edit->SetImageKind(ikDropDown);
    EXPECT_EQ(edit->ButtonWidth(), scrollBar) << "a new kind brings its width";
}

TEST_F(ComboEdit, DropDownArrowIsOneCellWhateverTheCustomFaceHad) {
    // With a flat button the arrow is a glyph; even after asking for four glyph cells, the
    // drop-down face has one cell as wide as the whole glyph.
    edit->SetButtonFlat(true); // the arrow is a glyph, not the style's
    edit->SetNumGlyphs(4);
    edit->SetImageKind(ikDropDown);
    EXPECT_EQ(edit->Button()->NumGlyphs(), 1);
    EXPECT_EQ(edit->Button()->ButtonGlyph().CellSize().cx, edit->Button()->Glyph().Width());
}

TEST(EditGlyphs, EllipsisDotsSpreadOverTheButton) {
    const struct {
        int buttonWidth;
        int width;
        std::vector<int> dots;
    } cases[] = {{21, 15, {1, 6, 11}}, {12, 6, {0, 2, 5}}, {5, 1, {0}}};
    // Each case gives a button width, the glyph width expected and the x where each black dot
    // starts on row 1: for 21 the glyph is 15 wide with dots at 1, 6 and 11, while for 5 it
    // shrinks to one pixel holding a single dot.
    for (const auto& c : cases) {
        const auto glyph = MakeEllipsisGlyph(c.buttonWidth);
        ASSERT_EQ(glyph->Width(), c.width);
        ASSERT_EQ(glyph->Height(), 4);
        std::vector<int> dots;
        // A dot starts where row 1 is black and the pixel to its left is not, or at the left edge.
        for (int x = 0; x < glyph->Width(); ++x) {
            if (glyph->Pixel(x, 1) == clBlack && (x == 0 || glyph->Pixel(x - 1, 1) != clBlack))
                dots.push_back(x);
        }
        EXPECT_EQ(dots, c.dots) << c.buttonWidth;
        // Row 0 at the centre column is white, for example x = 7 when the width is 15.
        EXPECT_EQ(glyph->Pixel(c.width / 2, 0), clWhite);
    }
}

TEST_F(ComboEdit, PopupOpensReadOnlyAndClosesWithEscape) {
    // Qt::Tool with no parent makes the popup its own top-level window.
    QWidget popup(nullptr, Qt::Tool);
    popup.resize(150, 80);
    edit->SetPopup(&popup);
    edit->setText("kept");
    edit->DoClick();
    EXPECT_TRUE(edit->PopupVisible());
    EXPECT_TRUE(popup.isVisible());
    EXPECT_TRUE(edit->isReadOnly());
    press(edit, Qt::Key_Escape);
    EXPECT_FALSE(edit->PopupVisible());
    EXPECT_FALSE(popup.isVisible());
    EXPECT_FALSE(edit->isReadOnly());
    EXPECT_EQ(edit->text(), "kept") << "a plain popup holds no value to accept";
    // The popup is detached before the local widget is destroyed.
    edit->SetPopup(nullptr);
}

TEST_F(ComboEdit, CompletesFromItsItemsWhileOptionsAreSet) {
    // Items alone make no completer; AutoComplete exists only while some option is set, and it is
    // then the line edit's own completer.
    edit->SetAutoCompleteItems({"alpha", "alps", "beta"});
    EXPECT_EQ(edit->AutoComplete(), nullptr);
    edit->SetAutoCompleteOptions(acoAutoSuggest);
    ASSERT_NE(edit->AutoComplete(), nullptr);
    EXPECT_EQ(edit->completer(), edit->AutoComplete());
    // acoAutoSuggest gives a popup list and acoAutoAppend inline completion; with prefix al, alpha
    // and alps match, so the count is 2.
    EXPECT_EQ(edit->AutoComplete()->completionMode(), QCompleter::PopupCompletion);
    edit->AutoComplete()->setCompletionPrefix("al");
    EXPECT_EQ(edit->AutoComplete()->completionCount(), 2);
    edit->SetAutoCompleteOptions(acoAutoAppend);
    EXPECT_EQ(edit->AutoComplete()->completionMode(), QCompleter::InlineCompletion);
    edit->SetAutoCompleteOptions(0);
    EXPECT_EQ(edit->AutoComplete(), nullptr);
    EXPECT_EQ(edit->completer(), nullptr);
}

TEST_F(ComboEdit, MaskValidation) {
    edit->SetBeepOnError(false);
    // With mask 999;_, two digits fail ValidateEdit and three pass; beeping is turned off first so
    // the failure is silent.
    edit->SetEditMask("999;_");
    edit->setText("12");
    EXPECT_FALSE(edit->ValidateEdit());
    edit->setText("123");
    EXPECT_TRUE(edit->ValidateEdit());
}

TEST_F(ComboEdit, EnablingOrDisablingIsTold) {
    // OnEnabledChanged fires only when the edit's effective state changes: disabling the window
    // while the edit is already off, or enabling the edit while its window is off, tells nothing,
    // and enabling the window tells the second time; the button follows the state.
    int told = 0;
    edit->OnEnabledChanged = TNotifyEvent::FromCallable([&](QObject* sender) {
        EXPECT_EQ(sender, edit);
        ++told;
    });
    edit->setEnabled(false);
    EXPECT_EQ(told, 1);
    EXPECT_FALSE(edit->Button()->isEnabled());
    window.setEnabled(false);
    EXPECT_EQ(told, 1) << "already disabled";
    edit->setEnabled(true);
    EXPECT_EQ(told, 1) << "still disabled with its window";
    window.setEnabled(true);
    EXPECT_EQ(told, 2);
    EXPECT_TRUE(edit->Button()->isEnabled());
}

// Records which of the edit's overridable steps its own code reached.
class ProbeEdit final : public TWkCustomComboEdit {
public:
    using TWkCustomComboEdit::TWkCustomComboEdit;
    using TWkCustomComboEdit::UpdateEditRect;
    // Each override appends its name, with the accept flag where it has one, so the list shows the
    // steps in the order reached.
    QStringList calls;
    // Value the GetReadOnly override returns, apart from the line edit's own read-only flag.
    bool readOnly = false;

    void ClosePopup(bool accept) override {
        calls << QStringLiteral("ClosePopup %1").arg(accept);
        TWkCustomComboEdit::ClosePopup(accept);
    }
    // Records without calling the base step.
    void PostClosePopup(bool accept) override {
        calls << QStringLiteral("PostClosePopup %1").arg(accept);
    }
    void SetDisabledColor(TColor value) override {
        calls << "SetDisabledColor";
        TWkCustomComboEdit::SetDisabledColor(value);
    }
    void SetDisabledTextColor(TColor value) override {
        calls << "SetDisabledTextColor";
        TWkCustomComboEdit::SetDisabledTextColor(value);
    }

protected:
    // Records only, without calling the base step.
    void UpdateEditRect() override { calls << "UpdateEditRect"; }
    void AttachAutoComplete() override {
        calls << "AttachAutoComplete";
        TWkCustomComboEdit::AttachAutoComplete();
    }
    void DetachAutoComplete() override {
        calls << "DetachAutoComplete";
        TWkCustomComboEdit::DetachAutoComplete();
    }
    bool GetReadOnly() const override { return readOnly; }
};

TEST(ComboEditSteps, TheEditsOwnCodeGoesThroughTheOverridableSteps) {
    QWidget window;
    window.resize(300, 100);
    auto* probe = new ProbeEdit(&window);
    auto* other = new QLineEdit(&window);
    other->move(0, 50);
    QWidget popup;
    // The popup is a separate local widget; every case starts with it closed.
    probe->SetPopup(&popup);
    window.show();
    QApplication::setActiveWindow(&window);
    TWkCustomComboEdit& edit = *probe;
    // Each case lists exactly the steps expected, in order; anything extra or missing fails the
    // comparison.
    const struct {
        const char* name;
        std::function<void()> run;
        QStringList calls;
    } cases[] = {
        {"the button closes an open popup",
         [&] {
             // The first click opens the popup and the second closes it through ClosePopup with
             // accept true.
             edit.DoClick();
             edit.DoClick();
         },
         {"ClosePopup 1"}},
        {"the focus leaving an open popup",
         [&] {
             // Focus leaving while the popup is open ends it through PostClosePopup with accept
             // false, and no ClosePopup is recorded.
             edit.DoClick();
             other->setFocus();
         },
         {"PostClosePopup 0"}},
        {"disabled colours",
         [&] {
             edit.SetDisabledColor(clRed);
             edit.SetDisabledTextColor(clRed);
         },
         {"SetDisabledColor", "SetDisabledTextColor"}},
        {"a new size", [&] { edit.resize(150, 30); }, {"UpdateEditRect"}},
        {"completion on and off",
         [&] {
             edit.SetAutoCompleteOptions(acoAutoSuggest);
             edit.SetAutoCompleteOptions(0);
         },
         {"AttachAutoComplete", "DetachAutoComplete"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset before each case: close any open popup, put focus back on the probe, then clear
        // calls so the reset's own ClosePopup 0 is not counted.
        probe->ClosePopup(false);
        probe->setFocus();
        probe->calls.clear();
        c.run();
        EXPECT_EQ(probe->calls, c.calls);
    }
    probe->ClosePopup(false);
    int clicks = 0;
    probe->OnButtonClick = TNotifyEvent::FromCallable([&](QObject*) { ++clicks; });
    // With GetReadOnly true, ReadOnly reports it and DoClick does nothing, though the line edit
    // itself was never set read-only; the stored commands still read as all of them until set
    // again, when cut and paste give just copy.
    probe->readOnly = true;
    EXPECT_TRUE(edit.ReadOnly());
    edit.DoClick();
    EXPECT_EQ(clicks, 0) << "read-only as GetReadOnly says: the button does nothing";
    EXPECT_EQ(edit.ClipboardCommands(), AllClipboardCommands);
    edit.SetClipboardCommands(caCut | caPaste);
    EXPECT_EQ(edit.ClipboardCommands(), TWkClipboardCommands(caCopy));
    QApplication::setActiveWindow(nullptr);
}

// For a 200x25 edit with a 21-pixel button: framed and raised gives x = 200-21-3 = 176 at y 1 with
// height 25-4 = 21; framed and flat gives x 177 at y 2; without a frame the button fills the full
// height at x 179, flat or not.
TEST(ComboEditGeometry, ButtonSitsInsideTheFrameItHas) {
    const struct {
        bool frame;
        bool flat;
        QRect button;
    } cases[] = {
        {true, false, {200 - 21 - 3, 1, 21, 25 - 4}},
        {true, true, {200 - 21 - 2, 2, 21, 25 - 4}},
        {false, false, {200 - 21, 0, 21, 25}},
        {false, true, {200 - 21, 0, 21, 25}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ComboButtonRect({200, 25}, 21, c.frame, c.flat), c.button) << c.frame << c.flat;
}

// A 30-pixel edit cannot take a 40-pixel button, so the width falls back to the default with or
// without a parent; 25 fits and is kept.
TEST(ComboEditGeometry, ButtonIsNeverAsWideAsTheEdit) {
    const struct {
        const char* name;
        bool parent;
        int width;
        int expected;
    } cases[] = {
        {"with a parent, too wide", true, 40, TWkCustomComboEdit::DefaultButtonWidth},
        {"without a parent, too wide", false, 40, TWkCustomComboEdit::DefaultButtonWidth},
        {"without a parent, narrower", false, 25, 25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        TWkCustomComboEdit edit(c.parent ? &window : nullptr);
        edit.resize(30, 21);
        edit.SetButtonWidth(c.width);
        EXPECT_EQ(edit.ButtonWidth(), c.expected);
    }
}

TEST_F(ComboEdit, ButtonFollowsTheFrameAndTheSize) {
    window.show();
    edit->resize(200, 25);
    // The button's parent widget is what gets placed, at the spot ComboButtonRect gives: 176,1
    // framed, 177,2 flat, and 219,0 at full height without a frame on a 240-wide edit.
    EXPECT_EQ(edit->Button()->parentWidget()->geometry(), QRect(176, 1, 21, 21));
    edit->SetFlat(true);
    // SetFlat on the edit does not make ParentFlat true, yet it moves the button as the flat case
    // does.
    EXPECT_FALSE(edit->ParentFlat());
    EXPECT_EQ(edit->Button()->parentWidget()->geometry(), QRect(177, 2, 21, 21));
    edit->setFrame(false);
    edit->resize(240, 25);
    EXPECT_EQ(edit->Button()->parentWidget()->geometry(), QRect(219, 0, 21, 25));
    EXPECT_EQ(edit->Button()->geometry(), QRect(0, 0, 21, 25)) << "the button fills its place";

    // Turning the frame back on moves the button only once pending events run, to x 217 for the
    // framed flat case; grab forces the paint that places it when the frame goes off again.
    edit->setFrame(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(edit->Button()->parentWidget()->geometry(), QRect(217, 2, 21, 21))
        << "switching the frame places the button when the edit repaints";
    edit->setFrame(false);
    edit->grab();
    EXPECT_EQ(edit->Button()->parentWidget()->geometry(), QRect(219, 0, 21, 25));
}

TEST(ComboEditGeometry, LeastAndAdjustedHeightsCountTheFrame) {
    // For a 13-pixel text, a raised frame adds 8 (21), a flat frame 6 (19) and no frame nothing;
    // the adjusted height with a frame adds 5 (18).
    EXPECT_EQ(MinimumEditHeight(13, true, false), 21);
    EXPECT_EQ(MinimumEditHeight(13, true, true), 19);
    EXPECT_EQ(MinimumEditHeight(13, false, false), 13);
    EXPECT_EQ(AdjustedEditHeight(13, true), 18);
    EXPECT_EQ(AdjustedEditHeight(13, false), 13);
}

TEST_F(ComboEdit, EditKeepsItsLeastHeightAndAdjustSizeGrowsItToTheFont) {
    window.show();
    const int text = edit->fontMetrics().height();
    // Resizing to 4 pixels is clamped up to the least height, which is the bare text height once
    // the frame is off.
    edit->resize(200, 4);
    EXPECT_EQ(edit->height(), MinimumEditHeight(text, true, false));
    edit->setFrame(false);
    edit->resize(200, 4);
    EXPECT_EQ(edit->height(), text);

    QFont big = edit->font();
    big.setPixelSize(40);
    edit->setFont(big);
    const int bigText = edit->fontMetrics().height();
    ASSERT_GT(bigText, text);
    EXPECT_EQ(edit->height(), text) << "a new font alone does not resize";
    // AdjustSize grows the height to the new font's text height and leaves an edit that is already
    // taller as it is.
    edit->AdjustSize();
    EXPECT_EQ(edit->height(), bigText);
    edit->resize(200, bigText + 30);
    edit->AdjustSize();
    EXPECT_EQ(edit->height(), bigText + 30) << "AdjustSize only grows";
}

TEST_F(ComboEdit, DroppedTextNeedsThePasteGate) {
    // Sends a drag-enter and then a drop carrying the text at (5,5), and returns whether the enter
    // was accepted; the drop is sent even when it was not.
    const auto dropText = [this](const QString& text) {
        QMimeData data;
        data.setText(text);
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(edit, &enter);
        QDropEvent dropped(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(edit, &dropped);
        return enter.isAccepted();
    };
    edit->setText("abc");
    // Dropping needs both the paste command and direct input; without either the drag is refused
    // and the text stays abc.
    edit->SetClipboardCommands(AllClipboardCommands & ~caPaste);
    EXPECT_FALSE(dropText("dropped"));
    EXPECT_EQ(edit->text(), "abc");
    edit->SetClipboardCommands(AllClipboardCommands);
    edit->SetDirectInput(false);
    EXPECT_FALSE(dropText("dropped"));
    EXPECT_EQ(edit->text(), "abc");
    edit->SetDirectInput(true);
    EXPECT_TRUE(dropText("dropped"));
    // Only containment is checked, since where the dropped text lands depends on the drop point.
    EXPECT_TRUE(edit->text().contains("dropped")) << edit->text().toStdString();
}

} // namespace
