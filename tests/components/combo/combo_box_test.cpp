// The combo box base: read-only keys and clicks, the placeholder, searches, the text limit and
// owner drawing through the delegate.

#include "components/combo/combo_box.h"
#include "platform/ui/canvas.h"
#include "tests/components/combo/list_item_image.h"
#include "tests/support/recording_ui_host.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Fixture: a 140x22 box with four items whose click and change handlers append their names to
// events, so each test can compare exactly which notifications fired and in what order.
class ComboBoxTest : public ::testing::Test {
protected:
    // Items go in as Red(0), Green(1), Blue(2), Dark red(3); the search, bounds and drawing tests
    // below rely on these indices.
    void SetUp() override {
        box.setGeometry(0, 0, 140, 22);
        for (const char* text : {"Red", "Green", "Blue", "Dark red"})
            box.Items().Add(QString::fromLatin1(text));
        // Handlers record only a name per call, so a test comparing the whole list also checks
        // that click comes before change.
        box.OnClick = TNotifyEvent::FromCallable([this](QObject*) { events << "click"; });
        box.OnChange = TNotifyEvent::FromCallable([this](QObject*) { events << "change"; });
    }

    // Sends one key press straight to the box, synchronously and with no release; the text
    // argument is what typed-character handling sees, so letter and space cases must pass it.
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {}) {
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(&box, &press);
    }

    // Presses 5 pixels in from the right edge at half height, where the drop-down button is drawn;
    // only the press is sent, no release.
    void LeftClick() {
        const QPointF at(box.width() - 5, box.height() / 2);
        QMouseEvent press(QEvent::MouseButtonPress, at, box.mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&box, &press);
    }

    // Renders one list row at 140x16, so pixel (135,8) lies at the far right of the row, away from
    // the item text.
    QImage DrawListItem(int index, QStyle::State state) {
        return ListItemImage(box, index, state, QSize(140, 16));
    }

    TWkCustomComboBox box;
    QStringList events;
};

// A read-only drop-down list must ignore every key in the table, the click and a wheel step. The
// index stays 1, the list stays closed and no handler runs. Once editable, the same Down key moves
// to 2 and fires click before change.
TEST_F(ComboBoxTest, AReadOnlyListIgnoresKeysClicksAndTheWheel) {
    box.SetStyle(TComboBoxStyle::csDropDownList);
    box.SetItemIndex(1);
    box.SetReadOnly(true);
    struct Case {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
        QString text;
    };
    const Case cases[] = {
        {"down", Qt::Key_Down, Qt::NoModifier, {}}, {"up", Qt::Key_Up, Qt::NoModifier, {}},
        {"home", Qt::Key_Home, Qt::NoModifier, {}}, {"end", Qt::Key_End, Qt::NoModifier, {}},
        {"F4", Qt::Key_F4, Qt::NoModifier, {}},     {"alt+down", Qt::Key_Down, Qt::AltModifier, {}},
        {"typed", Qt::Key_B, Qt::NoModifier, "b"},  {"space", Qt::Key_Space, Qt::NoModifier, " "},
    };
    for (const Case& c : cases) {
        // Names the failing case in the test output, since all cases share the same two checks.
        SCOPED_TRACE(c.name);
        Key(c.key, c.modifiers, c.text);
        EXPECT_EQ(box.ItemIndex(), 1);
        EXPECT_FALSE(box.view()->isVisible());
    }
    LeftClick();
    EXPECT_FALSE(box.view()->isVisible());
    // A delta of (0,-120) is one wheel notch downward, which would step the selection of an
    // editable box.
    QWheelEvent wheel(QPointF(5, 5), box.mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&box, &wheel);
    EXPECT_EQ(box.ItemIndex(), 1);
    EXPECT_TRUE(events.isEmpty());

    box.SetReadOnly(false);
    Key(Qt::Key_Down);
    EXPECT_EQ(box.ItemIndex(), 2) << "the same key moves an editable selection";
    EXPECT_EQ(events, QStringList({"click", "change"}));
}

