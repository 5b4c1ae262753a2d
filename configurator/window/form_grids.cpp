// The button grids: the tables behind KnpGrid and KbMsGrid, their in-place list editors and
// the clearing of both.

#include "components/grid/string_grid.h"
#include "configurator/model/item_lists.h"
#include "configurator/window/event_guard.h"
#include "configurator/window/main_form.h"
#include "configurator/window/named_control.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QPushButton>

namespace {

// The Type column exists only in the KbMs grid, and the Knp grid's data columns run from 1 to
// TimOfCol.
constexpr int TypeCol = 0;
constexpr int TimOfCol = 5;

// The table value that grid column col (1 Number .. 5 TimOf) edits.
int& Field(KnpRow& row, int col) {
    // The default branch covers column 5 and any other column, so an unexpected column writes
    // timOf.
    switch (col) {
    case 1:
        return row.number;
    case 2:
        return row.mode;
    case 3:
        return row.shift;
    case 4:
        return row.timOn;
    default:
        return row.timOf;
    }
}

// Columns 1..5 of a KbMs row are reached through its KnpRow part.
int& Field(KbMsRow& row, int col) {
    return col == TypeCol ? row.type : Field(static_cast<KnpRow&>(row), col);
}

// An index that has no item shows as an empty cell rather than failing.
QString ItemOf(const QComboBox* combo, int index) {
    return index >= 0 && index < combo->count() ? combo->itemText(index) : QString();
}

// The object name lets DetachGridEditors find the filter among the editor's children.
const QString EditorExitFilterName = QStringLiteral("editorExitFilter");

// Runs the editor's Exit handler when it loses the focus to another control: not when its own
// list opens (Alt+Down passes the focus into the list with a reason other than the popup's), nor
// when the window loses the activation, which it also does while the form is being destroyed.
class EditorExitFilter final : public QObject {
public:
    // Parenting the filter to the editor deletes it together with the editor.
    EditorExitFilter(QComboBox* editor, std::function<void()> onExit)
        : QObject(editor), editor_(editor), onExit_(std::move(onExit)) {
        setObjectName(EditorExitFilterName);
    }

protected:
    // The event is never consumed, so the editor still gets its own FocusOut handling.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason &&
                !FocusInOwnList())
                RunGuarded(onExit_);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // While the popup is open it is a separate window from the editor's. Focus on that window or
    // on a widget inside it counts as staying in the editor.
    bool FocusInOwnList() const {
        const QWidget* list = editor_->view()->window();
        const QWidget* focus = QApplication::focusWidget();
        return list != editor_->window() && focus != nullptr &&
               (focus == list || list->isAncestorOf(focus));
    }

    QComboBox* editor_; // the filter's parent

private:
    std::function<void()> onExit_;
};

// Fixed rows and columns are headers, so only cells past them hold table values.
bool IsDataCell(const TWkStringGrid& grid, int col, int row) {
    return row >= grid.FixedRows() && row < grid.RowCount() && col >= grid.FixedCols() &&
           col < grid.ColCount();
}

// The cell's rectangle in the coordinates of widget.
QRect CellRectIn(const TWkStringGrid& grid, int col, int row, const QWidget* widget) {
    // CellRect is in viewport coordinates and is mapped into the coordinates of the given widget.
    const TRect r = grid.CellRect(col, row);
    return {grid.viewport()->mapTo(widget, QPoint(r.Left, r.Top)), QSize(r.Width(), r.Height())};
}

} // namespace

