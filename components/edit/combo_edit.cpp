/*
 * Manages the edit's inner button: building it, sizing and hiding it, and choosing its face from
 * the image kind. It also covers read-only state, disabled colours, group clearing, and routing
 * text changes and clicks onward. The button sits in a container child whose geometry layoutButton
 * derives from the edit's size and frame. Changes to width, visibility, flatness, style or bounds
 * each relayout the button and, in most paths, remake the face and call UpdateEditRect so the text
 * margins follow. Text changes go through Change to the data connector and then to OnPopupChange
 * or OnChange. Clicks pass a read-only gate before ButtonPressed toggles the popup.
 */
#include "components/edit/combo_edit.h"

#include "platform/ui/reported_step.h"
#include "components/draw/themed_background.h"
#include "components/edit/combo_edit_action_link.h"
#include "components/edit/edit_button.h"
#include "components/edit/edit_glyphs.h"
#include "platform/ui/image_list.h"

#include <QStyle>

namespace {

// Room beside a default image for the button's frame.
constexpr int ImageButtonExtra = 6;

} // namespace

// FBtnControl must be made before FButton, which is its child; the initializers rely on the header
// declaring FBtnControl first.
TWkCustomComboEdit::TWkCustomComboEdit(QWidget* parent)
    : TWkExCustomMaskEdit(parent), FBtnControl(new QWidget(this)),
      FButton(new TWkEditButton(FBtnControl)) {
    FBtnControl->setCursor(Qt::ArrowCursor);
    FBtnControl->resize(DefaultButtonWidth, 17);
    FButton->setGeometry(0, 0, DefaultButtonWidth, 17);
    // Clicks go through buttonClicked so the read-only gate applies to mouse clicks as well as
    // DoClick.
    FButton->OnClick = TNotifyEvent::FromCallable([this](QObject*) { buttonClicked(); });
    setAcceptDrops(true);
    // The default height is set before layoutButton so the first placement uses it.
    resize(width(), 21);
    applyDisabledColors();
    layoutButton();
}

TWkCustomComboEdit::~TWkCustomComboEdit() {
    // Closing runs the popup's handlers; nothing may leave a destructor.
    RunReported([this] { ClosePopup(false); });
    // The button is a child deleted only after this body, when the widget base deletes its
    // children; its handler captures this, so it is cleared here.
    FButton->OnClick = nullptr;
    DetachAutoComplete();
    // The connector may still write to the edit while it lets go of its source.
    FDataConnector.reset();
}

// A hidden container keeps its old width, so the saved width is reported instead.
int TWkCustomComboEdit::ButtonWidth() const {
    return FBtnControl->isHidden() ? FSavedButtonWidth : FBtnControl->width();
}

void TWkCustomComboEdit::SetButtonWidth(int value) {
    // While hidden only the saved width changes; SetShowButton applies it later, with no relayout
    // now.
    if (FBtnControl->isHidden()) {
        FSavedButtonWidth = value;
        return;
    }
    if (value == FBtnControl->width())
        return;
    // For example, a shown 21-pixel button set to 0 saves 21 and hides; SetShowButton(true) later
    // restores 21.
    if (value < 2) {
        FSavedButtonWidth = FBtnControl->width();
        FBtnControl->hide();
    } else if (value < width()) {
        FBtnControl->resize(value, FBtnControl->height());
    }
    layoutButton();
    updateFace();
    UpdateEditRect();
}

bool TWkCustomComboEdit::ShowButton() const {
    return !FBtnControl->isHidden();
}

void TWkCustomComboEdit::SetShowButton(bool value) {
    if (!value) {
        // Hiding goes through SetButtonWidth, which saves the current width first.
        SetButtonWidth(0);
        return;
    }
    if (!FBtnControl->isHidden())
        return;
    FBtnControl->show();
    // The saved width may be 0 or 1 if it was set while hidden; max keeps the shown button at 2 or
    // more so it is not below the hide threshold.
    FBtnControl->resize(std::max(2, FSavedButtonWidth), FBtnControl->height());
    layoutButton();
    updateFace();
    UpdateEditRect();
}

