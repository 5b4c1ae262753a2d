/*
 * Tests the file-name edit through a fixture whose edit has a single Hex filter and the text "-",
 * under a recording UI host. The host logs file-dialog requests, answers them from queued replies
 * and records message boxes and exceptions. Clicks and Alt+Down open the dialog through the host,
 * and the before- and after-dialog handlers and overridable steps can veto or replace its result.
 * Other tests cover dropping local files, names that throw or show a message, and quoting of names
 * with blanks. Also covered are completion from the file system and from the desktop's recent
 * files, the dialog's filter index, history and multi-select, display forms of names while
 * unfocused, and the default folder glyph.
 */
#include "components/edit/combo_edit_error.h"
#include "components/edit/edit_button.h"
#include "components/edit/edit_glyphs.h"
#include "components/edit/file_name_edit.h"
#include "tests/support/classic_style.h"
#include "tests/support/recording_ui_host.h"

#include <QApplication>
#include <QCompleter>
#include <QDeadlineTimer>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileSystemModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QStyle>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

class FilenameEdit : public ::testing::Test {
protected:
    FilenameEdit() {
        // The "-" text is the value tests expect to remain whenever nothing is accepted.
        edit->setGeometry(10, 10, 644, 21);
        edit->SetFilter("Hex|*.hex");
        edit->setText("-");
    }

