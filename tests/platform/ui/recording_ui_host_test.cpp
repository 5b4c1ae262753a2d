/*
 * Checks the test UI host in three ways. ScopedUiHost swaps the process-wide host returned by
 * uiHost() for one scope and puts the previous one back. RecordingUiHost logs each call and
 * answers from its queues or defaults without showing anything. RunReported passes whatever a step
 * throws to the current host's reportException.
 */
#include "platform/ui/reported_step.h"
#include "tests/support/recording_ui_host.h"

#include <QDialog>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

TEST(UiHost, ScopedHostReplacesAndRestoresTheCurrentHost) {
    UiHost* before = &uiHost();
    {
        RecordingUiHost host;
        ScopedUiHost guard(host);
        EXPECT_EQ(&uiHost(), &host);
        uiHost().sleep(250);
        // No answers are queued, so the yes/no flags get the default IDYES. The log line puts the
        // caption before the text.
        EXPECT_EQ(uiHost().messageBox(QStringLiteral("Ok?"), QStringLiteral("T"), MB_YESNO), IDYES);
        EXPECT_EQ(host.log, QStringList({QStringLiteral("sleep: 250"),
                                         QStringLiteral("messageBox: T | Ok?")}));
    }
    EXPECT_EQ(&uiHost(), before);
}

TEST(UiHost, RecordingHostRunsNoDialogAndAnswersWithTheSetResult) {
    RecordingUiHost host;
    host.dialogResult = QDialog::Accepted;
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("About"));
    EXPECT_EQ(host.execDialog(dialog), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(host.log, QStringList{QStringLiteral("dialog: About")});
}

TEST(UiHost, RecordingHostAnswersColourDialogsFromItsQueue) {
    RecordingUiHost host;
    host.colorAnswers.push_back(ColorDialogAnswer{0x123456, {QStringLiteral("ColorA=654321")}});
    const auto first = host.colorDialog(ColorDialogRequest{0x00FF80, {}});
    ASSERT_TRUE(first);
    EXPECT_EQ(first->color, 0x123456);
    // The single queued answer was taken by the first call, so this one gets none and counts as
    // cancelled; the request is still logged and kept.
    EXPECT_FALSE(host.colorDialog(ColorDialogRequest{clRed, {}})) << "an empty queue cancels";
    EXPECT_EQ(host.log, QStringList({QStringLiteral("colorDialog: 00ff80"),
                                     QStringLiteral("colorDialog: 0000ff")}));
    ASSERT_EQ(host.colorRequests.size(), 2u);
    EXPECT_EQ(host.colorRequests[1].color, clRed);
}

TEST(UiHost, ReportedStepsHandWhatTheyThrowToTheHostsReport) {
    const struct {
        const char* name;
        std::function<void()> step;
        bool ranThrough;
        QStringList log;
    } cases[] = {
        {"nothing thrown", [] {}, true, {}},
        {"a standard exception",
         [] { throw std::runtime_error("Disk gone"); },
         false,
         {QStringLiteral("exception: Disk gone")}},
        {"anything else",
         [] { throw 42; },
         false,
         {QStringLiteral("exception: Unknown exception")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingUiHost host;
        // RunReported reports through uiHost(), so the guard makes this case's host receive the
        // exception line.
        ScopedUiHost guard(host);
        EXPECT_EQ(RunReported(c.step), c.ranThrough);
        EXPECT_EQ(host.log, c.log);
    }
}
