/*
 * Holds the label's behaviour apart from painting: property setters, the bridge from colour and
 * font to Qt, binding to a data provider, hot-track settings, mouse-over tracking and the Alt
 * accelerator. Most setters return early on an equal value. They call Resize when the size may
 * change, which sets FNeedsResize and runs AdjustBounds, and call update when only the look
 * changes. A provider with a selected item replaces the caption; a text change, a new image list
 * or a new index while an image shows unbinds it. The accelerator shortcut is rebuilt whenever the
 * caption text, the focus control or ShowAccelChar changes, and both the shortcut and
 * WantsDialogChar end in FocusAccelerated.
 */
#include "components/label/custom_label.h"

#include "components/data/data_consumer.h"
#include "components/draw/component_references.h"
#include "components/draw/themed_background.h"
#include "components/util/key_state.h"
#include "platform/ui/reported_step.h"

#include <QApplication>
#include <QFontInfo>
#include <QKeySequence>
#include <QShortcut>

namespace {

// The character after the caption's single "&", or a null character.
QChar AcceleratorChar(const QString& caption) {
    // "&&" stands for a literal ampersand and is skipped. For "Save && &Quit" the pair at index 5
    // is skipped and the "&" at index 8 returns 'Q'; a trailing "&" returns the null character.
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != QLatin1Char('&'))
            continue;
        if (caption[i + 1] != QLatin1Char('&'))
            return caption[i + 1];
        ++i;
    }
    return {};
}

} // namespace

TWkCustomLabel::TWkCustomLabel(QWidget* parent)
    : TWkExGraphicControl(parent), TWkPublishedDrag(this),
      FHotTrackOptions(new TWkHotTrackOptions(this)),
      FConsumerSvc(std::make_unique<TWkDataConsumer>(
          this, std::initializer_list<int>{TWkDataConsumer::caOneItem})) {
    // A change in the bound data can change the caption's size as well as its look.
    FConsumerSvc->OnChanged = [this](TWkDataConsumer&, TWkDataConsumerChangeReason) {
        Resize();
        update();
    };
    // Mouse tracking delivers moves without a held button, which the hot-track look needs.
    resize(65, 17);
    setMouseTracking(true);
    // Sets the opaque attribute to match FOpaque from the start.
    SetTransparent(false);
    CopyFontExcept(FHotTrackFont, Font(), FHotTrackFontOptions);
    FImageChangeLink.OnChange = [this](TImageList&) {
        update();
    };
}

// Defined here, where TWkDataConsumer is complete, because the unique_ptr member must be destroyed
// with the full type.
TWkCustomLabel::~TWkCustomLabel() = default;

void TWkCustomLabel::SetCaption(const QString& caption) {
    if (caption == FCaption)
        return;
    FCaption = caption;
    SendTextChanged();
}

void TWkCustomLabel::SetAlignment(TAlignment value) {
    if (value == FAlignment)
        return;
    FAlignment = value;
    update();
}

void TWkCustomLabel::SetAutoSize(bool value) {
    if (value == FAutoSize)
        return;
    FAutoSize = value;
    Resize();
}

void TWkCustomLabel::SetLayout(TTextLayout value) {
    if (value == FLayout)
        return;
    FLayout = value;
    update();
}

void TWkCustomLabel::SetWordWrap(bool value) {
    if (value == FWordWrap)
        return;
    FWordWrap = value;
    Resize();
    update();
}

void TWkCustomLabel::SetTextEllipsis(TWkTextEllipsis value) {
    if (value == FTextEllipsis)
        return;
    FTextEllipsis = value;
    update();
}

void TWkCustomLabel::SetAngle(int value) {
    // Clamping comes first: -90 becomes 270, 400 becomes 360 and -400 becomes 0. 360 is stored as
    // 360, apart from 0.
    value = std::clamp(value, -360, 360);
    if (value < 0)
        value += 360;
    if (value == FAngle)
        return;
    FAngle = value;
    Resize();
    update();
}

