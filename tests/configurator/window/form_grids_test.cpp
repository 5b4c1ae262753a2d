/*
 * Drives the two button grids of the KNP tab with synthetic mouse and key events and checks their
 * combo-box cell editors. The tests cover which editor opens over which cell, what item it
 * preselects, how keys move the selection and open an editor's list, and how closing an editor
 * stores its choice in the cell text, the window state and the current configuration. SetUp shows
 * and activates the window so the focus checks hold. OpenEditor reproduces a real click and
 * double-click on a cell. The tests use knp rows 1 to 64 and kbms rows 1 to 15, with row 0 as a
 * header.
 */
#include "components/grid/string_grid.h"
#include "tests/configurator/window/window_fixture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>

namespace {

class GridTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        Open();
        Find<QTabWidget>("WkPageControl")->setCurrentIndex(TMForm::TabKNP);
        form->show();
        // Focus only moves inside the active window, so the hasFocus checks below depend on this.
        QApplication::setActiveWindow(form.get());
        knp = Find<TWkStringGrid>("KnpGrid");
        kbms = Find<TWkStringGrid>("KbMsGrid");
    }

    static QPoint Centre(TWkStringGrid* grid, int col, int row) {
        const TRect r = grid->CellRect(col, row);
        // The centre is taken in viewport coordinates because the mouse events are sent to the
        // viewport.
        return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    }

    static void Mouse(TWkStringGrid* grid, QEvent::Type type, QPoint at) {
        // A release reports no buttons held, while press and double-click report the left one, as
        // Qt expects from a real click.
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, grid->viewport()->mapToGlobal(at), Qt::LeftButton, held, {});
        QApplication::sendEvent(grid->viewport(), &event);
    }

    static void Key(Qt::Key key) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        // Keys go to whichever widget holds focus, the grid or an open editor, just as typing
        // would.
        QApplication::sendEvent(QApplication::focusWidget(), &press);
    }

    // The user clicks a cell and double-clicks it, as the mouse does it.
    QComboBox* OpenEditor(TWkStringGrid* grid, int col, int row, const char* editor) {
        // Scrolling the row near the top keeps the cell on screen; row 1 is the lowest top row
        // since row 0 is the header.
        grid->SetTopRow(std::max(row - 3, 1));
        const QPoint at = Centre(grid, col, row);
        // Press, release, double-click, release is the order in which Qt delivers a real
        // double-click.
        Mouse(grid, QEvent::MouseButtonPress, at);
        Mouse(grid, QEvent::MouseButtonRelease, at);
        Mouse(grid, QEvent::MouseButtonDblClick, at);
        Mouse(grid, QEvent::MouseButtonRelease, at);
        // The named editor is returned even if it did not open, so callers check its visibility
        // themselves.
        return Find<QComboBox>(editor);
    }

    QRect CellOnPage(TWkStringGrid* grid, int col, int row, QWidget* page) {
        const TRect r = grid->CellRect(col, row);
        // Maps the cell from the grid viewport into the editor's parent so the rectangle can be
        // compared with the editor's geometry.
        return {grid->viewport()->mapTo(page, QPoint(r.Left, r.Top)), QSize(r.Width(), r.Height())};
    }

    TWkStringGrid* knp = nullptr;
    TWkStringGrid* kbms = nullptr;
};

TEST_F(GridTest, ClearedGridsShowTheFirstItems) {
    for (int row = 1; row <= 64; ++row) {
        EXPECT_EQ(knp->Cells(1, row), "--");
        EXPECT_EQ(knp->Cells(5, row), "No");
    }
    for (int row = 1; row <= 15; ++row) {
        EXPECT_EQ(kbms->Cells(0, row), "--");
        EXPECT_EQ(kbms->Cells(2, row), "----------");
    }
}

struct EditorCase {
    const char* name;
    bool keyboardGrid;
    int col;
    int row;
    const char* editor;
    const char* cellText; // shown before the editor opens
    // The index follows from cellText: "Shift 2" gives 2, "42" gives 42 and "Yes" gives 1.
    int preselected;
};

