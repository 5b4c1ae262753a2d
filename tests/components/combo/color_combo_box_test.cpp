// The colour combo box: its lists, colours added by code and by the colour dialog, names and
// drawing.

#include "components/base/convert_error.h"
#include "components/combo/color_combo_box.h"
#include "components/combo/color_ident.h"
#include "platform/ui/canvas.h"
#include "tests/components/combo/list_item_image.h"
#include "tests/support/recording_ui_host.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPointer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The shadow colour a pen box is expected to draw right of its outline.
constexpr TColor ShadowGray = 0x808080;

// The 20 standard colours in list order: Red is index 9 and MoneyGreen index 16, which the tests
// below rely on.
const QStringList StandardNames{"Black",  "Maroon",     "Green",   "Olive",   "Navy",
                                "Purple", "Teal",       "Gray",    "Silver",  "Red",
                                "Lime",   "Yellow",     "Blue",    "Fuchsia", "Aqua",
                                "White",  "MoneyGreen", "SkyBlue", "Cream",   "MedGray"};

// Each test installs a RecordingUiHost, so a colour dialog takes its answer from colorAnswers and
// is recorded in colorRequests. With no answer queued, the dialog counts as cancelled.
class ColorComboTest : public ::testing::Test {
protected:
    void Watch(TWkColorComboBox& box) {
        // Counts OnChange calls into changes. Tests that call it after setting a colour do not
        // count that first change.
        box.OnChange = TNotifyEvent::FromCallable([this](QObject*) { ++changes; });
    }
    // The user picks an item as the keyboard or the list would.
    void Pick(TWkColorComboBox& box, int index) {
        box.setCurrentIndex(index);
        // setCurrentIndex alone does not emit activated, which Qt sends only for user choices, so
        // the signal is sent by hand to take the user's path.
        emit box.activated(index);
    }
    QStringList Texts(const TWkColorComboBox& box) {
        QStringList texts;
        for (int i = 0; i < box.count(); ++i)
            texts << box.itemText(i);
        return texts;
    }
    // The box is sized first so every drawn item is 140 pixels wide, whatever the default size.
    QImage Draw(TWkColorComboBox& box, int index, QStyle::State state = QStyle::State_None) {
        box.resize(140, 22);
        return ListItemImage(box, index, state, QSize(140, 18));
    }

    RecordingUiHost host;
    ScopedUiHost hostGuard{host};
    int changes = 0;
};

// Items().Objects holds each item's colour value next to its name, and a new box selects the first
// item, black.
TEST_F(ColorComboTest, ListsTheStandardColoursByName) {
    TWkColorComboBox box;
    EXPECT_EQ(Texts(box), StandardNames);
    EXPECT_EQ(box.ColorValue(), clBlack);
    EXPECT_EQ(box.ItemIndex(), 0);
    EXPECT_EQ(TColor(box.Items().Objects(16)), clMoneyGreen);
}

// 20 standard colours, 30 system colours from index 20 on, then one dialog entry holding
// DialogEntryValue. Options without any list leave the box empty.
TEST_F(ColorComboTest, OptionsChooseTheLists) {
    TWkColorComboBox box(nullptr, coStdColors | coSysColors | coCustomColors);
    EXPECT_EQ(box.count(), 20 + 30 + 1);
    EXPECT_EQ(box.itemText(20), "ScrollBar");
    EXPECT_EQ(box.itemText(50), "Custom...");
    EXPECT_EQ(TColor(box.Items().Objects(50)), TWkColorComboBox::DialogEntryValue);
    box.SetOptions(coText);
    EXPECT_EQ(box.count(), 0);
}

// The first unlisted colour is appended at index 20 as "Custom" and fires one change. Setting it
// again while selected changes nothing. After switching to red and back, the existing item 20 is
// reused: two more changes, no new item.
TEST_F(ColorComboTest, AnUnlistedColourIsAddedOnceAndThenOnlyReselected) {
    TWkColorComboBox box;
    Watch(box);
    box.SetColorValue(0x00FF8000);
    EXPECT_EQ(box.count(), 21);
    EXPECT_EQ(box.itemText(20), "Custom");
    EXPECT_EQ(box.ItemIndex(), 20);
    EXPECT_EQ(box.ColorValue(), 0x00FF8000);
    EXPECT_EQ(changes, 1);

    box.SetColorValue(0x00FF8000);
    EXPECT_EQ(box.count(), 21);
    EXPECT_EQ(changes, 1) << "already selected: no change";

    box.SetColorValue(clRed);
    box.SetColorValue(0x00FF8000);
    EXPECT_EQ(box.count(), 21);
    EXPECT_EQ(box.ItemIndex(), 20);
    EXPECT_EQ(changes, 3);
}