void TMForm::ConnectGridHandlers() {
    // The bool& of OnSelectCell is left untouched, so every selection is allowed.
    knpGrid_->OnSelectCell =
        TSelectCellEvent::FromCallable([this](QObject*, int col, int row, bool&) {
            RunGuarded([&] { KnpGridSelectCell(col, row); });
        });
    kbMsGrid_->OnSelectCell =
        TSelectCellEvent::FromCallable([this](QObject*, int col, int row, bool&) {
            RunGuarded([&] { KbMsGridSelectCell(col, row); });
        });
    knpGrid_->OnDblClick =
        TNotifyEvent::FromCallable([this](QObject*) { RunGuarded([this] { KnpGridDblClick(); }); });
    knpGrid_->OnEditButtonClick = TNotifyEvent::FromCallable(
        [this](QObject*) { RunGuarded([this] { KnpGridEditButtonClick(); }); });
    kbMsGrid_->OnDblClick = TNotifyEvent::FromCallable(
        [this](QObject*) { RunGuarded([this] { KbMsGridDblClick(); }); });
    kbMsGrid_->OnEditButtonClick = TNotifyEvent::FromCallable(
        [this](QObject*) { RunGuarded([this] { KbMsGridEditButtonClick(); }); });
    using Handler = void (TMForm::*)();
    // Both arrays are indexed by grid column, and the static_assert ties their length to the
    // number of editors.
    static constexpr Handler changes[] = {
        &TMForm::KnpGrid_CB_TypeChange,  &TMForm::KnpGrid_CB_NumberChange,
        &TMForm::KnpGrid_CB_ModeChange,  &TMForm::KnpGrid_CB_ShiftChange,
        &TMForm::KnpGrid_CB_TimOnChange, &TMForm::KnpGrid_CB_TimOfChange};
    static constexpr Handler exits[] = {
        &TMForm::KnpGrid_CB_TypeExit,  &TMForm::KnpGrid_CB_NumberExit,
        &TMForm::KnpGrid_CB_ModeExit,  &TMForm::KnpGrid_CB_ShiftExit,
        &TMForm::KnpGrid_CB_TimOnExit, &TMForm::KnpGrid_CB_TimOfExit};
    static_assert(std::size(changes) == std::tuple_size_v<decltype(gridEditors_)>);
    for (std::size_t col = 0; col < gridEditors_.size(); ++col) {
        QComboBox* editor = gridEditors_[col];
        const Handler change = changes[col];
        const Handler exit = exits[col];
        connect(editor, &QComboBox::activated, this,
                Guarded([this, change] { (this->*change)(); }));
        editor->installEventFilter(new EditorExitFilter(editor, [this, exit] { (this->*exit)(); }));
    }
    connect(FindNamed<QPushButton>(*this, "BTN_ClearButtons"), &QPushButton::clicked, this,
            Guarded([this] { BTN_ClearButtonsClick(); }));
}

// The window being destroyed takes the focus from an open editor: its Exit must not run then.
void TMForm::DetachGridEditors() {
    // Only a direct child with the filter's name is deleted, and an editor without one yields
    // null, which delete ignores.
    for (QComboBox* editor : gridEditors_) {
        if (editor != nullptr) {
            delete editor->findChild<QObject*>(EditorExitFilterName, Qt::FindDirectChildrenOnly);
        }
    }
}

void TMForm::KnpGridSelectCell(int col, int row) {
    // The Knp grid has no data in column 0, but the KbMs grid's column 0 is Type, so only its
    // header row is ignored.
    if (col == 0 || row == 0) {
        return;
    }
    state_.GridEdit.knp.col = col;
    state_.GridEdit.knp.row = row;
}

void TMForm::KbMsGridSelectCell(int col, int row) {
    if (row == 0) {
        return;
    }
    state_.GridEdit.kbms.col = col;
    state_.GridEdit.kbms.row = row;
}

void TMForm::KnpGridDblClick() {
    OpenGridEditor(knpGrid_, state_.GridEdit.knp, state_.GridEdit.kbms);
}

void TMForm::KbMsGridDblClick() {
    OpenGridEditor(kbMsGrid_, state_.GridEdit.kbms, state_.GridEdit.knp);
}

// Only one grid's editor is open at a time, because opening one marks the other closed. Each
// column has its own combo editor.
void TMForm::OpenGridEditor(TWkStringGrid* grid, GridEditorState& editor, GridEditorState& other) {
    if (!IsDataCell(*grid, editor.col, editor.row)) {
        return;
    }
    editor.open = true;
    other.open = false;
    QComboBox* combo = gridEditors_[editor.col];
    // The grids may show their cells in different fonts; the editor shows its items as the cell.
    combo->setFont(ToQFont(grid->Font));
    combo->setGeometry(CellRectIn(*grid, editor.col, editor.row, combo->parentWidget()));
    const QString text = grid->Cells(editor.col, editor.row);
    // The search runs from the last item down, so duplicate texts select the last match. With no
    // match, the previous index stays.
    for (int i = combo->count() - 1; i >= 0; --i) {
        if (combo->itemText(i) == text) {
            combo->setCurrentIndex(i);
            break;
        }
    }
    combo->show();
    combo->raise();
    combo->setFocus(Qt::OtherFocusReason);
}

