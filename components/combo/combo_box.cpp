/*
 * Base for the combo boxes here, built on TWkExCustomComboBox, where a style picks between an
 * editable drop-down and list-only or owner-drawn kinds. Items live in items_ unless a data
 * provider is active, in which case the provider link supplies texts, drawing and selection; any
 * change to items_ detaches the provider. Owner-drawn boxes paint the closed face and each list
 * row through DrawRequest and DrawItem, with the rows going through a delegate that is swapped in
 * once the list exists. A read-only mode swallows input, and an empty, unfocused editor shows a
 * placeholder text.
 */
#include "components/combo/combo_box.h"

#include "components/base/ext_hint.h"
#include "components/base/highlight_frame.h"
#include "platform/ui/reported_step.h"
#include "components/combo/combo_box_provider.h"
#include "components/combo/combo_item_delegate.h"
#include "platform/ui/canvas.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QStylePainter>
#include <algorithm>

namespace {

// Keys that change the selection or open the list of a closed box, and typed characters.
bool ChangesTheSelection(const QKeyEvent& event) {
    // Used only in read-only mode, where these keys are swallowed; Tab, Enter and other keys still
    // pass.
    switch (event.key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_F4:
    case Qt::Key_Backspace:
        return true;
    default:
        // Any other key counts when it types a printable character.
        return !event.text().isEmpty() && event.text().front().isPrint();
    }
}

} // namespace

TWkCustomComboBox::TWkCustomComboBox(QWidget* parent, TComboBoxStyle style)
    : TWkExCustomComboBox(parent), FProviderLink(std::make_unique<TWkComboBoxProviderLink>(*this)) {
    FOwnerDrawDelegate = new TWkComboItemDelegate(*this);
    // When the pixel limit changes, the current text is cut to fit at once.
    FMaxPixel.OnChanged = [this] {
        FitText();
    };
    // Editing the item list directly detaches any provider, so items_ and a provider never both
    // feed the box.
    items_.OnChanging = [this] {
        SetProvider(nullptr);
    };
    // activated comes from the user's choice in the list; with a provider, the choice goes to it
    // and neither Click nor Change fires.
    connect(this, &QComboBox::activated, this, [this](int index) {
        RunReported([&] {
            if (ProviderIsActive()) {
                FProviderLink->Selected(index);
                return;
            }
            // A click handler may free the box.
            const QPointer<TWkCustomComboBox> alive(this);
            Click();
            if (!alive.isNull())
                Change();
        });
    });
    // Applied last, once the handlers are in place, because it may make the editor and apply the
    // list settings.
    SetStyle(style);
}

TWkCustomComboBox::~TWkCustomComboBox() = default;

// A provider's items are always drawn by the box.
bool TWkCustomComboBox::IsOwnerDrawn() const {
    return FStyle == TComboBoxStyle::csOwnerDrawFixed ||
           FStyle == TComboBoxStyle::csOwnerDrawVariable || ProviderIsActive();
}

QString TWkCustomComboBox::GetItemText(int index) const {
    return ProviderIsActive() ? FProviderLink->ItemText(index) : items_.Get(index);
}

IWkDataProvider* TWkCustomComboBox::Provider() const {
    return FProviderLink->Provider();
}

void TWkCustomComboBox::SetProvider(IWkDataProvider* provider) {
    FProviderLink->SetProvider(provider);
}

TWkDataConsumer& TWkCustomComboBox::DataConsumer() const {
    return FProviderLink->Consumer();
}

bool TWkCustomComboBox::ProviderIsActive() const {
    return FProviderLink != nullptr && FProviderLink->IsActive();
}

void TWkCustomComboBox::SetStyle(TComboBoxStyle style) {
    FStyle = style;
    // Only csDropDown makes the box editable.
    const bool editable = style == TComboBoxStyle::csDropDown;
    if (editable != isEditable()) {
        setEditable(editable);
        // The length check is wired to the editor each time the box becomes editable.
        if (editable)
            connect(lineEdit(), &QLineEdit::textChanged, this, [this] { FitText(); });
    }
    ApplyToList();
    ApplyReadOnly();
    update();
}

bool TWkCustomComboBox::ListMade() const {
    // Qt also makes the list by itself, for instance when a box becomes editable.
    const QObjectList& parts = children();
    return FListAsked || std::any_of(parts.begin(), parts.end(), [](const QObject* part) {
               return part->inherits("QComboBoxPrivateContainer");
           });
}

