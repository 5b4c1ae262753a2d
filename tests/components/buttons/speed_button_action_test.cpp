/*
 * Tests how a `QAction` drives a `TWkImageSpeedButton` through its action link. The button takes
 * the action's caption, tool tip, image index, group index and checked state, follows later
 * changes only while it still shares each value, and takes images from a `TActionList`. It lets go
 * of a deleted action, and clicks through Alt accelerators. The `ButtonAction` fixture places a
 * 25x25 button in a window and sets up an action with a tool tip, an `imageIndex` property of 2
 * and a counter of triggers. `FailingLink` checks that an exception thrown while following a
 * change is reported to the UI host.
 */
#include "components/buttons/action_list.h"
#include "components/buttons/image_speed_button.h"
#include "components/buttons/image_speed_button_action_link.h"
#include "tests/support/recording_ui_host.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

class ButtonAction : public ::testing::Test {
protected:
    ButtonAction() {
        button->resize(25, 25);
        action.setToolTip("shoot");
        // The image and group indexes are dynamic properties on the action, which the button reads
        // by name.
        action.setProperty("imageIndex", 2);
        QObject::connect(&action, &QAction::triggered, [this] { ++runs; });
    }

    QWidget window;
    TWkImageSpeedButton* button = new TWkImageSpeedButton(&window);
    QAction action{"&Fire"};
    int runs = 0;
};

TEST_F(ButtonAction, ButtonTakesTheActionsValuesAndRunsIt) {
    // The group is set along with checked, and the message below explains why this matters for
    // `Down`.
    action.setProperty("groupIndex", 3);
    action.setCheckable(true);
    action.setChecked(true);
    button->SetAction(&action);
    EXPECT_EQ(button->Action(), &action);
    EXPECT_EQ(button->Caption(), "&Fire");
    EXPECT_EQ(button->toolTip(), "shoot");
    EXPECT_EQ(button->ImageIndex(), 2);
    EXPECT_EQ(button->GroupIndex(), 3);
    EXPECT_TRUE(button->Down()) << "the group comes first, so the button can go down";
    EXPECT_EQ(button->State(), rbsExclusive);
    ASSERT_NE(button->ActionLink(), nullptr);
    EXPECT_TRUE(button->ActionLink()->IsOnExecuteLinked());
    // Clicking triggers the linked action, so the run counter goes up.
    button->Click();
    EXPECT_EQ(runs, 1);
}

TEST_F(ButtonAction, ButtonFollowsOnlyTheValuesItStillShares) {
    button->SetAction(&action);
    // Right after linking, the button still shares each value, so changes to the action reach it.
    action.setToolTip("aim");
    action.setProperty("imageIndex", 4);
    action.setProperty("groupIndex", 1);
    EXPECT_EQ(button->toolTip(), "aim");
    EXPECT_EQ(button->ImageIndex(), 4);
    EXPECT_EQ(button->GroupIndex(), 1);

    // Once the button sets a value itself, later changes to that value on the action no longer
    // reach it.
    button->setToolTip("mine");
    button->SetImageIndex(9);
    action.setToolTip("again");
    action.setProperty("imageIndex", 5);
    EXPECT_EQ(button->toolTip(), "mine");
    EXPECT_EQ(button->ImageIndex(), 9);

    action.setEnabled(false);
    // The enabled state keeps following the action in both directions.
    EXPECT_FALSE(button->isEnabled());
    action.setEnabled(true);
    EXPECT_TRUE(button->isEnabled());
}

TEST_F(ButtonAction, CheckedDrivesDownOnlyOnAGroupThatAllowsAllUp) {
    action.setCheckable(true);
    button->SetAction(&action);
    button->SetGroupIndex(1);
    action.setChecked(true);
    // In a group without AllowAllUp, checking the action does not move the button down.
    EXPECT_FALSE(button->Down()) << "without AllowAllUp the checked state is not linked";

    button->SetAllowAllUp(true);
    // Checked is turned off and on again so a change arrives after AllowAllUp is set.
    action.setChecked(false);
    action.setChecked(true);
    EXPECT_TRUE(button->Down());
    action.setChecked(false);
    EXPECT_FALSE(button->Down());
}