// Selecting by index replaces the colour chosen by value.
TEST_F(ColorComboTest, SelectingFromCodeChoosesThatColour) {
    TWkColorComboBox box;
    box.SetColorValue(clRed);
    box.SetItemIndex(0);
    EXPECT_EQ(box.ColorValue(), clBlack);
}

// The key press moves from Black to Maroon and fires OnClick and OnChange exactly once each.
TEST_F(ColorComboTest, TheUserPicksAColour) {
    TWkColorComboBox box;
    Watch(box);
    int clicks = 0;
    box.OnClick = TNotifyEvent::FromCallable([&](QObject*) { ++clicks; });
    box.setFocus();
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(&box, &down);
    EXPECT_EQ(box.ColorValue(), clMaroon);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(changes, 1);
}

// The dialog is opened with the current colour, red, and answers with a colour plus two
// custom-colour lines. Only one of those lines becomes an item. After it come the chosen colour
// and then the dialog entry. The second opening gets the two added colours back as its custom
// list, in item order. With no answer queued it is cancelled, which selects the item just above
// the dialog entry.
TEST_F(ColorComboTest, TheDialogEntryAddsTheChosenColourBeforeItself) {
    TWkColorComboBox box(nullptr, coText | coStdColors | coCustomColors);
    box.SetColorValue(clRed);
    Watch(box);
    host.colorAnswers.push_back(ColorDialogAnswer{0x123456, {"ColorA=FFFFFF", "ColorB=00ff80"}});
    Pick(box, box.count() - 1);

    ASSERT_EQ(host.colorRequests.size(), 1u);
    EXPECT_EQ(host.colorRequests[0].color, clRed);
    EXPECT_EQ(box.ColorValue(), 0x123456);
    EXPECT_EQ(Texts(box).mid(20), QStringList({"Custom", "Custom", "Custom..."}));
    EXPECT_EQ(TColor(box.Items().Objects(20)), 0x00FF80) << "the dialog's own custom colours";
    EXPECT_EQ(TColor(box.Items().Objects(21)), 0x123456);
    EXPECT_EQ(box.ItemIndex(), 21);
    EXPECT_EQ(box.CustomColorCount(), 2);
    EXPECT_GE(changes, 1);

    Pick(box, box.count() - 1);
    ASSERT_EQ(host.colorRequests.size(), 2u);
    EXPECT_EQ(host.colorRequests[1].customColors, QStringList({"ColorA=00ff80", "ColorB=123456"}));
    EXPECT_EQ(box.ItemIndex(), box.count() - 2) << "a cancelled dialog selects the entry above";
    EXPECT_EQ(box.ColorValue(), 0x123456);
}

// The box is deleted from inside the dialog. After the dialog returns, no OnClick or OnChange may
// reach the watched handlers. The hook is cleared so it cannot run again later.
TEST_F(ColorComboTest, ABoxFreedWhileItsColourDialogIsOpenIsLeftAlone) {
    auto* box = new TWkColorComboBox(nullptr, coStdColors | coCustomColors);
    const QPointer<TWkColorComboBox> watched(box);
    int clicks = 0;
    box->OnClick = TNotifyEvent::FromCallable([&](QObject*) { ++clicks; });
    Watch(*box);
    host.onColorDialog = [&] {
        delete box;
    };
    host.colorAnswers.push_back(ColorDialogAnswer{0x123456, {}});
    Pick(*box, box->count() - 1);
    host.onColorDialog = nullptr;
    EXPECT_TRUE(watched.isNull());
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(changes, 0);
}

// Setting DialogEntryValue as a colour adds a custom item for it at 20, before the dialog entry.
// FindColor then returns that item, not the entry.
TEST_F(ColorComboTest, TheDialogEntryIsNeverAColour) {
    TWkColorComboBox box(nullptr, coStdColors | coCustomColors);
    box.SetColorValue(TWkColorComboBox::DialogEntryValue);
    EXPECT_EQ(box.count(), 22);
    EXPECT_EQ(box.ItemIndex(), 20);
    EXPECT_EQ(TColor(box.Items().Objects(20)), TWkColorComboBox::DialogEntryValue);
    EXPECT_EQ(box.FindColor(TWkColorComboBox::DialogEntryValue), 20);
}

