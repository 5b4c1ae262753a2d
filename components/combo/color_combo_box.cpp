/*
 * Keeps a combo box whose items each carry a colour in their object slot, and paints each item as
 * a swatch, optionally with a name, hexadecimal or RGB text. GetColors rebuilds the list from the
 * standard and system colour tables chosen in the options, lets OnBeforeCustom add items, and
 * appends a dialog entry last when coCustomColors is set. FColorValue holds the chosen colour.
 * SetColorValue selects a listed colour, or inserts an unlisted one as a custom item just before
 * the dialog entry. FCustomColorCount counts those custom items, which the custom colour strings
 * read back, and picking the dialog entry runs the colour dialog through Click.
 */
#include "components/combo/color_combo_box.h"

#include "platform/ui/reported_step.h"
#include "components/base/types.h"
#include "components/combo/color_ident.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_host.h"
#include "util/text_format.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QPointer>
#include <algorithm>

namespace {

// Fill for the copy of the swatch that DrawItem draws 2 pixels right and down, behind the swatch.
constexpr TColor ShadowColor = 0x808080;
// Floor for FitItemHeight: a font 6 pixels high gives 7, which is raised to 9.
constexpr int MinimumItemHeight = 9;

// The value of the first line "name=value" whose name equals name, ignoring case.
QString NameMapValue(const QStringList& lines, const QString& name) {
    // Lines without '=' are skipped; with lines {"Red=Crimson", "red=Scarlet"} and name "RED" the
    // result is Crimson, the first match.
    for (const QString& line : lines) {
        const qsizetype equals = line.indexOf(u'=');
        if (equals >= 0 && QStringView(line).left(equals).compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(equals + 1);
    }
    // An empty result means no entry, so a mapped empty value also counts as absent.
    return {};
}

// The background behind an item's text: hatched when the brush colour is clNone or clDefault.
void FillTextBackground(TCanvas& canvas, const TRect& rect, TColor brush) {
    // The two special values get opposite hatch directions, clNone forward and clDefault backward,
    // in the colour ToQColor gives for them.
    if (brush == clNone || brush == clDefault) {
        const Qt::BrushStyle hatch = brush == clNone ? Qt::FDiagPattern : Qt::BDiagPattern;
        canvas.Painter().fillRect(ToQRect(rect), QBrush(ToQColor(brush), hatch));
        return;
    }
    canvas.Brush.Color = brush;
    canvas.Brush.Style = bsSolid;
    canvas.FillRect(rect);
}

void DrawTransparentText(TCanvas& canvas, const QString& text, TRect rect) {
    // A clear brush keeps DrawText from filling over the background that FillTextBackground has
    // just painted; afterwards the style is set to solid, not to what it was before.
    canvas.Brush.Style = bsClear;
    canvas.DrawText(text, rect, DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER);
    canvas.Brush.Style = bsSolid;
}

void DrawFocusRect(TCanvas& canvas, const TRect& rect) {
    QPainter& painter = canvas.Painter();
    // save and restore keep the dotted pen and the empty brush out of later drawing on the same
    // painter.
    painter.save();
    painter.setPen(QPen(ToQColor(canvas.Font.Color), 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    // Shrinking the right and bottom edges by one keeps the one-pixel outline inside rect.
    painter.drawRect(ToQRect(rect).adjusted(0, 0, -1, -1));
    painter.restore();
}

} // namespace

TWkColorComboBox::TWkColorComboBox(QWidget* parent, TWkColorComboOptions options)
    : TWkCustomComboBox(parent, TComboBoxStyle::csOwnerDrawFixed), FOptions(options),
      FNewColorText(QStringLiteral("Custom")), FColorDialogText(QStringLiteral("Custom...")) {
    connect(this, &QComboBox::currentIndexChanged, this,
            [this](int index) { RunReported([&] { FollowSelection(index); }); });
    // The item height is set before GetColors fills the list.
    FitItemHeight();
    GetColors();
}

bool TWkColorComboBox::HasDialogEntry() const {
    // With coCustomColors the last item is the dialog entry, which stands for no colour of its
    // own; most index arithmetic here subtracts one for it.
    return (FOptions & coCustomColors) != 0;
}

TColor TWkColorComboBox::ItemColor(int index) const {
    return TColor(Items().Objects(index));
}

// Selecting an item from code (the defaults select the first one) also chooses its colour, so
// the box never shows one colour and hands out another.
void TWkColorComboBox::FollowSelection(int index) {
    // No selection (-1) and the dialog entry leave FColorValue alone, so selecting the dialog
    // entry keeps the previous colour until the dialog answers.
    if (index < 0 || (HasDialogEntry() && index == count() - 1))
        return;
    FColorValue = ItemColor(index);
}

void TWkColorComboBox::SetColorValue(TColor color) {
    const int index = FindColor(color);
    // A listed colour is chosen in place; Change fires only when the selection actually moves.
    if (index >= 0) {
        FColorValue = color;
        if (index != ItemIndex()) {
            SetItemIndex(index);
            Change();
        }
        return;
    }
    // An unlisted colour becomes a custom item just before the dialog entry, named from
    // FNewColorText with the current custom count; while the dialog runs, ExecuteColorDialog
    // counts the colour itself, so it is not counted twice here.
    if (HasDialogEntry()) {
        InsertColor(count() - 1, color, TextFormat(FNewColorText, {FCustomColorCount}));
        if (!FExecutingDialog)
            ++FCustomColorCount;
        // count() - 2 is the item just inserted, one before the dialog entry.
        SetItemIndex(count() - 2);
        FColorValue = color;
        return;
    }
    // Without a dialog entry the colour is appended through AddColor, which asks DoNewColor first.
    AddColor(color, TextFormat(FNewColorText, {FCustomColorCount}));
    SetItemIndex(count() - 1);
    FColorValue = color;
    Change();
}

void TWkColorComboBox::SetOptions(TWkColorComboOptions options) {
    // Same options mean no rebuild, so the current list and its custom colours stay.
    if (options == FOptions)
        return;
    FOptions = options;
    GetColors();
}

void TWkColorComboBox::SetColorDialogText(const QString& text) {
    // Every item whose text equals the old dialog text is renamed, and the new text is kept for
    // later rebuilds.
    for (int index = 0; index < count(); ++index) {
        if (Items().Get(index) == FColorDialogText)
            Items().Put(index, text);
    }
    FColorDialogText = text;
}

void TWkColorComboBox::SetColorWidth(int width) {
    FColorWidth = width;
    update();
}

void TWkColorComboBox::SetHiliteColor(TColor color) {
    FHiliteColor = color;
    update();
}

void TWkColorComboBox::SetHiliteText(TColor color) {
    FHiliteText = color;
    update();
}

void TWkColorComboBox::SetColorNameMap(const QStringList& lines) {
    FColorNameMap = lines;
    // DrawItem looks each name up again when painting, so without an OnGetDisplayName handler a
    // repaint is enough for the new map to show.
    update();
}

int TWkColorComboBox::BeginUpdate() {
    // Nesting counter: GetColors does nothing while it is above zero.
    return ++FUpdateCount;
}

int TWkColorComboBox::EndUpdate() {
    // Example: two BeginUpdate calls give 2; the first EndUpdate gives 1 and no rebuild, the
    // second gives 0 and rebuilds. An extra EndUpdate at 0 goes to -1, skips the rebuild and is
    // clamped back to 0.
    --FUpdateCount;
    if (FUpdateCount == 0)
        GetColors();
    if (FUpdateCount < 0)
        FUpdateCount = 0;
    return FUpdateCount;
}

void TWkColorComboBox::GetColors() {
    if (FUpdateCount != 0)
        return;
    // Clearing and refilling moves the selection, which FollowSelection would turn into a new
    // FColorValue; the chosen colour is kept here and restored below.
    const TColor chosen = FColorValue;
    Items().BeginUpdate();
    {
        // Signals stay blocked while the tables are cleared and filled, so FollowSelection does
        // not run on the passing selections.
        const QSignalBlocker blocker(this);
        Items().Clear();
        // Clearing drops all custom items, so their count starts again at zero.
        FCustomColorCount = 0;
        if (FOptions & coStdColors) {
            for (const TDefColorItem& item : WkStandardColors())
                InternalInsertColor(count(), item.Value, ColorDisplayName(item.Value, {}));
        }
        if (FOptions & coSysColors) {
            for (const TDefColorItem& item : WkSystemColors())
                InternalInsertColor(count(), item.Value, ColorDisplayName(item.Value, {}));
        }
    }
    // Raised after the blocker ends and before the dialog entry is appended, so items a handler
    // adds land in front of it.
    FireNotifyEvent(OnBeforeCustom, this);
    if (HasDialogEntry())
        InternalInsertColor(count(), DialogEntryValue, FColorDialogText);
    Items().EndUpdate();
    // Restored because the handler or the refill may have run FollowSelection.
    FColorValue = chosen;
    if (count() == 0)
        return;
    {
        // Qt selects the first item of a list filled from empty; the rebuilt list has chosen
        // nothing yet, so choosing the colour again is a change even when it is the first.
        const QSignalBlocker blocker(this);
        SetItemIndex(-1);
    }
    // If the rebuilt list lacks the colour, SetColorValue adds it back as a custom item.
    SetColorValue(chosen);
}

int TWkColorComboBox::DroppedDownWidth() const {
    // The open list's real width wins; ListMade is checked first so this read never calls view()
    // on a box whose list was never made.
    if (ListMade()) {
        const QWidget* list = view()->window();
        if (list->isVisible())
            return list->width();
    }
    // A closed or never-made list gives the wider of the box and the configured drop-down width.
    return std::max(width(), DropDownWidth());
}

QString TWkColorComboBox::ColorDisplayName(TColor color, const QString& defaultName) const {
    // Lookup order: the name map under the identifier, then under "cl" plus it, then defaultName,
    // then the identifier without a leading "cl". Example: an identifier clRed with no map entry
    // and no default shows as Red, and one of just "cl" gives an empty name.
    const QString ident = ColorToString(color);
    QString name = NameMapValue(FColorNameMap, ident);
    if (name.isEmpty())
        name = NameMapValue(FColorNameMap, QStringLiteral("cl") + ident);
    if (!name.isEmpty())
        return name;
    if (!defaultName.isEmpty())
        return defaultName;
    if (ident.size() >= 2 && ident.startsWith(QStringLiteral("cl")))
        return ident.mid(2);
    return ident;
}

QString TWkColorComboBox::ColorName(TColor color) {
    QString name = ColorDisplayName(color, {});
    // An empty name gives an OnGetDisplayName handler a chance, with index -1 meaning no item.
    if (name.isEmpty())
        DoGetDisplayName(-1, color, name);
    return name;
}

int TWkColorComboBox::FindColor(TColor color) const {
    // Linear search for the first item holding the colour; a match on the dialog entry reports -1,
    // so the entry never counts as a listed colour.
    for (int index = 0; index < count(); ++index) {
        if (ItemColor(index) == color)
            return HasDialogEntry() && index == count() - 1 ? -1 : index;
    }
    return -1;
}

void TWkColorComboBox::AddColor(TColor color, const QString& displayName) {
    QString name = displayName;
    // DoNewColor turns down a colour already listed unless OnNewColor allows it, and may rename
    // it.
    if (!DoNewColor(color, name))
        return;
    // The colour counts as custom only when there is a dialog entry, and then it goes in front of
    // that entry.
    if (HasDialogEntry())
        ++FCustomColorCount;
    InternalInsertColor(count() - (HasDialogEntry() ? 1 : 0), color, name);
    // Adding to a box with no selection also selects the first item.
    if (ItemIndex() < 0)
        SetItemIndex(0);
}

void TWkColorComboBox::InsertColor(int index, TColor color, const QString& displayName) {
    QString name = displayName;
    // The index is not handed to OnInsertColor, which can only rename or refuse.
    if (DoInsertColor(index, color, name))
        InternalInsertColor(index, color, name);
}

void TWkColorComboBox::ChangeColor(int index, TColor color, const QString& displayName) {
    // Out-of-range indexes and the dialog entry are ignored quietly instead of raising EListError
    // from Items().
    if (index < 0 || index >= count() - (HasDialogEntry() ? 1 : 0))
        return;
    Items().Put(index, displayName);
    Items().PutObject(index, color);
}

bool TWkColorComboBox::DoNewColor(TColor color, QString& displayName) {
    // By default a colour is allowed only when it is not listed yet.
    bool allowAdd = FindColor(color) == -1;
    if (OnNewColor)
        OnNewColor(*this, color, displayName, allowAdd);
    return allowAdd;
}

void TWkColorComboBox::DoGetDisplayName(int index, TColor color, QString& displayName) {
    // A handler replaces the name outright; without one, the name map is tried first, with the
    // incoming text as fallback.
    if (OnGetDisplayName)
        OnGetDisplayName(*this, index, color, displayName);
    else
        displayName = ColorDisplayName(color, displayName);
}

bool TWkColorComboBox::DoInsertColor(int /*index*/, TColor color, QString& displayName) {
    bool allowAdd = true;
    if (OnInsertColor)
        OnInsertColor(*this, color, displayName, allowAdd);
    return allowAdd;
}

void TWkColorComboBox::InternalInsertColor(int index, TColor color, const QString& displayName) {
    // No checks or handlers run here; Items().InsertObject raises EListError for an index beyond
    // the end.
    Items().InsertObject(index, displayName, color);
}

void TWkColorComboBox::GetCustomColors(QList<TColor>& colors) const {
    // Custom colours are the FCustomColorCount items just before the dialog entry. Example: 16
    // standard colours, 3 custom and the entry make 20 items, so end is 19 and the loop reads 16
    // to 18. The start never drops below 0, and colours are appended to what the list already
    // holds.
    const int end = count() - (HasDialogEntry() ? 1 : 0);
    for (int index = std::max(0, end - FCustomColorCount); index < end; ++index)
        colors << ItemColor(index);
}

void TWkColorComboBox::SetCustomColors(const QList<TColor>& colors) {
    for (const TColor color : colors) {
        // -1 marks an empty slot.
        if (color == -1)
            continue;
        QString name = FNewColorText;
        // Duplicates are skipped unless OnNewColor allows them; InsertColor then asks
        // OnInsertColor as well.
        if (!DoNewColor(color, name))
            continue;
        // Each new colour is named from FNewColorText, or the name OnNewColor set, with the count
        // before it is raised.
        InsertColor(count() - 1, color, TextFormat(name, {FCustomColorCount}));
        ++FCustomColorCount;
    }
}

QStringList TWkColorComboBox::GetCustomColorsStrings() {
    QList<TColor> colors;
    GetCustomColors(colors);
    // Rebuilt each time from the current custom items, one line per slot, numbered from 0.
    FCustomColors.clear();
    for (int slot = 0; slot < colors.size(); ++slot)
        FCustomColors << CustomColorLine(slot, colors[slot]);
    return FCustomColors;
}

// Unused slots come back white; a slot that does not read as hexadecimal is skipped.
void TWkColorComboBox::SetCustomColorsStrings(const QStringList& lines) {
    // The lines are kept as given, even those skipped below.
    FCustomColors = lines;
    QList<TColor> colors;
    for (int slot = 0; slot < lines.size(); ++slot) {
        const std::optional<TColor> color = CustomColorOfSlot(lines, slot);
        if (color && *color != clWhite)
            colors << *color;
    }
    SetCustomColors(colors);
}

void TWkColorComboBox::Click() {
    // While the dialog runs, further clicks are dropped.
    if (FExecutingDialog)
        return;
    // The colour dialog runs the event loop, which may free the box.
    const QPointer<TWkColorComboBox> alive(this);
    // The dialog entry opens the dialog. Any other item sets its own colour, which fires Change
    // only if an earlier item holds the same colour, since this one is already selected.
    if (HasDialogEntry() && ItemIndex() == count() - 1)
        ExecuteColorDialog();
    else if (ItemIndex() >= 0)
        SetColorValue(ItemColor(ItemIndex()));
    // OnClick is raised only if the box outlived the dialog.
    if (!alive.isNull())
        TWkCustomComboBox::Click();
}

void TWkColorComboBox::ExecuteColorDialog() {
    // Marks the dialog as running for the whole call and clears the mark on every return, unless
    // the box is gone.
    struct DialogMark {
        QPointer<TWkColorComboBox> box;
        explicit DialogMark(TWkColorComboBox* owner) : box(owner) { box->FExecutingDialog = true; }
        ~DialogMark() {
            if (box)
                box->FExecutingDialog = false;
        }
    } mark(this);
    // Starts from FNewColorText; OnNewColor may rename it below.
    QString name = FNewColorText;
    const std::optional<ColorDialogAnswer> answer =
        uiHost().colorDialog(ColorDialogRequest{FColorValue, GetCustomColorsStrings()});
    // The dialog runs the event loop, which may have freed the box.
    if (mark.box.isNull())
        return;
    // On cancel, the selection steps back from the dialog entry to the item before it.
    if (!answer) {
        SetItemIndex(count() - 2);
        return;
    }
    // The dialog's custom colours are merged first, so the picked colour may already be listed
    // afterwards and is then only selected.
    SetCustomColorsStrings(answer->customColors);
    // A new colour is counted here, and SetColorValue skips its own count while FExecutingDialog
    // is set.
    if (DoNewColor(answer->color, name))
        ++FCustomColorCount;
    // FNewColorText holds the possibly renamed name only while SetColorValue inserts the item, and
    // is then restored.
    const QString newColorText = FNewColorText;
    FNewColorText = name;
    SetColorValue(answer->color);
    FNewColorText = newColorText;
    // Raised here because the insert branch of SetColorValue does not raise Change.
    Change();
}

void TWkColorComboBox::FitItemHeight() {
    // One pixel above the font height, never below MinimumItemHeight; a font 15 pixels high gives
    // items 16 high.
    SetItemHeight(std::max(MinimumItemHeight, QFontMetrics(font()).height() + 1));
}

bool TWkColorComboBox::NotifyFontChanged(QEvent* event) {
    // The base handling runs first, so font() already holds the new font when the height is
    // fitted.
    const bool result = TWkCustomComboBox::NotifyFontChanged(event);
    FitItemHeight();
    return result;
}

bool TWkColorComboBox::NotifyParentFontChanged(QEvent* event) {
    const bool result = TWkCustomComboBox::NotifyParentFontChanged(event);
    FitItemHeight();
    return result;
}

void TWkColorComboBox::DrawItem(TCanvas& canvas, int index, TRect rect, TOwnerDrawState state) {
    if (index >= count())
        return;
    const TColor color = ItemColor(index);
    const bool dialogEntry = HasDialogEntry() && index == count() - 1;
    // Any of coText, coHex or coRGB draws text beside a swatch FColorWidth wide; otherwise the
    // swatch spans the row less its margins.
    const bool withText = (FOptions & (coText | coHex | coRGB)) != 0;
    const TRect box{rect.Left + 2, rect.Top + 2,
                    withText || dialogEntry ? rect.Left + FColorWidth : rect.Right - 3,
                    rect.Bottom - 2};
    // The incoming brush colour is the selection or base colour that DrawRequest set; it is kept
    // for the text background.
    const TColor brush = canvas.Brush.Color;
    const TColor controlColor = FromQColor(palette().color(QPalette::Base));
    canvas.Brush.Color = controlColor;
    canvas.FillRect(rect);
    canvas.Brush.Color = ShadowColor;
    // The shadow goes first and the swatch is drawn over it, offset by 2 pixels.
    canvas.FillRect(TRect{box.Left + 2, box.Top + 2, box.Right + 2, box.Bottom + 2});
    canvas.Brush.Color = color;
    canvas.Rectangle(box);
    canvas.Brush.Color = brush;
    canvas.Brush.Style = bsSolid;

    if (dialogEntry) {
        // For the dialog entry the row is painted over with the control colour, and only its text
        // shows, on a background 2 pixels wider than the text.
        QString text = FColorDialogText;
        DoGetDisplayName(index, color, text);
        canvas.Brush.Color = controlColor;
        canvas.FillRect(rect);
        rect.Left += 2;
        rect.Right = rect.Left + canvas.TextWidth(text) + 2;
        FillTextBackground(canvas, rect, brush);
        DrawTransparentText(canvas, text, rect);
    } else if (withText) {
        QString text = Items().Get(index);
        DoGetDisplayName(index, color, text);
        // The dialog text is never replaced by numbers, and with coHex set coRGB is ignored.
        if (text != FColorDialogText) {
            if (FOptions & coHex) {
                text = TextFormat(QStringLiteral("0x%.6x"), {ColorToRGB(color)});
            } else if (FOptions & coRGB) {
                text = TextFormat(QStringLiteral("(%d,%d,%d)"),
                                  {GetRValue(color), GetGValue(color), GetBValue(color)});
            }
        }
        // The text area starts 6 pixels past the swatch width and is the text width plus 6 wide,
        // with the text itself 2 pixels in.
        rect.Left += FColorWidth + 6;
        rect.Right = rect.Left + canvas.TextWidth(text) + 6;
        FillTextBackground(canvas, rect, brush);
        DrawTransparentText(canvas, text,
                            TRect{rect.Left + 2, rect.Top, rect.Right + 2, rect.Bottom});
    } else {
        // With a swatch only, the selection shows as a frame in the incoming brush colour around
        // the whole row.
        canvas.Brush.Color = brush;
        canvas.FrameRect(rect);
    }
    // The focus rectangle follows rect as narrowed above: the text area, or the whole row when
    // only a swatch is drawn.
    if (state & odSelected)
        DrawFocusRect(canvas, rect);
}