void TWkCustomLabel::SetShadowColor(TColor value) {
    if (value == FShadowColor)
        return;
    FShadowColor = value;
    update();
}

void TWkCustomLabel::SetShadowSize(int value) {
    value = std::clamp(value, 0, 255);
    if (value == FShadowSize)
        return;
    FShadowSize = value;
    Resize();
    update();
}

void TWkCustomLabel::SetShadowPos(TShadowPosition value) {
    if (value == FShadowPos)
        return;
    FShadowPos = value;
    update();
}

void TWkCustomLabel::SetFrameColor(TColor value) {
    if (value == FFrameColor)
        return;
    FFrameColor = value;
    update();
}

void TWkCustomLabel::SetRoundedFrame(int value) {
    // The range depends on the current height: at height 20 only 0..9 are taken, and other values
    // are ignored without notice.
    if (value == FRoundedFrame || value < 0 || value >= height() / 2)
        return;
    FRoundedFrame = value;
    update();
}

void TWkCustomLabel::SetMargin(int value) {
    value = std::max(0, value);
    // A change to any one of the four margins counts as a change.
    if (value == FMarginLeft && value == FMarginTop && value == FMarginRight &&
        value == FMarginBottom)
        return;
    FMarginLeft = FMarginTop = FMarginRight = FMarginBottom = value;
    Resize();
    update();
}

void TWkCustomLabel::SetTransparent(bool value) {
    // Under themes the parent's background may show through, so the label is never opaque.
    FOpaque = !value && !ThemesEnabled();
    setAttribute(Qt::WA_OpaquePaintEvent, FOpaque);
    update();
}

TColor TWkCustomLabel::Color() const {
    return ControlColor(this);
}

void TWkCustomLabel::SetColor(TColor value) {
    QPalette colors = palette();
    // The colour goes into the palette's Window role; ControlColor reads it back.
    colors.setColor(QPalette::Window, ToQColor(value));
    setPalette(colors);
    update();
}

TFont TWkCustomLabel::Font() const {
    const QFont qfont = font();
    TFont result;
    result.Name = qfont.family();
    // The negative pixel height of the font as resolved, not as requested.
    result.Height = -QFontInfo(qfont).pixelSize();
    result.Color = FFontColor;
    result.Style = (qfont.bold() ? fsBold : 0u) | (qfont.italic() ? fsItalic : 0u) |
                   (qfont.underline() ? fsUnderline : 0u) | (qfont.strikeOut() ? fsStrikeOut : 0u);
    return result;
}

void TWkCustomLabel::SetFont(const TFont& value) {
    // The colour lives outside QFont, so a colour-only change calls FontChanged here; setFont does
    // not carry the colour.
    const bool colorChanged = value.Color != FFontColor;
    FFontColor = value.Color;
    setFont(ToQFont(value));
    if (colorChanged)
        FontChanged();
}

void TWkCustomLabel::SetShowAccelChar(bool value) {
    if (value == FShowAccelChar)
        return;
    FShowAccelChar = value;
    UpdateAccelerator();
    update();
}

void TWkCustomLabel::SetShowFocus(bool value) {
    if (value == FShowFocus)
        return;
    FShowFocus = value;
    update();
}

void TWkCustomLabel::SetFocusControl(QWidget* control) {
    if (control == FFocusControl)
        return;
    // Drops the watcher of the previous control before FFocusControl is replaced.
    disconnect(FFocusControlGone);
    FFocusControl = control;
    // A focus rectangle drawn for the control goes with it.
    if (control != nullptr)
        FFocusControlGone = connect(control, &QObject::destroyed, this, [this] {
            if (FShowFocus)
                update();
        });
    UpdateAccelerator();
    if (FShowFocus)
        update();
}

IWkDataProvider* TWkCustomLabel::Provider() const {
    return FConsumerSvc->Provider();
}