// In the editable style, read-only must reach the line edit itself, so neither the typed x nor
// backspace alters "Red".
TEST_F(ComboBoxTest, AReadOnlyEditTakesNoTyping) {
    box.SetText("Red");
    box.SetReadOnly(true);
    Key(Qt::Key_X, Qt::NoModifier, "x");
    Key(Qt::Key_Backspace, Qt::NoModifier, "\b");
    EXPECT_EQ(box.Text(), "Red");
    EXPECT_TRUE(box.lineEdit()->isReadOnly());
}

// SetItemIndex is a change made by code: two calls fire nothing. The Down key, moving from 0 to 1,
// fires click then change.
TEST_F(ComboBoxTest, OnlyTheUserFiresClickAndChange) {
    box.SetStyle(TComboBoxStyle::csDropDownList);
    box.SetItemIndex(2);
    box.SetItemIndex(0);
    EXPECT_TRUE(events.isEmpty());
    Key(Qt::Key_Down);
    EXPECT_EQ(box.ItemIndex(), 1);
    EXPECT_EQ(events, QStringList({"click", "change"}));
}

// With empty text and no focus, the line edit shows the placeholder in clGrayText while Text()
// still reports empty. Focus in clears it and restores the normal colour, and focus out with text
// keeps that text. SetText alone switches IsEmptyValue both ways.
TEST_F(ComboBoxTest, ThePlaceholderShowsOnlyWhileTheEmptyBoxHasNoFocus) {
    // The palette text colour is captured before the placeholder exists, so its restoration on
    // focus can be compared.
    const QColor normal = box.lineEdit()->palette().color(QPalette::Text);
    box.SetText(QString());
    box.SetEmptyValue("Pick a colour");
    EXPECT_TRUE(box.IsEmptyValue());
    EXPECT_EQ(box.lineEdit()->text(), "Pick a colour");
    EXPECT_EQ(box.lineEdit()->palette().color(QPalette::Text), ToQColor(clGrayText));
    EXPECT_EQ(box.Text(), QString());

    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(&box, &in);
    EXPECT_FALSE(box.IsEmptyValue());
    EXPECT_EQ(box.lineEdit()->text(), QString());
    EXPECT_EQ(box.lineEdit()->palette().color(QPalette::Text), normal);

    box.SetText("Green");
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&box, &out);
    EXPECT_FALSE(box.IsEmptyValue()) << "a box with text keeps it";
    EXPECT_EQ(box.Text(), "Green");

    box.SetText(QString());
    EXPECT_TRUE(box.IsEmptyValue());
    box.SetText("Blue");
    EXPECT_FALSE(box.IsEmptyValue());
    EXPECT_EQ(box.Text(), "Blue");
}

// Passing true as the second argument makes "green" miss Green. "dark" is a prefix of item 3, and
// "red" is first found as a substring at Red (0) before Dark red. "k r" matches Dark red with case
// kept.
TEST_F(ComboBoxTest, SearchesAndDeletesOverTheItems) {
    EXPECT_EQ(box.SearchExactString("green", false), 1);
    EXPECT_EQ(box.SearchExactString("green", true), -1);
    EXPECT_EQ(box.SearchPrefix("dark", false), 3);
    EXPECT_EQ(box.SearchSubString("red", false), 0);
    EXPECT_EQ(box.SearchSubString("k r", true), 3);
    // A second Red at index 4. With these flags DeleteExactString removes both Red entries and
    // returns 2, leaving Green, Blue, Dark red; IndexOf then finds Dark red at 2 despite the
    // differing case.
    box.Items().Add("Red");
    EXPECT_EQ(box.DeleteExactString("RED", true, false), 2);
    EXPECT_EQ(box.count(), 3);
    EXPECT_EQ(box.Items().IndexOf("dark RED"), 2);
}