TEST_F(ButtonAction, ButtonTakesTheImagesOfTheActionsList) {
    TImageList listImages(8, 8);
    TImageList ownImages(8, 8);
    TActionList list;
    list.SetImages(&listImages);
    QAction listed("Listed", &list);
    const struct {
        const char* name;
        bool checkDefaults;
        TImageList* own;
        TImageList* images;
    } cases[] = {
        {"linked", false, &ownImages, &listImages},
        {"defaults, none set", true, nullptr, &listImages},
        {"defaults, own set", true, &ownImages, &ownImages},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TWkImageSpeedButton probe;
        probe.SetImages(c.own);
        TWkImageSpeedButtonActionLink link(&probe);
        link.ActionChange(listed, c.checkDefaults);
        EXPECT_EQ(probe.Images(), c.images);
    }
    button->SetImages(&ownImages);
    button->SetAction(&action);
    EXPECT_EQ(button->Images(), &ownImages) << "an action outside a list has no images to give";
    // Clears the pointer because `ownImages` is local to this test, while the button lives in the
    // fixture, which outlives the test body.
    button->SetImages(nullptr);
}

TEST_F(ButtonAction, CheckingDefaultsKeepsWhatTheButtonSetItself) {
    button->SetCaption("own");
    button->setToolTip("own hint");
    auto* link = new TWkImageSpeedButtonActionLink(button);
    link->ActionChange(action, true);
    EXPECT_EQ(button->Caption(), "own");
    EXPECT_EQ(button->toolTip(), "own hint");
    // The image index still holds -1, its default, so the defaults check replaces it with the
    // action's 2.
    EXPECT_EQ(button->ImageIndex(), 2) << "-1 is the default and takes the action's";
    EXPECT_TRUE(link->IsOnExecuteLinked());
}

TEST_F(ButtonAction, ADestroyedActionIsLetGo) {
    auto* doomed = new QAction("gone");
    button->SetAction(doomed);
    delete doomed;
    // Deleting the action clears the button's reference, so the click below has nothing to
    // trigger.
    EXPECT_EQ(button->Action(), nullptr);
    button->Click(); // runs nothing and does not crash
}

TEST_F(ButtonAction, AltWithTheCaptionsLetterClicksTheButton) {
    int clicks = 0;
    button->OnClick = TNotifyEvent::FromCallable([&](QObject*) { ++clicks; });
    button->SetCaption("&Fire");
    window.show();
    // Alt accelerators reach only the active window, so the test stops here if activation fails.
    QApplication::setActiveWindow(&window);
    ASSERT_EQ(QApplication::activeWindow(), &window);

    QTest::keyClick(&window, Qt::Key_F, Qt::AltModifier);
    EXPECT_EQ(clicks, 1);
    QTest::keyClick(&window, Qt::Key_F);
    EXPECT_EQ(clicks, 1) << "the letter alone is no accelerator";

    button->setEnabled(false);
    QTest::keyClick(&window, Qt::Key_F, Qt::AltModifier);
    // A disabled button ignores its accelerator.
    EXPECT_EQ(clicks, 1);
    button->setEnabled(true);

    button->SetCaption("&Go");
    QTest::keyClick(&window, Qt::Key_F, Qt::AltModifier);
    QTest::keyClick(&window, Qt::Key_G, Qt::AltModifier);
    // After the caption changes to "&Go", Alt+F no longer clicks and Alt+G does; a caption without
    // "&" has no accelerator at all.
    EXPECT_EQ(clicks, 2);
    button->SetCaption("Plain");
    QTest::keyClick(&window, Qt::Key_G, Qt::AltModifier);
    EXPECT_EQ(clicks, 2);
}

// A client whose following fails.
class FailingLink final : public TWkActionLink {
public:
    using TWkActionLink::TWkActionLink;
    void ActionChange(QAction&, bool) override {}

protected:
    // Throws with the action's current text, so each report shows which state the action was in.
    void Follow(const TWkActionValues&, const TWkActionValues& now) override {
        throw std::runtime_error(now.text.toStdString());
    }
};

TEST_F(ButtonAction, WhatTheClientThrowsWhileFollowingIsReported) {
    RecordingUiHost host;
    ScopedUiHost scopedHost{host};
    FailingLink link(button);
    link.SetAction(&action);
    EXPECT_NO_THROW(action.setText("changed"));
    EXPECT_NO_THROW(action.setProperty("imageIndex", 4));
    // Both changes are reported and none escapes the setters; the second report also reads
    // "changed" because the text stays the same while `imageIndex` changes.
    EXPECT_EQ(host.log, QStringList({"exception: changed", "exception: changed"}));
}

} // namespace
