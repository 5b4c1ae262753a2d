/*
 * Implements the recording UI host. Each override first appends one formatted line to log, then
 * runs any test hook, and then answers from the front of its queue, popping what it uses, or falls
 * back to a fixed default. Requests for file and colour dialogs are also kept whole in vectors for
 * later inspection.
 */
#include "tests/support/recording_ui_host.h"

#include <QDialog>

int RecordingUiHost::messageBox(const QString& text, const QString& caption, unsigned flags) {
    log << QStringLiteral("messageBox: %1 | %2").arg(caption, text);
    if (onMessageBox)
        onMessageBox(text);
    if (!messageBoxAnswers.empty()) {
        const int answer = messageBoxAnswers.front();
        messageBoxAnswers.pop_front();
        return answer;
    }
    // The low four bits select the button set: for MB_YESNO the default is IDYES, for every other
    // set it is IDOK.
    return (flags & 0xF) == MB_YESNO ? IDYES : IDOK;
}

void RecordingUiHost::showMessage(const QString& text) {
    log << QStringLiteral("showMessage: %1").arg(text);
    if (onMessageBox)
        onMessageBox(text);
}

bool RecordingUiHost::inputQuery(const QString& caption, const QString& prompt, QString& value) {
    log << QStringLiteral("inputQuery: %1 | %2 | %3").arg(caption, prompt, value);
    // An empty queue cancels without consuming anything, while a nullopt at the front cancels and
    // is consumed, so later answers line up with later calls. The logged value is the one passed
    // in, before it is overwritten.
    if (inputAnswers.empty() || !inputAnswers.front()) {
        if (!inputAnswers.empty())
            inputAnswers.pop_front();
        return false;
    }
    value = *inputAnswers.front();
    inputAnswers.pop_front();
    return true;
}

std::optional<FileDialogAnswer> RecordingUiHost::takeFileAnswer(const FileDialogRequest& request) {
    std::optional<FileDialogAnswer> answer;
    // fileDialogAnswers is taken before fileAnswers, and a nullopt in either cancels. A bare name
    // from fileAnswers becomes a one-name answer carrying the request's own filterIndex.
    if (!fileDialogAnswers.empty()) {
        answer.swap(fileDialogAnswers.front());
        fileDialogAnswers.pop_front();
    } else if (!fileAnswers.empty()) {
        if (fileAnswers.front())
            answer = FileDialogAnswer{{*fileAnswers.front()}, request.filterIndex};
        fileAnswers.pop_front();
    }
    return answer;
}

std::optional<FileDialogAnswer> RecordingUiHost::fileDialog(FileDialogMode mode,
                                                            const FileDialogRequest& request) {
    const QString kind = mode == FileDialogMode::Save ? QStringLiteral("saveFileName")
                                                      : QStringLiteral("openFileName");
    log << QStringLiteral("%1: %2").arg(kind, request.filter);
    fileRequests.push_back(request);
    return takeFileAnswer(request);
}

int RecordingUiHost::execDialog(QDialog& dialog) {
    log << QStringLiteral("dialog: %1").arg(dialog.windowTitle());
    return dialogResult;
}

std::optional<ColorDialogAnswer> RecordingUiHost::colorDialog(const ColorDialogRequest& request) {
    // Logs six lowercase hex digits, zero-padded, so 0x00FF80 logs as 00ff80.
    log << QStringLiteral("colorDialog: %1").arg(request.color, 6, 16, QLatin1Char('0'));
    colorRequests.push_back(request);
    if (onColorDialog)
        onColorDialog();
    std::optional<ColorDialogAnswer> answer;
    if (!colorAnswers.empty()) {
        answer.swap(colorAnswers.front());
        colorAnswers.pop_front();
    }
    return answer;
}

void RecordingUiHost::sleep(unsigned ms) {
    log << QStringLiteral("sleep: %1").arg(ms);
    if (onSleep)
        onSleep(ms);
}

void RecordingUiHost::reportException(const QString& message) {
    log << QStringLiteral("exception: %1").arg(message);
}

bool RecordingUiHost::shellOpen(const QString& target, const QStringList& arguments,
                                const QString& workingDir) {
    // Arguments are joined with single spaces, so ["-a", "b"] logs as "-a b".
    log << QStringLiteral("shellOpen: %1 | %2 | %3")
               .arg(target, arguments.join(QLatin1Char(' ')), workingDir);
    return shellResult;
}

// Matching is a plain prefix test, so entries("sleep") returns the "sleep: 250" lines in log
// order.
QStringList RecordingUiHost::entries(const QString& prefix) const {
    QStringList result;
    for (const QString& line : log) {
        if (line.startsWith(prefix))
            result << line;
    }
    return result;
}