// The edit button opens the editor as a double click does.
void TMForm::KnpGridEditButtonClick() {
    KnpGridDblClick();
}

void TMForm::KbMsGridEditButtonClick() {
    KbMsGridDblClick();
}

// Leaving an editor stores what choosing in it stores.
void TMForm::KnpGrid_CB_TypeChange() {
    GridEditorDone(TypeCol);
}
void TMForm::KnpGrid_CB_NumberChange() {
    GridEditorDone(1);
}
void TMForm::KnpGrid_CB_ModeChange() {
    GridEditorDone(2);
}
void TMForm::KnpGrid_CB_ShiftChange() {
    GridEditorDone(3);
}
void TMForm::KnpGrid_CB_TimOnChange() {
    GridEditorDone(4);
}
void TMForm::KnpGrid_CB_TimOfChange() {
    GridEditorDone(TimOfCol);
}
void TMForm::KnpGrid_CB_TypeExit() {
    KnpGrid_CB_TypeChange();
}
void TMForm::KnpGrid_CB_NumberExit() {
    KnpGrid_CB_NumberChange();
}
void TMForm::KnpGrid_CB_ModeExit() {
    KnpGrid_CB_ModeChange();
}
void TMForm::KnpGrid_CB_ShiftExit() {
    KnpGrid_CB_ShiftChange();
}
void TMForm::KnpGrid_CB_TimOnExit() {
    KnpGrid_CB_TimOnChange();
}
void TMForm::KnpGrid_CB_TimOfExit() {
    KnpGrid_CB_TimOfChange();
}

// The state is copied, and both open flags are cleared, before hide. Hiding moves the focus, and
// the FocusOut filter then calls back here but finds nothing open. With KbMs cell column 2, row 3
// open and item 1 chosen, KbMsTable[2].mode becomes 1 and the cell shows item 1's text.
void TMForm::GridEditorDone(int col) {
    QComboBox* combo = gridEditors_[col];
    const GridEditState edit = state_.GridEdit;
    state_.GridEdit.knp.open = false;
    state_.GridEdit.kbms.open = false;
    combo->hide();
    // A combo with no current item gives -1, which is stored as 0.
    const int index = std::max(combo->currentIndex(), 0);
    // The Knp table has no Type field, so the Type editor never writes to it.
    if (edit.knp.open && col != TypeCol && IsDataCell(*knpGrid_, edit.knp.col, edit.knp.row)) {
        knpGrid_->SetCells(edit.knp.col, edit.knp.row, combo->currentText());
        Field(state_.KnpTable[edit.knp.row - 1], col) = index;
        knpGrid_->setFocus();
    }
    if (edit.kbms.open && IsDataCell(*kbMsGrid_, edit.kbms.col, edit.kbms.row)) {
        kbMsGrid_->SetCells(edit.kbms.col, edit.kbms.row, combo->currentText());
        Field(state_.KbMsTable[edit.kbms.row - 1], col) = index;
        kbMsGrid_->setFocus();
    }
}

// Value-initialized rows have every field 0, so each cell then shows the first item of its
// column's list.
void TMForm::BTN_ClearButtonsClick() {
    state_.KnpTable = {};
    state_.KbMsTable = {};
    ShowButtonTables();
}

void TMForm::ShowButtonTables() {
    // Grid row r maps to table index r - 1 because row 0 is the header. The KbMs loop also starts
    // at TypeCol to fill its Type column.
    for (int row = 1; row <= LogicalButtonCount; ++row) {
        KnpRow& values = state_.KnpTable[row - 1];
        for (int col = 1; col <= TimOfCol; ++col) {
            knpGrid_->SetCells(col, row, ItemOf(gridEditors_[col], Field(values, col)));
        }
    }
    for (int row = 1; row <= KbMsRowCount; ++row) {
        KbMsRow& values = state_.KbMsTable[row - 1];
        for (int col = TypeCol; col <= TimOfCol; ++col) {
            kbMsGrid_->SetCells(col, row, ItemOf(gridEditors_[col], Field(values, col)));
        }
    }
}