// The cases cover both grids, a function name in column 0, the last row (64) and a number column.
const EditorCase EditorCases[] = {
    {"shift of a keyboard row", true, 3, 2, "KnpGrid_CB_Shift", "Shift 2", 2},
    {"function by its name", true, 0, 15, "KnpGrid_CB_Type", "KEYB_VOLUME_DOWN", 129},
    {"off timer of two items", false, 5, 64, "KnpGrid_CB_TimOf", "Yes", 1},
    {"input number", false, 1, 7, "KnpGrid_CB_Number", "42", 42},
};

TEST_F(GridTest, EditorOpensOverTheCellWithItsTextSelected) {
    for (const EditorCase& c : EditorCases) {
        SCOPED_TRACE(c.name);
        TWkStringGrid* grid = c.keyboardGrid ? kbms : knp;
        grid->SetCells(c.col, c.row, QString::fromUtf8(c.cellText));
        QComboBox* editor = OpenEditor(grid, c.col, c.row, c.editor);
        // Opening the editor also makes the double-clicked cell current.
        EXPECT_EQ(std::pair(grid->Col(), grid->Row()), std::pair(c.col, c.row));
        EXPECT_TRUE(editor->isVisible());
        EXPECT_TRUE(editor->hasFocus());
        EXPECT_EQ(editor->currentIndex(), c.preselected);
        EXPECT_EQ(editor->geometry(), CellOnPage(grid, c.col, c.row, editor->parentWidget()));
        // Giving focus back to the grid must hide the editor.
        grid->setFocus();
        EXPECT_FALSE(editor->isVisible());
    }
}

TEST_F(GridTest, KeyboardMovesToACellAndChoosesItsItem) {
    QComboBox* editor = OpenEditor(knp, 2, 3, "KnpGrid_CB_Mode");
    // Escape leaves the mode editor; with focus back on the grid, Down and Right move from (2, 3)
    // to (3, 4).
    Key(Qt::Key_Escape);
    knp->setFocus();
    Key(Qt::Key_Down);
    Key(Qt::Key_Right);
    EXPECT_EQ(std::pair(knp->Col(), knp->Row()), std::pair(3, 4));
    // The edit button opens the editor of the current column, here the shift editor for column 3.
    knp->OnEditButtonClick(knp);
    editor = Find<QComboBox>("KnpGrid_CB_Shift");
    ASSERT_TRUE(editor->hasFocus());
    // Down in the focused shift editor picks item 1 and closes it; grid row 4 is knpTable[3],
    // since table indices run one below grid rows.
    Key(Qt::Key_Down);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(knp->Cells(3, 4), editor->itemText(1));
    EXPECT_EQ(form->CurrentConfig().knpTable[3].shift, 1);
    EXPECT_TRUE(knp->hasFocus());
}