QString TWkCustomComboEdit::ButtonHint() const {
    return FButton->toolTip();
}

void TWkCustomComboEdit::SetButtonHint(const QString& value) {
    FButton->setToolTip(value);
}

bool TWkCustomComboEdit::ButtonFlat() const {
    return FButton->Flat();
}

void TWkCustomComboEdit::SetButtonFlat(bool value) {
    FButton->SetFlat(value);
    // Only the drop-down face depends on flatness, since its themed drawing is used only on a
    // non-flat button.
    if (FImageKind == ikDropDown)
        updateFace();
}

void TWkCustomComboEdit::SetFlat(bool value) {
    // Any explicit setting stops following the parent, even when the value is unchanged.
    FParentFlat = false;
    if (value == FFlat)
        return;
    FFlat = value;
    layoutButton();
    UpdateEditRect();
    update();
}

void TWkCustomComboEdit::SetParentFlat(bool value) {
    if (!value) {
        FParentFlat = false;
        return;
    }
    // SetFlat clears FParentFlat, so the flag is set again after it.
    SetFlat(false);
    FParentFlat = true;
}

void TWkCustomComboEdit::layoutButton() {
    FButtonFramed = hasFrame();
    FBtnControl->setGeometry(
        ComboButtonRect(size(), FBtnControl->width(), hasFrame(), FFlat && hasFrame()));
    FButton->setGeometry(FBtnControl->rect());
}

void TWkCustomComboEdit::NotifyBoundsChanged() {
    layoutButton();
    UpdateEditRect();
}

void TWkCustomComboEdit::SetDirectInput(bool value) {
    FDirectInput = value;
    updateReadOnly();
}

void TWkCustomComboEdit::SetReadOnly(bool value) {
    FReadOnly = value;
    updateReadOnly();
}

void TWkCustomComboEdit::updateReadOnly() {
    // Qt's read-only flag combines both causes, so clearing ReadOnly alone does not enable typing
    // while DirectInput is off.
    setReadOnly(ReadOnly() || !FDirectInput);
}

void TWkCustomComboEdit::SetDisabledColor(TColor value) {
    FDisabledColor = value;
    applyDisabledColors();
}

void TWkCustomComboEdit::SetDisabledTextColor(TColor value) {
    FDisabledTextColor = value;
    applyDisabledColors();
}

void TWkCustomComboEdit::applyDisabledColors() {
    QPalette colours = palette();
    // Only the Disabled palette group changes, so the enabled look stays as it was.
    colours.setColor(QPalette::Disabled, QPalette::Base, ToQColor(ColorToRGB(FDisabledColor)));
    colours.setColor(QPalette::Disabled, QPalette::Text, ToQColor(ColorToRGB(FDisabledTextColor)));
    setPalette(colours);
}

void TWkCustomComboEdit::SetGroupIndex(int value) {
    FGroupIndex = value;
    ClearGroup();
}

void TWkCustomComboEdit::ClearGroup() {
    // -1 means no group.
    if (FGroupIndex == -1)
        return;
    const auto edits = window()->findChildren<TWkCustomComboEdit*>();
    for (TWkCustomComboEdit* edit : edits) {
        // Every combo edit anywhere in the window is searched; one with the same objectName is
        // treated as this edit and left alone.
        if (edit != this && edit->FGroupIndex == FGroupIndex && edit->objectName() != objectName())
            edit->clear();
    }
}

void TWkCustomComboEdit::SetImageKind(TWkImageKind value) {
    if (value == FImageKind)
        return;
    FImageKind = value;
    ApplyImageKind();
}

void TWkCustomComboEdit::ApplyImageKind() {
    updateFace();
    applyKindWidth();
}