// Begin and end calls nest, and only the outermost EndUpdate rebuilds. An EndUpdate with no Begin
// returns 0 and leaves the counter at zero.
TEST_F(ColorComboTest, UpdatesRebuildOnceAtTheOutermostEnd) {
    TWkColorComboBox box;
    box.SetColorValue(0x00FF8000);
    EXPECT_EQ(box.BeginUpdate(), 1);
    EXPECT_EQ(box.BeginUpdate(), 2);
    EXPECT_EQ(box.EndUpdate(), 1);
    EXPECT_EQ(box.count(), 21);
    EXPECT_EQ(box.EndUpdate(), 0);
    EXPECT_EQ(box.count(), 21) << "the rebuild drops the custom item and the value adds it again";
    EXPECT_EQ(box.ColorValue(), 0x00FF8000);

    TWkColorComboBox unmatched(nullptr, 0);
    EXPECT_EQ(unmatched.EndUpdate(), 0);
    EXPECT_EQ(unmatched.count(), 0);
    EXPECT_EQ(unmatched.BeginUpdate(), 1) << "an unmatched end leaves no debt";
}

// Every rebuild path must select the same colour again and fire exactly one change, even when the
// colour is the first one. Red comes back at index 9.
TEST_F(ColorComboTest, ARebuildChoosesTheColourAgainWithAChange) {
    const struct {
        const char* name;
        TColor chosen;
        std::function<void(TWkColorComboBox&)> rebuild;
        int index;
    } cases[] = {
        {"first colour, new options", clBlack,
         [](TWkColorComboBox& box) { box.SetOptions(coText | coStdColors | coSysColors); }, 0},
        {"first colour, end of update", clBlack,
         [](TWkColorComboBox& box) {
             box.BeginUpdate();
             box.EndUpdate();
         },
         0},
        {"first colour, asked for", clBlack, [](TWkColorComboBox& box) { box.GetColors(); }, 0},
        {"later colour", clRed, [](TWkColorComboBox& box) { box.GetColors(); }, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TWkColorComboBox box;
        box.SetColorValue(c.chosen);
        Watch(box);
        changes = 0;
        c.rebuild(box);
        EXPECT_EQ(changes, 1);
        EXPECT_EQ(box.ItemIndex(), c.index);
        EXPECT_EQ(box.ColorValue(), c.chosen);
    }
}

// A width below the box's own 135 reports 135, and a larger one is kept. Once the popup is open,
// the reported width must equal the popup window's width.
TEST_F(ColorComboTest, DroppedDownWidthIsTheOpenListsWidth) {
    const struct {
        int set;
        int width;
    } cases[] = {{0, 135}, {60, 135}, {200, 200}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        TWkColorComboBox box;
        box.resize(135, 22);
        box.SetDroppedDownWidth(c.set);
        EXPECT_EQ(box.DroppedDownWidth(), c.width);
        box.show();
        box.showPopup();
        const QWidget* list = box.view()->window();
        ASSERT_TRUE(list->isVisible());
        EXPECT_EQ(box.DroppedDownWidth(), list->width());
        EXPECT_GE(box.DroppedDownWidth(), c.width);
        box.hidePopup();
    }
}

// Colours without a standard identifier become "$" plus eight hex digits. A display name prefers
// the name map, then the given default text, then the standard name or identifier. ColorName
// ignores OnGetDisplayName.
TEST_F(ColorComboTest, DisplayNamesFollowTheMapThenTheIdentifier) {
    TWkColorComboBox box;
    EXPECT_EQ(ColorToString(clRed), "clRed");
    EXPECT_EQ(ColorToString(clBtnFace), "clBtnFace");
    EXPECT_EQ(ColorToString(0x00FF8000), "$00FF8000");
    EXPECT_EQ(box.ColorDisplayName(clRed, {}), "Red");
    EXPECT_EQ(box.ColorDisplayName(0x00FF8000, {}), "$00FF8000");
    EXPECT_EQ(box.ColorDisplayName(0x00FF8000, "Custom"), "Custom");
    box.SetColorNameMap({"clRed=Scarlet", "clBlue=Ocean"});
    EXPECT_EQ(box.ColorDisplayName(clRed, "Custom"), "Scarlet");
    box.OnGetDisplayName = [](TWkColorComboBox&, int, TColor, QString& name) {
        name = "Any";
    };
    EXPECT_EQ(box.ColorName(0x00FF8000), "$00FF8000");
}

// Map keys match identifiers without regard to case, and only whole identifiers. A line without
// "=" is ignored, and "Navy" is not "clNavy".
TEST_F(ColorComboTest, ColourNamesAreLookedUpIgnoringCase) {
    TWkColorComboBox box;
    box.SetColorNameMap({"CLRED=Scarlet", "$00ff8000=Orange", "clblue", "Navy=Deep"});
    EXPECT_EQ(box.ColorDisplayName(clRed, {}), "Scarlet");
    EXPECT_EQ(box.ColorDisplayName(0x00FF8000, {}), "Orange");
    EXPECT_EQ(box.ColorDisplayName(clBlue, {}), "Blue") << "a line without = names nothing";
    EXPECT_EQ(box.ColorDisplayName(clNavy, {}), "Navy") << "the identifier is looked up whole";
}

// The new-colour caption is a format string applied to the running count of added colours, 0 then
// 1, including width, precision, "%%" and an indexed argument. A "%s" with that integer throws
// EConvertError before any item is added, and the colour stays black.
TEST_F(ColorComboTest, AddedColoursAreCaptionedThroughTheFormat) {
    const struct {
        const char* pattern;
        QStringList captions;
    } cases[] = {
        {"Custom", {"Custom", "Custom"}},   {"Custom %d", {"Custom 0", "Custom 1"}},
        {"#%.3d %%", {"#000 %", "#001 %"}}, {"[%-3d]", {"[0  ]", "[1  ]"}},
        {"%.2x|%0:u", {"00|0", "01|1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        TWkColorComboBox box(nullptr, coText | coStdColors | coCustomColors);
        box.SetNewColorText(c.pattern);
        box.SetColorValue(0x00FF8000);
        box.SetColorValue(0x00FF8001);
        EXPECT_EQ(Texts(box).mid(20, 2), c.captions);
    }
    TWkColorComboBox box(nullptr, coText | coStdColors);
    box.SetNewColorText("Custom %s");
    EXPECT_THROW(box.SetColorValue(0x00FF8000), EConvertError);
    EXPECT_EQ(box.count(), 20) << "nothing is added";
    EXPECT_EQ(box.ColorValue(), clBlack);
}

// Each option's drawing is compared with a box captioned by OnGetDisplayName, so the test checks
// the exact text without reading pixels. Red (index 9) must read "0x0000ff" in lower case with
// coHex, coHex wins over coRGB, and coRGB gives "(255,0,0)".
TEST_F(ColorComboTest, HexAndRgbOptionsDrawExactlyTheirTexts) {
    // A text box captioned by OnGetDisplayName draws the same pixels only for the same text.
    const auto captioned = [this](const QString& caption, TColor color = clRed) {
        TWkColorComboBox box;
        box.OnGetDisplayName = [caption](TWkColorComboBox&, int, TColor, QString& name) {
            name = caption;
        };
        box.SetColorValue(color);
        return Draw(box, box.ItemIndex());
    };
    const struct {
        TWkColorComboOptions options;
        const char* text;
        const char* near;
    } cases[] = {
        {coHex | coStdColors, "0x0000ff", "0x0000FF"},
        {coHex | coRGB | coStdColors, "0x0000ff", "0xff"},
        {coRGB | coStdColors, "(255,0,0)", "(0,0,255)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TWkColorComboBox box(nullptr, c.options);
        const QImage drawn = Draw(box, 9);
        EXPECT_EQ(drawn, captioned(c.text));
        EXPECT_NE(drawn, captioned(c.near));
    }
    TWkColorComboBox box(nullptr, coHex | coStdColors);
    box.SetColorValue(0x00123456);
    EXPECT_EQ(Draw(box, 20), captioned("0x123456", 0x00123456))
        << "blue-green-red order, as stored";
}

// Without coText the swatch runs from x 10 to 135 at row 9. The black outline sits at 136, the
// shadow at 138, and white is above at row 2. A selected item is framed in clHighlight from column
// 0.
TEST_F(ColorComboTest, APenBoxDrawsOnlyTheColour) {
    TWkColorComboBox box(nullptr, coStdColors);
    const QImage red = Draw(box, 9);
    EXPECT_EQ(red.pixelColor(10, 9), QColor(Qt::red)) << "box across the item";
    EXPECT_EQ(red.pixelColor(135, 9), QColor(Qt::red));
    EXPECT_EQ(red.pixelColor(136, 9), QColor(Qt::black)) << "outline 3 pixels inside the edge";
    EXPECT_EQ(red.pixelColor(138, 9), ToQColor(ShadowGray)) << "shadow";
    EXPECT_EQ(red.pixelColor(138, 2), ToQColor(clWhite));
    const QImage selected = Draw(box, 9, QStyle::State_Selected);
    EXPECT_EQ(selected.pixelColor(0, 9), ToQColor(clHighlight)) << "framed in the hilite colour";
}

// The default box draws a swatch no wider than ColorWidth, so x 30 is already text. Switching to
// the hex option must change the drawn item.
TEST_F(ColorComboTest, AnLedBoxDrawsTheNameBesideTheColour) {
    TWkColorComboBox box;
    const QImage red = Draw(box, 9);
    EXPECT_EQ(red.pixelColor(10, 9), QColor(Qt::red));
    EXPECT_NE(red.pixelColor(30, 9), QColor(Qt::red)) << "the box is ColorWidth wide";
    box.SetOptions(coHex | coStdColors);
    EXPECT_NE(Draw(box, 9), red) << "the hex form is drawn instead of the name";
}

} // namespace
