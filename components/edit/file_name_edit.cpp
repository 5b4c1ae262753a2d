/*
 * A field for one file name. SetFileName checks a name, optionally quotes it and keeps it in
 * FPhysicalFileName. That field stays the real name while the text shows the desktop's display
 * form, which happens when DisplayLocalizedName is set and the edit lacks focus. DoEnter puts the
 * real name back and DoExit shows the display form again. ShowPopup runs the UI host's file dialog
 * from FDialog through dialogRequest, passes the result through the before and after handlers, and
 * writes it into the text. Dropped names go through SetFileName and collect in FDialog.Files when
 * multi-select is on.
 */
#include "components/edit/file_name_edit.h"

#include "components/draw/themed_background.h"
#include "components/edit/combo_edit_error.h"
#include "components/edit/edit_glyphs.h"
#include "components/edit/file_name_rules.h"
#include "components/util/file_names.h"
#include "platform/ui/image_list.h"
#include "platform/ui/ui_host.h"
#include "util/file_utils.h"

#include <QDir>
#include <QPainter>
#include <QPointer>

namespace {

// The browse face: a folder, drawn flatter for themes than for the classic look.
QImage folderGlyph(bool themed) {
    // A 14x12 transparent image: the body is a rectangle at y=3 with a small tab above its left
    // end and a lighter band across the body's top.
    QImage pixels(14, 12, QImage::Format_ARGB32);
    pixels.fill(Qt::transparent);
    QPainter painter(&pixels);
    const QColor outline = themed ? QColor(0x9C, 0x7A, 0x2C) : QColor(Qt::black);
    const QColor body = themed ? QColor(0xF2, 0xC9, 0x5C) : QColor(0xFF, 0xFF, 0x00);
    painter.setPen(outline);
    painter.setBrush(body);
    painter.drawRect(0, 3, 12, 7);
    painter.drawRect(1, 1, 4, 2);
    painter.setPen(Qt::NoPen);
    painter.setBrush(body.lighter(115));
    painter.drawRect(1, 4, 11, 2);
    return pixels;
}

// The edit keeps one line of text: a name holding a line break (valid on Linux) would be cut
// at it and stand for another file.
bool holdsLineBreak(const QString& name) {
    return name.contains(QLatin1Char('\n')) || name.contains(QLatin1Char('\r'));
}

EComboEditError invalidFileName(const QString& name) {
    return EComboEditError(QStringLiteral("Invalid file name - %1").arg(name));
}

// One image index per look, shared by every edit; -1 means that look's glyph is not yet in
// DefaultEditImages.
int& cachedGlyphIndex(bool themed) {
    static int themedIndex = -1;
    static int classicIndex = -1;
    return themed ? themedIndex : classicIndex;
}

} // namespace

TWkFilenameEdit::TWkFilenameEdit(QWidget* parent) : TWkFileDirEdit(parent) {
    SetAutoCompleteFileOptions(acfFileSystem);
    ApplyImageKind();
}

int TWkFilenameEdit::DefaultImageIndex() const {
    const bool themed = ThemesEnabled();
    int& index = cachedGlyphIndex(themed);
    // Added on first use for the current look, so after a theme switch the other glyph is added
    // once and both are reused from then on.
    if (index == -1)
        index = DefaultEditImages().AddImage(folderGlyph(themed));
    return index;
}

QString TWkFilenameEdit::FileName() const {
    // While the display form is shown the text is not the real name, so FPhysicalFileName is
    // resolved instead.
    return ResolveFileName(showsDisplayForm() ? FPhysicalFileName : text(), FAddQuotes);
}

void TWkFilenameEdit::SetFileName(const QString& value) {
    // The name itself is checked too: the first token alone would let a NUL past.
    const bool valid = IsValidFileName(value) &&
                       IsValidFileName(ResolveFileName(value, FAddQuotes)) &&
                       !holdsLineBreak(value);
    // An empty value is always accepted and clears the edit.
    if (!value.isEmpty() && !valid)
        throw invalidFileName(value);
    const QString shown = FAddQuotes ? QuoteFileName(value) : value;
    setText(showsDisplayForm() ? PathToDisplayPath(shown) : shown);
    // Assigned after setText because setText runs Change, which copies the shown text, possibly
    // the display form, into FPhysicalFileName.
    FPhysicalFileName = shown;
    ClearDialogFiles();
}

void TWkFilenameEdit::SetDisplayLocalizedName(bool value) {
    if (value == FDisplayLocalizedName)
        return;
    // The real text is restored while the old flag still holds, so the display form is never taken
    // for the name.
    if (showsDisplayForm())
        setText(FPhysicalFileName);
    FDisplayLocalizedName = value;
    if (showsDisplayForm())
        showDisplayForm();
}