// Only when the kind is set: a width set afterwards stays.
void TWkCustomComboEdit::applyKindWidth() {
    if (FImageKind == ikDropDown) {
        // The drop-down button takes the style's scroll-bar width.
        SetButtonWidth(style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this));
    } else if (FImageKind == ikDefault) {
        const TImageList* images = FButton->Images();
        if (images && FButton->ImageIndex() >= 0)
            SetButtonWidth(std::max(images->Width() + ImageButtonExtra, ButtonWidth()));
    }
}

void TWkCustomComboEdit::SetImages(TImageList* images) {
    // The change link is re-registered only when the list really changes, but the face is always
    // remade.
    if (images != Images()) {
        if (Images())
            Images()->UnRegisterChanges(FImagesLink);
        if (images)
            images->RegisterChanges(FImagesLink);
    }
    updateFace();
}

void TWkCustomComboEdit::SetImageIndex(int value) {
    FImageIndex = value;
    updateFace();
}

void TWkCustomComboEdit::SetNumGlyphs(int value) {
    // For example, 0 becomes 1 and a value past MaxNumGlyphs becomes MaxNumGlyphs.
    FNumGlyphs = std::clamp(value, 1, TWkxButtonGlyph::MaxNumGlyphs);
    updateFace();
}

void TWkCustomComboEdit::SetGlyph(const TBitmap& glyph) {
    // The kind is set directly rather than through SetImageKind, so the button's width is left
    // unchanged.
    FImageKind = ikCustom;
    FButton->SetGlyph(glyph);
    updateFace();
}

TImageList* TWkCustomComboEdit::DefaultImages() const {
    return &DefaultEditImages();
}

void TWkCustomComboEdit::updateFace() {
    // This is cleared first so only the drop-down branch can turn themed drawing back on.
    FButton->SetDrawThemedDropDownBtn(false);
    switch (FImageKind) {
    case ikCustom:
        FButton->SetImages(Images());
        FButton->SetImageIndex(FImageIndex);
        FButton->SetNumGlyphs(FNumGlyphs);
        return;
    case ikDefault:
        // The glyph is emptied so the default list's image is drawn instead.
        FButton->SetGlyph(TBitmap());
        FButton->SetImages(DefaultImages());
        FButton->SetImageIndex(DefaultImageIndex());
        return;
    case ikDropDown:
        FButton->SetImages(nullptr);
        FButton->SetImageIndex(-1);
        FButton->SetNumGlyphs(1);
        // Themed drawing is used only with themes enabled and a non-flat button; otherwise a drawn
        // arrow glyph is used.
        if (ThemesEnabled() && !FButton->Flat()) {
            FButton->SetGlyph(TBitmap());
            FButton->SetDrawThemedDropDownBtn(true);
        } else {
            FButton->SetGlyph(*MakeDropDownGlyph());
        }
        return;
    case ikEllipsis:
        FButton->SetImages(nullptr);
        FButton->SetImageIndex(-1);
        // The dots are made for the current width; SetButtonWidth remakes the face, so they follow
        // width changes.
        FButton->SetGlyph(*MakeEllipsisGlyph(ButtonWidth()));
        // After the glyph: dots as wide as a multiple of their height would count as cells.
        FButton->SetNumGlyphs(1);
        return;
    }
}

void TWkCustomComboEdit::DoClick() {
    buttonClicked();
}

void TWkCustomComboEdit::SelectAll() {
    if (FDirectInput)
        selectAll();
}

void TWkCustomComboEdit::buttonClicked() {
    // A read-only edit ignores the button unless AlwaysEnableButton is set.
    if (ReadOnly() && !FAlwaysEnableButton)
        return;
    ButtonPressed();
}

void TWkCustomComboEdit::ButtonPressed() {
    const QPointer<TWkCustomComboEdit> alive(this);
    FireNotifyEvent(OnButtonClick, this);
    // An OnButtonClick handler may destroy the edit, so nothing touches it after that.
    if (!alive)
        return;
    if (FPopupVisible)
        ClosePopup(true);
    else
        ShowPopup(true);
}