void TWkCustomComboBox::ApplyToList() {
    // Does nothing until the list exists, so setting up never makes the list early; ItemView and
    // showPopup apply the settings once it does.
    if (!ListMade())
        return;
    // A negative width is taken as 0.
    view()->setMinimumWidth(std::max(0, FDropDownWidth));
    if (IsOwnerDrawn()) {
        // The original delegate is remembered the first time, so leaving owner-drawing restores
        // it.
        if (FPlainDelegate == nullptr)
            FPlainDelegate = itemDelegate();
        setItemDelegate(FOwnerDrawDelegate);
    } else if (FPlainDelegate != nullptr) {
        setItemDelegate(FPlainDelegate);
    }
}

QAbstractItemView* TWkCustomComboBox::ItemView() {
    QAbstractItemView* list = view();
    // From here on ListMade is true, so later setters reach the list directly.
    FListAsked = true;
    ApplyToList();
    return list;
}

void TWkCustomComboBox::showPopup() {
    // Width and delegate are put in place before the list is shown.
    ItemView();
    TWkExCustomComboBox::showPopup();
}

QString TWkCustomComboBox::Text() const {
    return FIsEmptyValue ? QString() : currentText();
}

void TWkCustomComboBox::SetText(const QString& text) {
    if (!isEditable()) {
        // A non-editable box selects the first item matching without regard to case; no match
        // gives index -1, no selection.
        setCurrentIndex(findText(text, Qt::MatchFixedString));
        return;
    }
    // The placeholder is removed first so the new text replaces it; it comes back only if the box
    // is unfocused and the text is empty.
    ShowEmptyValueOff();
    setEditText(text);
    if (!hasFocus())
        ShowEmptyValueOn();
}

void TWkCustomComboBox::SetReadOnly(bool readOnly) {
    FReadOnly = readOnly;
    ApplyReadOnly();
}

void TWkCustomComboBox::ApplyReadOnly() {
    if (lineEdit())
        lineEdit()->setReadOnly(FReadOnly);
}

void TWkCustomComboBox::SetEmptyValue(const QString& text) {
    ShowEmptyValueOff();
    FEmptyValue = text;
    if (!hasFocus())
        ShowEmptyValueOn();
}

void TWkCustomComboBox::SetEmptyFontColor(TColor color) {
    FEmptyFontColor = color;
    // Only a shown placeholder is recoloured now; otherwise the colour waits for ShowEmptyValueOn.
    if (FIsEmptyValue && lineEdit()) {
        QPalette palette = lineEdit()->palette();
        palette.setColor(QPalette::Text, ToQColor(color));
        lineEdit()->setPalette(palette);
    }
}

void TWkCustomComboBox::ShowEmptyValueOn() {
    // Needs a placeholder, an editor and an empty text, so an unfocused box holding "abc" shows no
    // placeholder.
    if (FEmptyValue.isEmpty() || !lineEdit() || !currentText().isEmpty())
        return;
    // The normal text colour is saved so ShowEmptyValueOff can put it back.
    FOldFontColor = lineEdit()->palette().color(QPalette::Text);
    // Set before SetEmptyFontColor, which recolours only while the flag is on.
    FIsEmptyValue = true;
    setEditText(FEmptyValue);
    SetEmptyFontColor(FEmptyFontColor);
}

void TWkCustomComboBox::ShowEmptyValueOff() {
    // Only undoes what ShowEmptyValueOn did; a real text is left alone.
    if (FEmptyValue.isEmpty() || !FIsEmptyValue || !lineEdit())
        return;
    FIsEmptyValue = false;
    setEditText(QString());
    QPalette palette = lineEdit()->palette();
    palette.setColor(QPalette::Text, FOldFontColor);
    lineEdit()->setPalette(palette);
}

void TWkCustomComboBox::SetDropDownWidth(int width) {
    FDropDownWidth = width;
    ApplyToList();
}

void TWkCustomComboBox::SetItemHeight(int height) {
    // The value is kept even before the list exists; an existing list lays its rows out again.
    FLastSetItemHeight = height;
    if (ListMade())
        view()->doItemsLayout();
}

int TWkCustomComboBox::SearchExactString(const QString& value, bool caseSensitive) const {
    return TWkItemsSearchs::SearchExactString(items_, value, caseSensitive, -1);
}

int TWkCustomComboBox::SearchPrefix(const QString& value, bool caseSensitive) const {
    return TWkItemsSearchs::SearchPrefix(items_, value, caseSensitive, -1);
}

int TWkCustomComboBox::SearchSubString(const QString& value, bool caseSensitive) const {
    return TWkItemsSearchs::SearchSubString(items_, value, caseSensitive, -1);
}

int TWkCustomComboBox::DeleteExactString(const QString& value, bool all, bool caseSensitive) {
    return TWkItemsSearchs::DeleteExactString(items_, value, all, caseSensitive);
}