// Alt+Down and F4 open an editor's list, as on every other combo box, with the chosen item in
// view; the editor stays open over its cell.
TEST_F(GridTest, ListKeysOpenTheEditorsListOnTheChosenItem) {
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } keys[] = {{"F4", Qt::Key_F4, Qt::NoModifier}, {"Alt+Down", Qt::Key_Down, Qt::AltModifier}};
    // The list keeps its place from one opening to the next; the chosen item differs.
    const struct {
        bool keyboardGrid;
        int col;
        int row;
        const char* text;
        int index;
        const char* editor;
    } cells[] = {{false, 1, 40, "90", 90, "KnpGrid_CB_Number"},
                 {false, 1, 12, "03", 3, "KnpGrid_CB_Number"},
                 {false, 1, 60, "77", 77, "KnpGrid_CB_Number"},
                 {true, 0, 14, "KEYB_VOLUME_DOWN", 129, "KnpGrid_CB_Type"},
                 {true, 0, 2, "KEYB_F5", 62, "KnpGrid_CB_Type"}};
    for (const auto& k : keys) {
        for (const auto& cell : cells) {
            SCOPED_TRACE(std::string(k.name) + " on " + cell.text);
            TWkStringGrid* grid = cell.keyboardGrid ? kbms : knp;
            grid->SetCells(cell.col, cell.row, cell.text);
            QComboBox* editor = OpenEditor(grid, cell.col, cell.row, cell.editor);
            ASSERT_EQ(editor->currentIndex(), cell.index);
            // Alt is pressed on its own first, so the editor sees the modifier arrive as it would
            // from a keyboard.
            if (k.modifiers & Qt::AltModifier) {
                QKeyEvent alt(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
                QApplication::sendEvent(editor, &alt);
            }
            QKeyEvent press(QEvent::KeyPress, k.key, k.modifiers);
            QApplication::sendEvent(editor, &press);
            // The release goes to the focused widget, which may now be the popup list rather than
            // the editor.
            QKeyEvent release(QEvent::KeyRelease, k.key, k.modifiers);
            QApplication::sendEvent(QApplication::focusWidget(), &release);
            QAbstractItemView* list = editor->view();
            EXPECT_TRUE(editor->isVisible()) << "the editor stays open";
            ASSERT_TRUE(list->isVisible()) << "the list is open";
            // The chosen row must lie inside the list viewport, so each opening has to scroll it
            // into view even though rows 40, 12 and 60 follow one another.
            const QRect chosen = list->visualRect(list->model()->index(cell.index, 0));
            EXPECT_TRUE(chosen.top() >= 0 && chosen.bottom() < list->viewport()->height())
                << "the chosen item is in view: " << chosen.y() << " in "
                << list->viewport()->height();
            // Closing the popup and refocusing the grid puts every pass back at the same start.
            editor->hidePopup();
            grid->setFocus();
        }
    }
}

TEST_F(GridTest, FixedCellsAreNeverSelected) {
    // An editor is opened first so the current cell is (2, 5) before the header click.
    OpenEditor(knp, 2, 5, "KnpGrid_CB_Mode");
    knp->setFocus();
    const QPoint header = Centre(knp, 3, 0);
    Mouse(knp, QEvent::MouseButtonPress, header);
    Mouse(knp, QEvent::MouseButtonRelease, header);
    // Clicking header row 0 leaves row 5 current; Home then goes to column 1 rather than column 0,
    // and the window's remembered edit column follows it.
    Key(Qt::Key_Home);
    EXPECT_EQ(std::pair(knp->Col(), knp->Row()), std::pair(1, 5));
    EXPECT_EQ(form->State().GridEdit.knp.col, 1);
}

enum class Close { ByChoice, ByLeaving };

TEST_F(GridTest, ChoosingOrLeavingStoresTheSameValue) {
    for (Close close : {Close::ByChoice, Close::ByLeaving}) {
        SCOPED_TRACE(close == Close::ByChoice ? "change" : "exit");
        // Both passes start from cleared tables, so a timOn of 3 can only come from this pass.
        form->BTN_ClearButtonsClick();
        QComboBox* editor = OpenEditor(kbms, 4, 3, "KnpGrid_CB_TimOn");
        // Row 3 of kbms is KbMsTable[2], and index 3 shows as "Timer 3".
        editor->setCurrentIndex(3);
        if (close == Close::ByChoice) {
            // Choosing emits activated, while leaving moves focus to another field; both must
            // close the editor and store the same value.
            emit editor->activated(3);
        } else {
            Find<QLineEdit>("dev_name")->setFocus();
        }
        EXPECT_FALSE(editor->isVisible());
        EXPECT_EQ(kbms->Cells(4, 3), "Timer 3");
        EXPECT_EQ(form->State().KbMsTable[2].timOn, 3);
        EXPECT_EQ(form->CurrentConfig().kbMsTable[2].timOn, 3);
    }
}

// Leaving the window is not leaving the editor: it stays open with its choice unstored.
TEST_F(GridTest, AnotherWindowTakingTheActivationLeavesTheEditorOpen) {
    form->BTN_ClearButtonsClick();
    QComboBox* editor = OpenEditor(kbms, 4, 3, "KnpGrid_CB_TimOn");
    editor->setCurrentIndex(3);
    // A second top-level window takes the activation while the choice is pending, so the
    // configuration still holds the cleared 0.
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(form->CurrentConfig().kbMsTable[2].timOn, 0);
    // Reactivating the window gives focus back to the editor.
    QApplication::setActiveWindow(form.get());
    EXPECT_TRUE(editor->hasFocus());
}