void TWkCustomComboEdit::Change() {
    // The connector learns of the change before any handler sees it.
    DataConnector().Modify();
    if (FPopupVisible)
        PopupTextChanged();
    else
        NotifyChange();
}

void TWkCustomComboEdit::NotifyChange() {
    FireNotifyEvent(OnChange, this);
}

void TWkCustomComboEdit::PopupTextChanged() {
    FireNotifyEvent(OnPopupChange, this);
}

std::unique_ptr<TWkCustomComboEditDataConnector> TWkCustomComboEdit::NewDataConnector() {
    IWkConnectedEdit& edit = *this;
    return std::make_unique<TWkCustomComboEditDataConnector>(edit);
}

TWkCustomComboEditDataConnector& TWkCustomComboEdit::DataConnector() {
    // The connector is created on first use; the DataSource and DataField getters never create it
    // and return empty values instead.
    if (!FDataConnector)
        FDataConnector = NewDataConnector();
    return *FDataConnector;
}

const std::shared_ptr<IWkDataSource>& TWkCustomComboEdit::DataSource() const {
    // A static empty pointer keeps the returned reference valid when no connector exists.
    static const std::shared_ptr<IWkDataSource> none;
    return FDataConnector ? FDataConnector->DataSource() : none;
}

void TWkCustomComboEdit::SetDataSource(std::shared_ptr<IWkDataSource> source) {
    DataConnector().SetDataSource(std::move(source));
}

QString TWkCustomComboEdit::DataField() const {
    return FDataConnector ? FDataConnector->DataField() : QString();
}

void TWkCustomComboEdit::SetDataField(const QString& name) {
    DataConnector().SetDataField(name);
}

QAction* TWkCustomComboEdit::Action() const {
    return FActionLink ? FActionLink->Action() : nullptr;
}

void TWkCustomComboEdit::SetAction(QAction* action) {
    // No link is made just to clear an action that was never set; an existing link is kept and
    // given null.
    if (!FActionLink && !action)
        return;
    if (!FActionLink)
        FActionLink = new TWkCustomComboEditActionLink(this);
    FActionLink->SetAction(action);
}

bool TWkCustomComboEdit::event(QEvent* event) {
    bool result = true;
    // If a handler throws, result stays true, so Qt treats the event as handled.
    RunReported([&] { result = TWkExCustomMaskEdit::event(event); });
    return result;
}

bool TWkCustomComboEdit::NotifyColorChanged(QEvent* event) {
    const bool result = TWkExCustomMaskEdit::NotifyColorChanged(event);
    updateFace();
    return result;
}

bool TWkCustomComboEdit::NotifyParentColorChanged(QEvent* event) {
    const bool result = TWkExCustomMaskEdit::NotifyParentColorChanged(event);
    updateFace();
    return result;
}

void TWkCustomComboEdit::changeEvent(QEvent* event) {
    TWkExCustomMaskEdit::changeEvent(event);
    if (event->type() == QEvent::StyleChange) {
        layoutButton();
        updateFace();
        UpdateEditRect();
    }
}

bool TWkCustomComboEdit::NotifyTextChanged(QEvent* event) {
    const bool result = TWkExCustomMaskEdit::NotifyTextChanged(event);
    Change();
    return result;
}

bool TWkCustomComboEdit::NotifyEnabledChanged(QEvent* event) {
    const bool result = TWkExCustomMaskEdit::NotifyEnabledChanged(event);
    // The button's enabled state follows the edit's own, including changes inherited from the
    // parent.
    FButton->setEnabled(isEnabled());
    FireNotifyEvent(OnEnabledChanged, this);
    return result;
}

void TWkCustomComboEdit::AdjustDialogCodes(TDialogCodes& codes) const {
    if (!FPopupVisible)
        return;
    codes |= TDialogCode::WantTab;
    // While a popup is open the edit asks for Tab and drops the Native code.
    codes &= ~TDialogCodes(TDialogCode::Native);
}