void TWkCustomLabel::SetProvider(IWkDataProvider* provider) {
    FConsumerSvc->SetProvider(provider);
}

IWkDataItem* TWkCustomLabel::BoundItem() const {
    if (FConsumerSvc->Provider() == nullptr)
        return nullptr;
    const TWkDataConsumerItemSelect* select = FConsumerSvc->ItemSelect();
    return select != nullptr ? select->ItemIntf() : nullptr;
}

QString TWkCustomLabel::GetLabelCaption() const {
    IWkDataItem* item = BoundItem();
    if (item == nullptr)
        return FCaption;
    // The item's caption is read inside a scope of the consumer.
    EnterScope scope(*FConsumerSvc);
    return ItemCaption(item);
}

void TWkCustomLabel::SetImages(TImageList* images) {
    if (images == Images())
        return;
    // A new image list unbinds the provider before the list changes.
    SetProvider(nullptr);
    TImageList* reference = nullptr;
    ReplaceImageListReference(this, images, reference, FImageChangeLink);
    if (FAutoSize)
        Resize();
    else
        update();
}

void TWkCustomLabel::SetImageIndex(int value) {
    if (value == FImageIndex)
        return;
    // Unbinds only when an image shows now, that is when a list is set and the old index is 0 or
    // more.
    if (ImageShown())
        SetProvider(nullptr);
    FImageIndex = value;
    Resize();
    update();
}

void TWkCustomLabel::SetSpacing(int value) {
    if (value == FSpacing)
        return;
    FSpacing = value;
    if (FAutoSize)
        Resize();
    else
        update();
}

void TWkCustomLabel::SetHotTrackFontOptions(TWkTrackFontOptions options) {
    if (options == FHotTrackFontOptions)
        return;
    FHotTrackFontOptions = options;
    // The hot-track font is refreshed from the current font, except what the options keep.
    CopyFontExcept(FHotTrackFont, Font(), FHotTrackFontOptions);
}

void TWkCustomLabel::SetHotTrackOptions(const TWkHotTrackOptions& options) {
    FHotTrackOptions->Assign(&options);
}

void TWkCustomLabel::AssignHotTrack(const IWkHotTrack& source) {
    // The options are copied last, after the three values they sit beside.
    SetHotTrack(source.GetHotTrack());
    SetHotTrackFont(source.GetHotTrackFont());
    SetHotTrackFontOptions(source.GetHotTrackFontOptions());
    SetHotTrackOptions(source.GetHotTrackOptions());
}

void TWkCustomLabel::SetBounds(int left, int top, int width, int height) {
    // Geometry equal to the current one clears the flag, so AdjustBounds may skip measuring.
    FNeedsResize = left != x() || top != y() || width != this->width() || height != this->height();
    setGeometry(left, top, width, height);
}

void TWkCustomLabel::Loaded() {
    FConsumerSvc->Loaded();
    Resize();
}

int TWkCustomLabel::GetImageWidth() const {
    // Images take no room while a provider is bound.
    return ImageShown() && Provider() == nullptr ? Images()->Width() : 0;
}

int TWkCustomLabel::GetImageHeight() const {
    return ImageShown() && Provider() == nullptr ? Images()->Height() : 0;
}

void TWkCustomLabel::Resize() {
    FNeedsResize = true;
    AdjustBounds();
}

void TWkCustomLabel::FontChanged() {
    Resize();
    CopyFontExcept(FHotTrackFont, Font(), FHotTrackFontOptions);
    update();
}

bool TWkCustomLabel::NotifyTextChanged(QEvent* event) {
    // The inherited handler runs first; afterwards the label unbinds, rebuilds the accelerator and
    // sizes itself again.
    const bool result = TWkExGraphicControl::NotifyTextChanged(event);
    SetProvider(nullptr);
    UpdateAccelerator();
    update();
    Resize();
    return result;
}

bool TWkCustomLabel::NotifyFontChanged(QEvent* event) {
    const bool result = TWkExGraphicControl::NotifyFontChanged(event);
    FontChanged();
    return result;
}