// Change counts every call and throws only on the first, to test that a failing user step does not
// stop later ones.
class TFailingChangeBox : public TWkCustomComboBox {
public:
    using TWkCustomComboBox::TWkCustomComboBox;
    int changes = 0;

protected:
    void Change() override {
        if (++changes == 1)
            throw std::runtime_error("change failed");
    }
};

// The scoped RecordingUiHost receives the exception thrown by the first Down. The box keeps
// working, so the second Down still calls Change and moves the index: 0 to 1 to 2, with one logged
// exception and two calls.
TEST(ComboBoxNet, AThrowingStepOfAUsersChoiceIsReportedAndTheBoxGoesOn) {
    RecordingUiHost host;
    ScopedUiHost guard(host);
    TFailingChangeBox box;
    for (const char* text : {"Red", "Green", "Blue"})
        box.Items().Add(QString::fromLatin1(text));
    box.setCurrentIndex(0);
    for (int step = 0; step < 2; ++step) {
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QApplication::sendEvent(&box, &down);
    }
    EXPECT_EQ(host.log, QStringList{"exception: change failed"});
    EXPECT_EQ(box.changes, 2);
    EXPECT_EQ(box.currentIndex(), 2);
}

// Reads at -1, 4 and 100 throw EListError whose message carries the bad index. InsertObject
// accepts positions 0 to count (4 here) and rejects 6 and -2.
TEST_F(ComboBoxTest, ListReadsOutsideTheItemsRaise) {
    for (int index : {-1, 4, 100}) {
        try {
            box.GetItemText(index);
            ADD_FAILURE() << index;
        } catch (const EListError& error) {
            EXPECT_EQ(error.Message(), QStringLiteral("List index out of bounds (%1)").arg(index));
        }
    }
    EXPECT_THROW(box.Items().Objects(4), EListError);
    EXPECT_THROW(box.Items().InsertObject(6, "x", 1), EListError);
    EXPECT_THROW(box.Items().InsertObject(-2, "x", 1), EListError);
    // Position 4 equals the count, so this appends, and the attached object 7 reads back at that
    // index.
    box.Items().InsertObject(4, "last", 7);
    EXPECT_EQ(box.Items().Objects(4), 7);
}

// Insert at -1 is taken as an append rather than rejected, unlike InsertObject at -2.
TEST_F(ComboBoxTest, InsertingAtMinusOneAppends) {
    const int count = box.count();
    box.Items().Insert(-1, QStringLiteral("appended"));
    ASSERT_EQ(box.count(), count + 1);
    EXPECT_EQ(box.Items().Get(count), QStringLiteral("appended"));
}

// Clearing empties only the item list; the edit text survives.
TEST_F(ComboBoxTest, ClearingKeepsTheEditText) {
    box.SetText("typed");
    box.Items().Clear();
    EXPECT_EQ(box.count(), 0);
    EXPECT_EQ(box.Text(), "typed");
}

// The limit is one pixel past the advance of "Red", so "Redwood" is cut to the three characters
// that fit and the cursor lands at the end, position 3.
TEST_F(ComboBoxTest, TheEditTextIsCutToThePixelLimit) {
    const QFontMetrics metrics(box.font(), &box);
    box.MaxPixel().SetLength(metrics.horizontalAdvance("Red") + 1);
    box.SetText("Redwood");
    EXPECT_EQ(box.Text(), "Red");
    EXPECT_EQ(box.lineEdit()->cursorPosition(), 3);

    // Lowering the limit re-cuts the current text without another SetText.
    box.MaxPixel().SetLength(metrics.horizontalAdvance("R") + 1);
    EXPECT_EQ(box.Text(), "R") << "a narrower limit cuts the text at once";
}