void TWkCustomComboBox::DrawRequest(TCanvas& canvas, int index, const TRect& rect,
                                    TOwnerDrawState state) {
    canvas.Brush.Color = FromQColor(palette().color(QPalette::Base));
    canvas.Brush.Style = bsSolid;
    canvas.Font = FromQFont(font(), FromQColor(palette().color(QPalette::Text)));
    // Selection colours apply only to real items; index -1 stands for the empty face.
    if (index >= 0 && (state & odSelected)) {
        canvas.Brush.Color = SelectedColor();
        canvas.Font.Color = SelectedTextColor();
    }
    if (index >= 0)
        DrawItem(canvas, index, rect, state);
    else
        canvas.FillRect(rect);
}

void TWkCustomComboBox::DrawItem(TCanvas& canvas, int index, TRect rect, TOwnerDrawState state) {
    MeasureBeforeDraw(index, state);
    // OnDrawItem takes over only for owner-drawn boxes, ahead of any provider.
    if (OnDrawItem && IsOwnerDrawn()) {
        OnDrawItem(*this, canvas, index, rect, state);
        return;
    }
    if (ProviderIsActive()) {
        FProviderLink->DrawItem(canvas, index, rect, state);
        return;
    }
    // Default drawing is a plain fill and the text 2 pixels in; the bounds check guards indexes
    // past items_.
    canvas.FillRect(rect);
    if (index >= 0 && index < items_.Count())
        canvas.TextOut(rect.Left + 2, rect.Top, GetItemText(index));
}

void TWkCustomComboBox::Click() {
    FireNotifyEvent(OnClick, this);
}

void TWkCustomComboBox::Change() {
    FireNotifyEvent(OnChange, this);
}

// Cutting the text changes it again, which comes back here with a text that fits.
void TWkCustomComboBox::FitText() {
    if (!lineEdit())
        return;
    QString text = lineEdit()->text();
    // Test may shorten text in place to fit FMaxPixel.
    FMaxPixel.Test(text, font());
    // An unchanged text ends the recursion that setText below starts.
    if (text == lineEdit()->text())
        return;
    lineEdit()->setText(text);
    lineEdit()->setCursorPosition(int(text.size()));
}

bool TWkCustomComboBox::HandleSetFocus(QEvent* event) {
    const bool result = SendToInherited(event);
    // The placeholder leaves on focus and returns on focus loss, each after the inherited
    // handling.
    ShowEmptyValueOff();
    return result;
}

bool TWkCustomComboBox::HandleKillFocus(QEvent* event) {
    const bool result = SendToInherited(event);
    ShowEmptyValueOn();
    return result;
}

void TWkCustomComboBox::paintEvent(QPaintEvent* event) {
    if (!IsOwnerDrawn()) {
        TWkExCustomComboBox::paintEvent(event);
        return;
    }
    PaintOwnerDrawnFace();
    // The highlight frame is drawn active while the box has focus or the mouse is over it.
    if (DotNetHighlighting())
        DrawHighlightFrame(this, hasFocus() || MouseOver());
}

// The frame and arrow come from the style; the field inside is drawn like an item.
void TWkCustomComboBox::PaintOwnerDrawnFace() {
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // Text and icon are cleared so the style paints only frame and arrow, not the current item.
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    // The face is always marked odComboBoxEdit; focus adds selected and focused, so DrawRequest
    // uses the selection colours.
    TOwnerDrawState state = odComboBoxEdit;
    if (hasFocus())
        state |= odSelected | odFocused;
    if (!isEnabled())
        state |= odDisabled;
    TCanvas canvas(painter);
    // currentIndex() is -1 with no selection, and DrawRequest then only fills the field.
    DrawRequest(canvas, currentIndex(), FromQRect(field), state);
}

void TWkCustomComboBox::keyPressEvent(QKeyEvent* event) {
    if (FReadOnly && ChangesTheSelection(*event)) {
        event->accept();
        return;
    }
    TWkExCustomComboBox::keyPressEvent(event);
}

void TWkCustomComboBox::mousePressEvent(QMouseEvent* event) {
    // A read-only left click only takes focus; other buttons pass on.
    if (FReadOnly && event->button() == Qt::LeftButton) {
        setFocus(Qt::MouseFocusReason);
        event->accept();
        return;
    }
    TWkExCustomComboBox::mousePressEvent(event);
}

void TWkCustomComboBox::mouseDoubleClickEvent(QMouseEvent* event) {
    // Double clicks, and wheel turns below, are swallowed so a read-only selection stays fixed.
    if (FReadOnly) {
        event->accept();
        return;
    }
    TWkExCustomComboBox::mouseDoubleClickEvent(event);
}

#if QT_CONFIG(wheelevent)
void TWkCustomComboBox::wheelEvent(QWheelEvent* event) {
    if (FReadOnly) {
        event->accept();
        return;
    }
    TWkExCustomComboBox::wheelEvent(event);
}
#endif