    // Drops the URLs on the edit as the desktop does; returns whether the drop was taken.
    bool drop(const QList<QUrl>& urls) {
        QMimeData data;
        data.setUrls(urls);
        QDragEnterEvent enter(QPoint(20, 10), Qt::CopyAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        QCoreApplication::sendEvent(edit, &enter);
        // A refused enter means no drop is sent, so a refused URL type returns false without
        // reaching the drop handler.
        if (!enter.isAccepted())
            return false;
        QDropEvent dropped(QPointF(20, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(edit, &dropped);
        return dropped.isAccepted();
    }

    QWidget window;
    TWkFilenameEdit* edit = new TWkFilenameEdit(&window);
    RecordingUiHost host;
    ScopedUiHost scopedHost{host};
};

TEST_F(FilenameEdit, ButtonBrowsesWithTheFilterFromTheDesignText) {
    // No answer is queued, so the host treats the dialog as cancelled; the request carries the
    // title, the filter and the current text as the file name, with no initial folder.
    edit->DoClick();
    ASSERT_EQ(host.fileRequests.size(), 1u);
    EXPECT_EQ(host.fileRequests[0].title, "Browse");
    EXPECT_EQ(host.fileRequests[0].filter, "Hex|*.hex");
    EXPECT_EQ(host.fileRequests[0].fileName, "-");
    EXPECT_EQ(host.fileRequests[0].initialDir, "");
    EXPECT_EQ(edit->text(), "-") << "a cancelled dialog changes nothing";

    QKeyEvent altDown(QEvent::KeyPress, Qt::Key_Down, Qt::AltModifier);
    QCoreApplication::sendEvent(edit, &altDown);
    EXPECT_EQ(host.fileRequests.size(), 2u) << "Alt+Down opens the dialog as a click does";
}

TEST_F(FilenameEdit, ChosenNameIsShownQuotedWhenItHoldsABlank) {
    QTemporaryDir dir;
    const struct {
        QString chosen;
        QString shown;
    } cases[] = {
        {dir.filePath("joy.hex"), dir.filePath("joy.hex")},
        {dir.filePath("my joy.hex"), "\"" + dir.filePath("my joy.hex") + "\""},
    };
    // A name without a blank is shown as chosen and one with a blank is wrapped in double quotes;
    // either way InitialDir becomes the chosen file's folder with a trailing slash.
    for (const auto& c : cases) {
        host.fileAnswers.push_back(c.chosen);
        edit->DoClick();
        EXPECT_EQ(edit->text(), c.shown);
        EXPECT_EQ(edit->InitialDir(), dir.path() + "/");
    }
    // The next dialog opens in the folder of the name shown, with the bare name.
    QFile(dir.filePath("my joy.hex")).open(QIODevice::WriteOnly);
    // With the file present, the request carries the folder and the bare name with its quotes
    // removed.
    edit->DoClick();
    EXPECT_EQ(host.fileRequests.back().initialDir, dir.path() + "/");
    EXPECT_EQ(host.fileRequests.back().fileName, "my joy.hex");
}

TEST_F(FilenameEdit, DialogEventsCanStopOrOverruleTheDialog) {
    // Setting action to false before the dialog stops it, so no request reaches the host.
    edit->OnBeforeDialog = [](QObject*, QString&, bool& action) {
        action = false;
    };
    edit->DoClick();
    EXPECT_TRUE(host.fileRequests.empty());

    edit->OnBeforeDialog = nullptr;
    // The after handler sees the cancelled result; setting a name and action true makes the edit
    // take that name.
    edit->OnAfterDialog = [](QObject*, QString& name, bool& action) {
        name = "/fw/chosen.hex";
        action = true;
    };
    edit->DoClick(); // cancelled, but the handler decides otherwise
    EXPECT_EQ(edit->text(), "/fw/chosen.hex");
}

TEST_F(FilenameEdit, DroppedFilesLandInTheField) {
    // The name is over 300 characters long and is taken whole.
    const QString longName = "/data/" + QString(300, QLatin1Char('f')) + ".hex";
    EXPECT_TRUE(drop({QUrl::fromLocalFile(longName)}));
    EXPECT_EQ(edit->text(), longName) << "long Linux paths are not cut";

    // Without multi-select only the first URL is used, quoted for its blank, and DialogFiles stays
    // empty.
    EXPECT_TRUE(drop({QUrl::fromLocalFile("/fw/a b.hex"), QUrl::fromLocalFile("/fw/c.hex")}));
    EXPECT_EQ(edit->text(), "\"/fw/a b.hex\"") << "only the first without multi-select";
    EXPECT_TRUE(edit->DialogFiles().isEmpty());

    // With ofAllowMultiSelect the text shows the first file and DialogFiles lists every file in
    // order.
    edit->SetDialogOptions(ofHideReadOnly | ofAllowMultiSelect);
    EXPECT_TRUE(drop({QUrl::fromLocalFile("/fw/c.hex"), QUrl::fromLocalFile("/fw/d.hex")}));
    EXPECT_EQ(edit->text(), "/fw/c.hex");
    EXPECT_EQ(edit->DialogFiles(), QStringList({"/fw/c.hex", "/fw/d.hex"}));

    // A non-local URL is refused at drag-enter, leaves the text and logs no message.
    EXPECT_FALSE(drop({QUrl("https://example.org/fw.hex")}));
    EXPECT_EQ(edit->text(), "/fw/c.hex");
    EXPECT_TRUE(host.log.isEmpty());
}

TEST_F(FilenameEdit, BadDroppedNameIsRefusedWithAMessage) {
    // OnDropFiles still fires once, even though the name is refused.
    int drops = 0;
    edit->OnDropFiles = TNotifyEvent::FromCallable([&](QObject*) { ++drops; });
    // The name holds an embedded NUL; the drop reports it in a message box logged with the
    // messageBox: prefix and throws nothing out of the event.
    const QString bad = QStringLiteral("/fw/a") + QChar(u'\0') + QStringLiteral("b.hex");
    EXPECT_NO_THROW(drop({QUrl::fromLocalFile(bad)}));
    EXPECT_EQ(edit->text(), "-");
    ASSERT_EQ(host.log.size(), 1);
    EXPECT_TRUE(host.log[0].startsWith("messageBox:"));
    EXPECT_TRUE(host.log[0].contains("Invalid file name - /fw/a"));
    EXPECT_EQ(drops, 1);
}

TEST_F(FilenameEdit, FileNameChecksWhatIsAssignedButTypedTextIsTaken) {
    // SetFileName throws EComboEditError carrying "Invalid file name - " and the name, and leaves
    // the text; text put in by setText is taken as it is, even with | ? *.
    const QString bad = QStringLiteral("x") + QChar(u'\0');
    try {
        edit->SetFileName(bad);
        FAIL() << "no error";
    } catch (const EComboEditError& error) {
        EXPECT_EQ(error.Message(), "Invalid file name - " + bad);
    }
    EXPECT_EQ(edit->text(), "-");
    edit->SetFileName("/fw/my joy.hex");
    EXPECT_EQ(edit->text(), "\"/fw/my joy.hex\"");
    // An empty name is allowed and clears the field.
    edit->SetFileName("");
    EXPECT_EQ(edit->text(), "");
    edit->setText("a|b?*.hex");
    EXPECT_EQ(edit->text(), "a|b?*.hex");
}

TEST_F(FilenameEdit, NameHoldingALineBreakIsRefusedWhereverItComesFrom) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const struct {
        const char* name;
        QString file;
    } cases[] = {{"line feed", "fw\nrev2.hex"}, {"carriage return", "fw\rrev2.hex"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        host.log.clear();
        const QString path = dir.filePath(c.file);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        const QString message = "Invalid file name - " + path;

        // The drop is accepted, but the name is refused with a message box ending in the expected
        // text.
        EXPECT_TRUE(drop({QUrl::fromLocalFile(path)}));
        EXPECT_EQ(edit->text(), "-");
        ASSERT_EQ(host.log.size(), 1);
        EXPECT_TRUE(host.log[0].startsWith("messageBox:"));
        EXPECT_TRUE(host.log[0].endsWith(message));

        // Assigning the same path throws and leaves the text.
        EXPECT_THROW(edit->SetFileName(path), EComboEditError);
        EXPECT_EQ(edit->text(), "-");

        // The dialog's answer is queued and the button gets a real press and release; the refusal
        // ends up in the host log as the same message with the exception: prefix.
        host.fileAnswers.push_back(path);
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(edit->Button(), &press);
        QCoreApplication::sendEvent(edit->Button(), &release);
        EXPECT_EQ(edit->text(), "-") << "the dialog's choice";
        EXPECT_EQ(host.log.last(), "exception: " + message);
    }
}

// Vetoes the dialog, or puts its own name in place of what the dialog chose.
class SteppedFilenameEdit final : public TWkFilenameEdit {
public:
    using TWkFilenameEdit::TWkFilenameEdit;
    // Turns action off after the base step has run.
    bool veto = false;
    // When not empty, replaces the dialog's name and forces the action on.
    QString overrule;

protected:
    void DoBeforeDialog(QString& name, bool& action) override {
        // The base runs first so the OnBeforeDialog handler still has its say; the veto can only
        // turn action off.
        TWkFilenameEdit::DoBeforeDialog(name, action);
        action = action && !veto;
    }
    void DoAfterDialog(QString& name, bool& action) override {
        TWkFilenameEdit::DoAfterDialog(name, action);
        if (!overrule.isEmpty()) {
            name = overrule;
            action = true;
        }
    }
};

TEST_F(FilenameEdit, DialogStepsCanBeOverridden) {
    const struct {
        const char* name;
        bool veto;
        QString overrule;
        size_t dialogs;
        QString text;
    } cases[] = {{"vetoed", true, {}, 0, "-"},
                 {"overruled", false, "/fw/mine.hex", 1, "/fw/mine.hex"}};
    // Vetoed: no request and the text is kept. Overruled: the dialog is cancelled, yet the text
    // becomes the overrule name.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each pass builds its own edit on the stack and clears the host's requests, so the dialog
        // count is per case.
        SteppedFilenameEdit stepped(&window);
        stepped.setText("-");
        stepped.veto = c.veto;
        stepped.overrule = c.overrule;
        host.fileRequests.clear();
        stepped.DoClick();
        EXPECT_EQ(host.fileRequests.size(), c.dialogs);
        EXPECT_EQ(stepped.text(), c.text);
    }
}

TEST_F(FilenameEdit, HandlerThatFreesTheEditEndsTheBrowse) {
    const struct {
        const char* name;
        // A pointer to the handler member lets one loop body set either OnBeforeDialog or
        // OnAfterDialog.
        TExecOpenDialogEvent TWkFilenameEdit::*handler;
    } cases[] = {{"before the dialog", &TWkFilenameEdit::OnBeforeDialog},
                 {"after the dialog", &TWkFilenameEdit::OnAfterDialog}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* doomed = new TWkFilenameEdit(&window);
        // The QPointer goes null when the edit is destroyed, which shows whether the handler's
        // delete happened.
        const QPointer<TWkFilenameEdit> watched(doomed);
        // The handler deletes the edit it belongs to while DoClick is running; the test expects
        // DoClick to return with the edit gone.
        doomed->*c.handler = [&doomed](QObject*, QString&, bool&) {
            delete doomed;
        };
        host.fileAnswers.push_back("/fw/chosen.hex");
        doomed->DoClick();
        EXPECT_TRUE(watched.isNull());
        // In the before case the dialog never runs, so the unused answer is cleared to keep it
        // from the next case.
        host.fileAnswers.clear();
    }
}

TEST_F(FilenameEdit, ButtonWidthSetAfterTheKindStays) {
    // A set width of 12 survives a palette change, which rebuilds the default face.
    EXPECT_EQ(edit->ButtonWidth(), TWkCustomComboEdit::DefaultButtonWidth);
    edit->SetButtonWidth(12);
    EXPECT_EQ(edit->ButtonWidth(), 12);
    edit->setPalette(QPalette(Qt::darkCyan)); // makes the default face again
    EXPECT_EQ(edit->ButtonWidth(), 12);
}

TEST_F(FilenameEdit, PastedSecondLineIsDropped) {
    // setText keeps only the text before the first line feed or carriage return.
    edit->setText("/fw/one.hex\n/fw/two.hex");
    EXPECT_EQ(edit->text(), "/fw/one.hex");
    edit->setText("/fw/three.hex\r");
    EXPECT_EQ(edit->text(), "/fw/three.hex");
}

TEST_F(FilenameEdit, ButtonShowsTheDefaultFolderGlyph) {
    // The default kind shows an image from DefaultEditImages; AlwaysEnableButton is on, so a
    // read-only field still opens the dialog.
    EXPECT_EQ(edit->ImageKind(), ikDefault);
    EXPECT_EQ(edit->Button()->Images(), &DefaultEditImages());
    EXPECT_GE(edit->Button()->ImageIndex(), 0);
    EXPECT_EQ(edit->ButtonWidth(), 21);
    EXPECT_TRUE(edit->AlwaysEnableButton());
    edit->SetReadOnly(true);
    edit->DoClick();
    EXPECT_EQ(host.fileRequests.size(), 1u) << "read-only file fields still browse";
}

TEST_F(FilenameEdit, CompletesNamesFromTheFileSystem) {
    QTemporaryDir dir;
    for (const char* name : {"firmware.hex", "fonts.txt", "other.hex"})
        QFile(dir.filePath(name)).open(QIODevice::WriteOnly);
    // The completer exists from the start, but it is given a file-system model only at focus-in.
    QCompleter* completer = edit->AutoComplete();
    ASSERT_NE(completer, nullptr);
    EXPECT_EQ(qobject_cast<QFileSystemModel*>(completer->model()), nullptr)
        << "the file system is read only once the user comes to the edit";
    QFocusEvent entered(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(edit, &entered);
    ASSERT_NE(qobject_cast<QFileSystemModel*>(completer->model()), nullptr);
    edit->setText(dir.path() + "/f"); // as typed
    // The prefix is set on the completer directly, as typing would set it.
    completer->setCompletionPrefix(dir.path() + "/f");
    // The file system model reads folders on its own thread.
    QDeadlineTimer deadline(10000);
    while (completer->completionCount() < 2 && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        completer->setCompletionPrefix(dir.path() + "/f");
    }
    QStringList found;
    // setCurrentRow returns false past the last match, which ends the loop; the list is sorted
    // before comparing so order does not matter.
    for (int row = 0; completer->setCurrentRow(row); ++row)
        found << completer->currentCompletion();
    found.sort();
    // other.hex is left out because only names starting with f match.
    EXPECT_EQ(found, QStringList({dir.filePath("firmware.hex"), dir.filePath("fonts.txt")}));
}

// Sets XDG_DATA_HOME for the test's lifetime.
class ScopedDataHome {
public:
    // Saves the old value and points XDG_DATA_HOME at folder; the destructor puts the saved value
    // back.
    explicit ScopedDataHome(const QString& folder) : saved(qgetenv("XDG_DATA_HOME")) {
        qputenv("XDG_DATA_HOME", folder.toLocal8Bit());
    }
    ~ScopedDataHome() { qputenv("XDG_DATA_HOME", saved); }

private:
    QByteArray saved;
};

TEST_F(FilenameEdit, CompletesFromTheDesktopsRecentFiles) {
    QTemporaryDir home;
    // The fixture recently-used.xbel is copied into a temporary home, and XDG_DATA_HOME is then
    // pointed there for the recent-file cases.
    ASSERT_TRUE(QFile::copy(QStringLiteral(TAVRO_RECENT_FIXTURES "/recently-used.xbel"),
                            home.filePath("recently-used.xbel")));
    QTemporaryDir folder;
    for (const char* name : {"firmware.hex", "fonts.txt", "other.hex"})
        QFile(folder.filePath(name)).open(QIODevice::WriteOnly);
    const ScopedDataHome dataHome(home.path());
    // Lists every completion the edit's current completer gives for the typed prefix, in the
    // completer's order.
    const auto completions = [this](const QString& typed) {
        QCompleter* completer = edit->AutoComplete();
        completer->setCompletionPrefix(typed);
        QStringList found;
        for (int row = 0; completer->setCurrentRow(row); ++row)
            found << completer->currentCompletion();
        return found;
    };
    // The recent names expected from the fixture, in the order the completer lists them.
    const QStringList recent{"/home/user/new firmware.hex", "/srv/middle.hex", "/tmp/old.hex"};
    const struct {
        const char* name;
        unsigned options;
        QString typed;
        QStringList found;
    } cases[] = {
        {"recent files", acfURLMRU, "/", recent},
        {"recent files, narrowed", acfURLMRU, "/tmp", {"/tmp/old.hex"}},
        {"with the typed folder",
         acfURLMRU | acfFileSystem,
         folder.path() + "/f",
         {folder.filePath("firmware.hex"), folder.filePath("fonts.txt")}},
        {"with a recent file",
         acfURLMRU | acfFileSystem,
         "/home/user/new",
         {"/home/user/new firmware.hex"}},
        {"typed addresses: none kept here", acfURLHistory, "/", {}},
    };
    // Recent files alone match by prefix and narrow to one under /tmp; with the file system also
    // on, a typed folder lists its files and a recent name can still match; typed-address history
    // gives nothing here.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The options and text are set before each query, so the completer is built for them.
        edit->SetAutoCompleteFileOptions(c.options);
        edit->setText(c.typed);
        EXPECT_EQ(completions(c.typed), c.found);
    }
}

TEST_F(FilenameEdit, DialogGetsFilterIndexHistoryAndMultiSelectAndFillsDialogFiles) {
    // Filter index 2 picks the second of the two filters, and the history goes into the request as
    // given.
    edit->SetFilter("Hex|*.hex|Binary|*.bin");
    edit->SetFilterIndex(2);
    edit->SetHistoryList({"/fw/old", "/fw/older"});
    // FileDialogAnswer carries the chosen files and the filter index the dialog ended on, which is
    // written back to FilterIndex.
    host.fileDialogAnswers.push_back(FileDialogAnswer{{"/fw/one.hex"}, 1});
    edit->DoClick();
    ASSERT_EQ(host.fileRequests.size(), 1u);
    EXPECT_EQ(host.fileRequests[0].filterIndex, 2);
    EXPECT_EQ(host.fileRequests[0].history, QStringList({"/fw/old", "/fw/older"}));
    EXPECT_FALSE(host.fileRequests[0].multiSelect);
    EXPECT_EQ(edit->FilterIndex(), 1) << "the dialog leaves the filter chosen in it";
    EXPECT_EQ(edit->DialogFiles(), QStringList({"/fw/one.hex"}));

    edit->SetDialogOptions(ofHideReadOnly | ofAllowMultiSelect);
    host.fileDialogAnswers.push_back(FileDialogAnswer{{"/fw/a b.hex", "/fw/c.hex"}, 2});
    edit->DoClick();
    EXPECT_EQ(host.fileRequests.back().filterIndex, 1);
    EXPECT_TRUE(host.fileRequests.back().multiSelect);
    EXPECT_EQ(edit->DialogFiles(), QStringList({"/fw/a b.hex", "/fw/c.hex"}));
    EXPECT_EQ(edit->text(), "\"/fw/a b.hex\"") << "the first chosen file is the field's";
    EXPECT_EQ(edit->FilterIndex(), 2);

    // No answer is queued, so this dialog is cancelled and the earlier DialogFiles and text stay.
    edit->DoClick(); // cancelled
    EXPECT_EQ(edit->DialogFiles(), QStringList({"/fw/a b.hex", "/fw/c.hex"}));
    EXPECT_EQ(edit->text(), "\"/fw/a b.hex\"");

    // A save dialog turns multi-select off even though the option is set, and the host logs it as
    // a save request.
    edit->SetDialogKind(dkSave);
    edit->DoClick();
    EXPECT_FALSE(host.fileRequests.back().multiSelect) << "a save dialog chooses one file";
    EXPECT_TRUE(host.log.back().startsWith("saveFileName:"));

    // Dropping multi-select from the options empties DialogFiles.
    edit->SetDialogOptions(ofHideReadOnly);
    EXPECT_TRUE(edit->DialogFiles().isEmpty());
}

TEST_F(FilenameEdit, DialogSettingsTheDialogCannotShowAreKept) {
    // fsComboBox and help context 17 stay on the edit and are carried into the dialog settings for
    // each dialog kind; a context of 0 is passed on too.
    EXPECT_EQ(edit->FileEditStyle(), fsEdit);
    edit->SetFileEditStyle(fsComboBox);
    edit->SetHelpContext(17);
    for (const TFileDialogKind kind : {dkSave, dkOpenPicture, dkOpen}) {
        SCOPED_TRACE(kind);
        edit->SetDialogKind(kind);
        edit->DoClick();
        EXPECT_EQ(edit->FileEditStyle(), fsComboBox);
        EXPECT_EQ(edit->Dialog().FileEditStyle, fsComboBox);
        EXPECT_EQ(edit->Dialog().HelpContext, 17) << "the dialog runs with the edit's topic";
    }
    edit->SetHelpContext(0);
    edit->DoClick();
    EXPECT_EQ(edit->Dialog().HelpContext, 0);
}

TEST_F(FilenameEdit, FormsOfTheNameKeepItsFolder) {
    QTemporaryDir dir;
    QFile(dir.filePath("joy.hex")).open(QIODevice::WriteOnly);
    QDir(dir.path()).mkdir("sub");
    const struct {
        QString text;
        QString form;
    } cases[] = {
        {dir.filePath("joy.hex"), dir.filePath("joy.hex")},
        {dir.path() + "/./joy.hex", dir.filePath("joy.hex")},
        {"\"" + dir.filePath("joy.hex") + "\"", dir.filePath("joy.hex")},
        {dir.filePath("sub"), dir.filePath("sub") + "/"},
        {"/fw/missing.hex", "/fw/missing.hex"},
        {"-", "-"},
    };
    // Long and short forms agree here: an existing file comes back as its path with ./ and quotes
    // removed, a folder gains a trailing slash, and a missing or odd name comes back unchanged.
    for (const auto& c : cases) {
        edit->setText(c.text);
        EXPECT_EQ(edit->GetLongFormName(), c.form) << c.text.toStdString();
        EXPECT_EQ(edit->GetShortFormName(), c.form) << c.text.toStdString();
    }
    // The display form drops a trailing backslash and leaves a plain path as it is.
    edit->setText("C:\\fw\\");
    EXPECT_EQ(edit->GetDisplayFormName(), "C:\\fw");
    edit->setText("/fw/joy.hex");
    EXPECT_EQ(edit->GetDisplayFormName(), "/fw/joy.hex");
}

class FocusedFilenameEdit : public FilenameEdit {
protected:
    // Shows the window, makes it active and focuses the other line edit, so the file edit starts
    // unfocused and each test can move focus by Tab.
    FocusedFilenameEdit() {
        window.resize(700, 100);
        other->setGeometry(10, 50, 100, 21);
        window.show();
        QApplication::setActiveWindow(&window);
        other->setFocus(Qt::TabFocusReason);
    }
    // Clears the active window so later tests start without one.
    ~FocusedFilenameEdit() override { QApplication::setActiveWindow(nullptr); }

    QLineEdit* other = new QLineEdit(&window);
};

TEST_F(FocusedFilenameEdit, DisplayNameShowsWhileTheFocusIsElsewhere) {
    // With display names on and the focus elsewhere, the text shows the display form while
    // PhysicalFileName and FileName keep the real name.
    edit->setText("C:\\fw\\");
    edit->SetDisplayLocalizedName(true);
    EXPECT_EQ(edit->text(), "C:\\fw");
    EXPECT_EQ(edit->PhysicalFileName(), "C:\\fw\\");
    EXPECT_EQ(edit->FileName(), "C:\\fw\\") << "the name is the physical one";

    // Entering shows the physical name for editing; on leaving, the edited text becomes the
    // physical name and the display form is shown again.
    edit->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->text(), "C:\\fw\\") << "entering shows the real name to edit";
    edit->setText("D:\\new\\");
    EXPECT_EQ(edit->FileName(), "D:\\new\\");
    other->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(edit->text(), "D:\\new");
    EXPECT_EQ(edit->PhysicalFileName(), "D:\\new\\");

    // A quoted name is shown as it is, while an unquoted one assigned while unfocused is shown in
    // display form.
    edit->SetFileName("E:\\a b\\");
    EXPECT_EQ(edit->text(), "\"E:\\a b\\\"") << "a display form of a quoted name is the name";
    EXPECT_EQ(edit->PhysicalFileName(), "\"E:\\a b\\\"");
    edit->SetFileName("F:\\x\\");
    EXPECT_EQ(edit->text(), "F:\\x");
    EXPECT_EQ(edit->FileName(), "F:\\x\\");

    // Turning display names off shows the physical name again.
    edit->SetDisplayLocalizedName(false);
    EXPECT_EQ(edit->text(), "F:\\x\\");
    EXPECT_EQ(edit->PhysicalFileName(), "F:\\x\\");
}

// Without display names, entering and leaving change nothing and the physical name follows
// setText.
TEST_F(FocusedFilenameEdit, WithoutDisplayNamesFocusLeavesTheTextAlone) {
    edit->setText("C:\\fw\\");
    edit->setFocus(Qt::TabFocusReason);
    other->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(edit->text(), "C:\\fw\\");
    EXPECT_EQ(edit->PhysicalFileName(), "C:\\fw\\");
    edit->setText("-");
    EXPECT_EQ(edit->PhysicalFileName(), "-") << "the physical name follows the text";
}

TEST_F(FilenameEdit, DefaultGlyphIsMadeAgainForANewThemeOrPalette) {
    // ClassicStyle lives only in this block; while it does, the default index differs and the
    // button uses it, and the themed index comes back once it is gone.
    const int themed = edit->DefaultImageIndex();
    {
        const ClassicStyle classicStyle;
        const int classic = edit->DefaultImageIndex();
        EXPECT_NE(classic, themed) << "the classic look has its own face";
        EXPECT_EQ(edit->Button()->ImageIndex(), classic);
    }
    EXPECT_EQ(edit->Button()->ImageIndex(), themed);

    // The index is cleared first, so the palette change has to set it back to the default.
    edit->Button()->SetImageIndex(-1);
    QPalette colours = edit->palette();
    colours.setColor(QPalette::Button, Qt::darkCyan);
    edit->setPalette(colours);
    EXPECT_EQ(edit->Button()->ImageIndex(), edit->DefaultImageIndex());
}

} // namespace