// With no OnDrawItem, the owner-draw delegate paints Base for a plain row and clHighlight for a
// selected one, and rows differ by their text. Once a handler is set it paints every row, getting
// index and state, and grabbing the closed box calls it for the current item with odComboBoxEdit
// set.
TEST_F(ComboBoxTest, OwnerDrawnItemsAreDrawnByTheBox) {
    box.SetStyle(TComboBoxStyle::csOwnerDrawFixed);
    const QImage plain = DrawListItem(1, QStyle::State_None);
    const QImage selected = DrawListItem(1, QStyle::State_Selected);
    EXPECT_EQ(plain.pixelColor(135, 8), box.palette().color(QPalette::Base));
    EXPECT_EQ(selected.pixelColor(135, 8), ToQColor(clHighlight));
    EXPECT_NE(plain, DrawListItem(2, QStyle::State_None)) << "each item shows its own text";

    // Each handler call is recorded in order: first the drawn list row, then the closed face from
    // the grab.
    std::vector<std::pair<int, TOwnerDrawState>> drawn;
    box.OnDrawItem = [&](TWkCustomComboBox&, TCanvas& canvas, int index, const TRect& rect,
                         TOwnerDrawState state) {
        drawn.emplace_back(index, state);
        canvas.Brush.Color = clLime;
        canvas.FillRect(rect);
    };
    // A selected row reaches the handler with exactly odSelected, as checked on drawn[0] below.
    EXPECT_EQ(DrawListItem(3, QStyle::State_Selected).pixelColor(135, 8), ToQColor(clLime));
    box.SetItemIndex(2);
    // Grab paints the closed box off screen, which draws its face through the same handler.
    box.grab();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0], std::make_pair(3, TOwnerDrawState(odSelected)));
    EXPECT_EQ(drawn[1].first, 2) << "the closed face draws the selected item";
    EXPECT_TRUE(drawn[1].second & odComboBoxEdit);
}

// In the fixed style OnMeasureItem is set but unused: rows take DefaultItemHeight, then the
// SetItemHeight value. In the variable style the handler adds the index, so item 0 stays 20 and
// item 3 becomes 23.
TEST_F(ComboBoxTest, ItemHeightsAreFixedOrMeasured) {
    box.SetStyle(TComboBoxStyle::csOwnerDrawFixed);
    box.OnMeasureItem = [](TWkCustomComboBox&, int index, int& height) {
        height += index;
    };
    QStyleOptionViewItem option;
    // Asks the list's delegate for a row's size hint, the row height the open list would use.
    auto heightOf = [&](int index) {
        return box.ItemView()
            ->itemDelegate()
            ->sizeHint(option, box.model()->index(index, 0))
            .height();
    };
    EXPECT_EQ(heightOf(3), TWkCustomComboBox::DefaultItemHeight);
    box.SetItemHeight(20);
    EXPECT_EQ(heightOf(3), 20);
    box.SetStyle(TComboBoxStyle::csOwnerDrawVariable);
    EXPECT_EQ(heightOf(0), 20);
    EXPECT_EQ(heightOf(3), 23);
}