void TWkFilenameEdit::showDisplayForm() {
    const QString physical = text();
    // Set first because GetDisplayFormName reads FileName, which takes FPhysicalFileName while the
    // display form is shown.
    FPhysicalFileName = physical;
    setText(GetDisplayFormName());
    // Set again because setText ran Change, which copied the display form into it.
    FPhysicalFileName = physical;
}

void TWkFilenameEdit::Change() {
    TWkFileDirEdit::Change();
    // Typing keeps the physical name in step with the text; callers that show the display form
    // reassign it afterwards.
    FPhysicalFileName = text();
}

void TWkFilenameEdit::DoEnter() {
    if (text() != FPhysicalFileName)
        setText(FPhysicalFileName);
    TWkFileDirEdit::DoEnter();
}

void TWkFilenameEdit::DoExit() {
    TWkFileDirEdit::DoExit();
    if (FDisplayLocalizedName)
        showDisplayForm();
}

void TWkFilenameEdit::SetDialogOptions(unsigned value) {
    FDialog.Options = value;
    // Turning multi-select off drops names kept from an earlier drop or dialog.
    SetMultipleDirs(value & ofAllowMultiSelect);
    if (!(value & ofAllowMultiSelect))
        ClearDialogFiles();
}

void TWkFilenameEdit::ReceiveDroppedName(const QString& name) {
    if (!MultipleDirs()) {
        SetFileName(name);
        return;
    }
    // Only the first dropped name goes into the text; every name is appended to Files. Dropping a
    // and b gives text a and Files [a, b].
    if (FDialog.Files.isEmpty())
        SetFileName(name);
    FDialog.Files << name;
}

// What the dialog starts with; a name it cannot start from is cleared.
FileDialogRequest TWkFilenameEdit::dialogRequest(QString& name) {
    FileDialogRequest request;
    // A name that is not valid gives the dialog no file name and leaves InitialDir and
    // FDialog.FileName as they were.
    if (IsValidFileName(name)) {
        const QString folder = FileDirectoryPart(name);
        const QString file = FileNamePart(name);
        if (!folder.isEmpty() && QDir(folder).exists())
            FDialog.InitialDir = folder;
        // A name with no file part, such as a bare folder ending in a slash, is cleared so the
        // dialog starts without one.
        if (file.isEmpty() || !IsValidFileName(file))
            name.clear();
        FDialog.FileName = name;
        // The dialog opens in InitialDir; it is given the bare name when that is its folder.
        request.fileName = folder == FDialog.InitialDir ? FileNamePart(name) : name;
    }
    request.title = FDialog.Title;
    request.filter = FDialog.Filter;
    request.filterIndex = FDialog.FilterIndex;
    request.defaultExtension = FDialog.DefaultExt;
    request.initialDir = FDialog.InitialDir;
    request.history = FDialog.HistoryList;
    request.multiSelect = (FDialog.Options & ofAllowMultiSelect) != 0;
    return request;
}

void TWkFilenameEdit::ShowPopup(bool) {
    // The dialog and the handlers around it may free the edit.
    const QPointer<TWkFilenameEdit> alive(this);
    QString name = FileName();
    bool action = true;
    DoBeforeDialog(name, action);
    if (!alive || !action)
        return;
    const bool save = FDialogKind == dkSave || FDialogKind == dkSavePicture;
    FileDialogRequest request = dialogRequest(name);
    FDialog.HelpContext = HelpContext();
    // The save kinds never allow several names.
    request.multiSelect = request.multiSelect && !save;
    const std::optional<FileDialogAnswer> chosen =
        uiHost().fileDialog(save ? FileDialogMode::Save : FileDialogMode::Open, request);
    if (!alive)
        return;
    // A cancelled or empty answer makes action false, but DoAfterDialog still runs so its handler
    // may see or change that.
    action = chosen && !chosen->files.isEmpty();
    if (action) {
        name = chosen->files.front();
        FDialog.FileName = name;
        FDialog.Files = chosen->files;
        FDialog.FilterIndex = chosen->filterIndex;
    }
    // Focusing can run the enter handlers, which may free the edit, hence the check that follows.
    if (isEnabled() && focusPolicy() != Qt::NoFocus)
        setFocus();
    if (!alive)
        return;
    DoAfterDialog(name, action);
    if (!alive || !action)
        return;
    // The after handler may have changed the name; one with a line break is refused as in
    // SetFileName, and the exception leaves ShowPopup.
    if (holdsLineBreak(name))
        throw invalidFileName(name);
    // The next run opens in the folder of the name kept in FDialog.FileName.
    FDialog.InitialDir = FileDirectoryPart(FDialog.FileName);
    // Last: the change handlers may free the edit.
    setText(FAddQuotes ? QuoteFileName(name) : name);
}