bool TWkCustomLabel::NotifyParentFontChanged(QEvent* event) {
    const bool result = TWkExGraphicControl::NotifyParentFontChanged(event);
    FontChanged();
    return result;
}

bool TWkCustomLabel::NotifyFocusChanged(TWkFocusChangedEvent* event) {
    // FFocused follows whether the focus moved to the focus control; a repaint is needed only when
    // ShowFocus draws it.
    const bool focused = FFocusControl != nullptr && event->Control == FFocusControl;
    if (focused != FFocused) {
        FFocused = focused;
        if (FShowFocus)
            update();
    }
    return TWkExGraphicControl::NotifyFocusChanged(event);
}

bool TWkCustomLabel::NotifyEnabledChanged(QEvent* event) {
    const bool result = TWkExGraphicControl::NotifyEnabledChanged(event);
    // Disabling must drop the hot-track look at once, and enabling under the pointer brings it
    // back.
    UpdateMouseOver(underMouse());
    update();
    return result;
}

bool TWkCustomLabel::NotifyMouseEnter(QEvent* event) {
    // Entering while disabled, while already over the label or with no active window changes
    // nothing here.
    if (!isEnabled() || FMouseOverLabel || QApplication::activeWindow() == nullptr)
        return SendToInherited(event);
    UpdateMouseOver(true);
    return TWkExGraphicControl::NotifyMouseEnter(event);
}

bool TWkCustomLabel::NotifyMouseLeave(QEvent* event) {
    if (!isEnabled() || !FMouseOverLabel)
        return SendToInherited(event);
    UpdateMouseOver(false);
    return TWkExGraphicControl::NotifyMouseLeave(event);
}

void TWkCustomLabel::UpdateMouseOver(bool pointerOver) {
    const bool buttonHeld = IsKeyDown(VK_LBUTTON);
    // A held left button or a drag keeps the hot-track look off, even with the pointer inside.
    const bool over = isEnabled() && !buttonHeld && !FDragging && pointerOver &&
                      QApplication::activeWindow() != nullptr;
    if (over == FMouseOverLabel)
        return;
    FMouseOverLabel = over;
    update();
}

bool TWkCustomLabel::WantsDialogChar(std::uint16_t key, TShiftState shift) {
    const QChar accelerator = AcceleratorChar(FCaption);
    // The key is compared with the accelerator in upper case: for "&open", Alt with key 0x4F ('O')
    // matches.
    if (!(shift & Qt::AltModifier) || accelerator.isNull() ||
        accelerator.toUpper().unicode() != key)
        return false;
    return FocusAccelerated();
}

bool TWkCustomLabel::FocusAccelerated() {
    if (FFocusControl == nullptr || !isEnabled() || !FShowAccelChar)
        return false;
    // The focus moves only when the control can take it, yet the key counts as handled either way.
    if (FFocusControl->isEnabled() && FFocusControl->isVisible() &&
        FFocusControl->focusPolicy() != Qt::NoFocus)
        FFocusControl->setFocus(Qt::ShortcutFocusReason);
    return true;
}

// A graphic label never has the keyboard, so Alt with its accelerator reaches it as a shortcut
// of its window.
void TWkCustomLabel::UpdateAccelerator() {
    // Each call starts from no shortcut, so a removed accelerator leaves none behind.
    delete FAccelerator;
    FAccelerator = nullptr;
    const QChar accelerator = AcceleratorChar(FCaption);
    if (FFocusControl == nullptr || !FShowAccelChar || accelerator.isNull())
        return;
    FAccelerator = new QShortcut(
        QKeySequence(QKeyCombination(Qt::AltModifier, Qt::Key(accelerator.toUpper().unicode()))),
        this);
    connect(FAccelerator, &QShortcut::activated, this,
            [this] { RunReported([this] { FocusAccelerated(); }); });
}