// Each editor's named Change and Exit handlers close it and store its choice, and the grids'
// edit buttons open the editor of the remembered cell.
TEST_F(GridTest, NamedEditorHandlersCloseTheirEditorAndStoreTheChoice) {
    using Handler = void (TMForm::*)();
    struct Case {
        const char* editor;
        int col;
        Handler change;
        Handler exit;
    };
    // Each editor belongs to one column, 0 to 5, in the order of the grid's columns.
    const Case cases[] = {
        {"KnpGrid_CB_Type", 0, &TMForm::KnpGrid_CB_TypeChange, &TMForm::KnpGrid_CB_TypeExit},
        {"KnpGrid_CB_Number", 1, &TMForm::KnpGrid_CB_NumberChange, &TMForm::KnpGrid_CB_NumberExit},
        {"KnpGrid_CB_Mode", 2, &TMForm::KnpGrid_CB_ModeChange, &TMForm::KnpGrid_CB_ModeExit},
        {"KnpGrid_CB_Shift", 3, &TMForm::KnpGrid_CB_ShiftChange, &TMForm::KnpGrid_CB_ShiftExit},
        {"KnpGrid_CB_TimOn", 4, &TMForm::KnpGrid_CB_TimOnChange, &TMForm::KnpGrid_CB_TimOnExit},
        {"KnpGrid_CB_TimOf", 5, &TMForm::KnpGrid_CB_TimOfChange, &TMForm::KnpGrid_CB_TimOfExit},
    };
    for (const Case& c : cases) {
        for (const Handler handler : {c.change, c.exit}) {
            SCOPED_TRACE(std::string(c.editor) + (handler == c.change ? " change" : " exit"));
            form->BTN_ClearButtonsClick();
            // Selecting the cell remembers it, and the edit button then opens that column's editor
            // on row 2.
            form->KbMsGridSelectCell(c.col, 2);
            form->KbMsGridEditButtonClick();
            auto* editor = Find<QComboBox>(c.editor);
            ASSERT_TRUE(editor->isVisible());
            editor->setCurrentIndex(1);
            (form.get()->*handler)();
            EXPECT_FALSE(editor->isVisible());
            EXPECT_EQ(kbms->Cells(c.col, 2), editor->itemText(1));
        }
    }
    // The knp grid's select and edit-button pair works the same way, here for column 2 and the
    // mode editor.
    form->KnpGridSelectCell(2, 4);
    form->KnpGridEditButtonClick();
    EXPECT_TRUE(Find<QComboBox>("KnpGrid_CB_Mode")->isVisible());
}

TEST_F(GridTest, LogicalButtonReachesTheConfiguration) {
    QComboBox* editor = OpenEditor(knp, 1, 40, "KnpGrid_CB_Number");
    editor->setCurrentIndex(12);
    emit editor->activated(12);
    EXPECT_EQ(knp->Cells(1, 40), "12");
    // Grid row 40 is knpTable[39]; kbMsTable[39 % 15] is kbMsTable[9] in the other table, which
    // must stay 0.
    EXPECT_EQ(form->CurrentConfig().knpTable[39].number, 12);
    EXPECT_EQ(form->CurrentConfig().kbMsTable[39 % 15].number, 0) << "the other grid untouched";

    Find<QPushButton>("BTN_ClearButtons")->click();
    // The clear button resets both the stored number and the cell text.
    EXPECT_EQ(form->State().KnpTable[39].number, 0);
    EXPECT_EQ(knp->Cells(1, 40), "--");
}

TEST_F(GridTest, DoubleClickWithoutASelectedCellOpensNothing) {
    const QPoint corner = Centre(knp, 0, 0);
    // Cell (0, 0) is the header corner, and a double-click there opens none of the first three
    // editors.
    Mouse(knp, QEvent::MouseButtonDblClick, corner);
    for (const char* name : {"KnpGrid_CB_Type", "KnpGrid_CB_Number", "KnpGrid_CB_Mode"}) {
        EXPECT_FALSE(Find<QComboBox>(name)->isVisible()) << name;
    }
}

} // namespace