// For each measure style and owner-draw style, the table says which indices OnMeasureItem gets on
// show and when drawing, and the heights after each. Index -1 is the edit part. The handler adds
// 10 + index, so item 3 measures base+13 and the edit part base+9; EditHeight is -1 when the edit
// part was never measured.
TEST_F(ComboBoxTest, TheMeasureStyleDecidesWhenHeightsAreMeasured) {
    const int base = TWkCustomComboBox::DefaultItemHeight;
    const struct {
        const char* name;
        TWkComboBoxMeasureStyle measureStyle;
        TComboBoxStyle style;
        std::vector<int> measuredOnShow;
        int heightBeforeDraw;               // of item 3, after the show
        std::vector<int> measuredByDrawing; // drawing item 3, then the closed face
        int heightAfterDraw;
        int editHeight;
    } cases[] = {
        {"standard, variable: on the list's request",
         cmsStandard,
         TComboBoxStyle::csOwnerDrawVariable,
         {},
         base + 13,
         {},
         base + 13,
         -1},
        {"standard, fixed: never",
         cmsStandard,
         TComboBoxStyle::csOwnerDrawFixed,
         {},
         base,
         {},
         base,
         -1},
        {"after create, variable: every item and the edit part once",
         cmsAfterCreate,
         TComboBoxStyle::csOwnerDrawVariable,
         {-1, 0, 1, 2, 3},
         base + 13,
         {},
         base + 13,
         base + 9},
        {"after create, fixed: the edit part only",
         cmsAfterCreate,
         TComboBoxStyle::csOwnerDrawFixed,
         {-1},
         base,
         {},
         base,
         base + 9},
        {"before draw, variable: what is drawn",
         cmsBeforeDraw,
         TComboBoxStyle::csOwnerDrawVariable,
         {},
         base,
         {3, -1},
         base + 13,
         base + 9},
        {"before draw, fixed: never",
         cmsBeforeDraw,
         TComboBoxStyle::csOwnerDrawFixed,
         {},
         base,
         {},
         base,
         -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TWkCustomComboBox box;
        box.setGeometry(0, 0, 140, 22);
        for (const char* text : {"Red", "Green", "Blue", "Dark red"})
            box.Items().Add(QString::fromLatin1(text));
        std::vector<int> measured;
        box.OnMeasureItem = [&measured](TWkCustomComboBox&, int index, int& height) {
            measured.push_back(index);
            height += 10 + index;
        };
        box.SetStyle(c.style);
        box.SetMeasureStyle(c.measureStyle);
        box.SetItemIndex(2);
        // Showing twice checks that measuring on show happens once, not on every show, since each
        // index may appear only once.
        box.show();
        box.hide();
        box.show();
        EXPECT_EQ(measured, c.measuredOnShow);
        measured.clear();
        // A fresh option for each query, so nothing carries over between size requests.
        const auto sizeOf = [&box](int index) {
            QStyleOptionViewItem option;
            return box.ItemView()->itemDelegate()->sizeHint(option, box.model()->index(index, 0));
        };
        EXPECT_EQ(sizeOf(3).height(), c.heightBeforeDraw);
        // In the standard variable case the size query itself measures on request, so those calls
        // are dropped before recording what drawing measures.
        measured.clear();
        // Draws row 3 and then the closed face; in the before-draw variable case this measures 3
        // then -1, and row 3 then keeps base+13.
        ListItemImage(box, 3, QStyle::State_None, QSize(140, 16));
        box.grab();
        EXPECT_EQ(measured, c.measuredByDrawing);
        measured.clear();
        EXPECT_EQ(sizeOf(3).height(), c.heightAfterDraw);
        EXPECT_EQ(box.EditHeight(), c.editHeight);
    }
}

// Heights measured at show stay with their items. After inserting White at 0, Dark red's 23 moves
// to index 4, and White, unmeasured, takes the item height 20. The edit part is measured at show
// with editHeight 60, and the box's size hint grows to fit it.
TEST_F(ComboBoxTest, MeasuredHeightsStayWithTheirItemsAndSizeTheEditPart) {
    QStyleOptionViewItem option;
    auto heightOf = [&](int index) {
        return box.ItemView()
            ->itemDelegate()
            ->sizeHint(option, box.model()->index(index, 0))
            .height();
    };
    box.SetStyle(TComboBoxStyle::csOwnerDrawVariable);
    box.SetMeasureStyle(cmsAfterCreate);
    box.SetItemHeight(20);
    int editHeight = 20;
    box.OnMeasureItem = [&editHeight](TWkCustomComboBox&, int index, int& height) {
        // A negative index is the edit part, which takes editHeight outright; items add their
        // index to the height they are given.
        height = index < 0 ? editHeight : height + index;
    };
    // Taken before show, so it reflects the box before the edit part is measured at 60.
    const int plainHeight = box.sizeHint().height();
    editHeight = 60;
    box.show();
    EXPECT_EQ(heightOf(3), 23);
    box.Items().Insert(0, QStringLiteral("White"));
    EXPECT_EQ(heightOf(4), 23) << "the height moved with its item";
    EXPECT_EQ(heightOf(0), 20) << "a new item is not measured after the show";
    EXPECT_EQ(box.EditHeight(), 60);
    EXPECT_GE(box.sizeHint().height(), 60);
    EXPECT_GT(box.sizeHint().height(), plainHeight);
}

// A box that does not edit makes its list only when it is needed; whenever that is, the open
// list draws the way the style asked last.
TEST(ComboBoxList, TheOpenListTakesTheStylesDelegateWhenItIsMade) {
    // Paints row 1 of the given list, selected, through that list's current delegate and reports
    // whether the lime handler filled pixel (135,8).
    const auto ownerDrawn = [](QAbstractItemView* list) {
        QImage image(140, 16, QImage::Format_RGB32);
        QStyleOptionViewItem option;
        option.rect = image.rect();
        option.state = QStyle::State_Selected | QStyle::State_Enabled;
        QPainter painter(&image);
        list->itemDelegate()->paint(&painter, option, list->model()->index(1, 0));
        painter.end();
        return image.pixelColor(135, 8) == ToQColor(clLime);
    };
    const TWkCustomComboBox::TDrawItemEvent lime = [](TWkCustomComboBox&, TCanvas& canvas, int,
                                                      const TRect& rect, TOwnerDrawState) {
        canvas.Brush.Color = clLime;
        canvas.FillRect(rect);
    };
    // Gives each box the same geometry, two items and the lime handler.
    const auto fill = [&](TWkCustomComboBox& box) {
        box.setGeometry(0, 0, 140, 22);
        box.Items().Add(QStringLiteral("Red"));
        box.Items().Add(QStringLiteral("Green"));
        box.OnDrawItem = lime;
    };

    // Created variable and switched to fixed before any list exists. Opening it must still give
    // the owner-draw delegate, and returning to a plain list style must give Qt's delegate back.
    TWkCustomComboBox opened(nullptr, TComboBoxStyle::csOwnerDrawVariable);
    fill(opened);
    opened.SetStyle(TComboBoxStyle::csOwnerDrawFixed);
    opened.show();
    opened.showPopup();
    EXPECT_TRUE(ownerDrawn(opened.view())) << "the list made by opening it";
    opened.hidePopup();
    opened.SetStyle(TComboBoxStyle::csDropDownList);
    EXPECT_FALSE(ownerDrawn(opened.view())) << "Qt's own delegate back";

    // SetDropDownWidth needs the list, so the list made here must already carry the owner-draw
    // delegate and the 300 minimum width.
    TWkCustomComboBox asked(nullptr, TComboBoxStyle::csOwnerDrawFixed);
    fill(asked);
    asked.SetDropDownWidth(300);
    EXPECT_TRUE(ownerDrawn(asked.ItemView())) << "the list made by asking for it";
    EXPECT_EQ(asked.ItemView()->minimumWidth(), 300);

    TWkCustomComboBox editing(nullptr, TComboBoxStyle::csDropDown); // Qt makes its list at once
    fill(editing);
    // The same view pointer is kept across both style changes to show that an existing list swaps
    // delegates both ways.
    QAbstractItemView* list = editing.view();
    editing.SetStyle(TComboBoxStyle::csOwnerDrawFixed);
    EXPECT_TRUE(ownerDrawn(list)) << "a list Qt made before the style changed";
    editing.SetStyle(TComboBoxStyle::csDropDown);
    EXPECT_FALSE(ownerDrawn(list));
}

// The drop-down width becomes the view's minimum width, and 0 sets that minimum back to 0.
TEST_F(ComboBoxTest, TheOpenListIsAtLeastTheDropDownWidth) {
    box.SetDropDownWidth(300);
    EXPECT_EQ(box.view()->minimumWidth(), 300);
    box.SetDropDownWidth(0);
    EXPECT_EQ(box.view()->minimumWidth(), 0);
}

} // namespace
