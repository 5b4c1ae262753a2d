/*
 * A drop-down button that sits inside a combo edit. A left press closes the edit's open popup, or
 * otherwise gives the edit the focus. When the press closed the popup, the click that follows is
 * swallowed. Paint draws either a themed tool panel with a down arrow, or the base image button
 * with a classic left edge.
 */
#include "components/edit/edit_button.h"

#include "components/draw/themed_background.h"
#include "components/edit/combo_edit.h"

#include <QMouseEvent>
#include <QStyleOption>

TWkEditButton::TWkEditButton(QWidget* parent) : TWkImageSpeedButton(parent) {
    setContextMenuPolicy(Qt::PreventContextMenu);
    setCursor(Qt::ArrowCursor);
}

void TWkEditButton::SetDrawThemedDropDownBtn(bool value) {
    FDrawThemedDropDownBtn = value;
    update();
}

void TWkEditButton::Click() {
    // FNoAction is set by mousePressEvent when the press found the popup open. The one click that
    // press produces is dropped and the flag reset, so later clicks run the button's action again.
    if (FNoAction) {
        FNoAction = false;
        return;
    }
    TWkImageSpeedButton::Click();
}

void TWkEditButton::mousePressEvent(QMouseEvent* event) {
    TWkImageSpeedButton::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    TWkCustomComboEdit* edit = nullptr;
    // Walks up every ancestor, since the button may sit inside other widgets, and stops at the
    // nearest TWkCustomComboEdit.
    for (QWidget* up = parentWidget(); up && !edit; up = up->parentWidget())
        edit = dynamic_cast<TWkCustomComboEdit*>(up);
    if (!edit)
        return;
    // Read before ClosePopup runs, so the flag records that this press found the popup open.
    FNoAction = edit->PopupVisible();
    if (edit->PopupVisible())
        edit->ClosePopup(FStandard);
    else if ((edit->focusPolicy() & Qt::TabFocus) && edit->isEnabled() && !edit->hasFocus())
        edit->setFocus(Qt::MouseFocusReason);
}

void TWkEditButton::Paint(TCanvas& canvas) {
    if (ThemesEnabled() && FDrawThemedDropDownBtn) {
        const TWkButtonState state = PaintState();
        QStyleOption option;
        option.initFrom(this);
        // Drops the hover and pressed bits that initFrom copied, so that PaintState and the mouse
        // checks below alone decide them.
        option.state &= ~(QStyle::State_MouseOver | QStyle::State_Sunken);
        if (state == rbsDisabled)
            option.state &= ~QStyle::State_Enabled;
        else if (state == rbsDown || state == rbsExclusive)
            option.state |= QStyle::State_Sunken;
        else if (MouseInControl() || Pressing())
            option.state |= QStyle::State_MouseOver;
        QPainter& painter = canvas.Painter();
        painter.fillRect(rect(), palette().color(QPalette::Base));
        style()->drawPrimitive(QStyle::PE_PanelButtonTool, &option, &painter, this);
        style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &option, &painter, this);
        return;
    }
    TWkImageSpeedButton::Paint(canvas);
    if (ThemesEnabled() || PaintState() == rbsDown)
        return;
    // Classic look when not pressed: a one-pixel face-coloured column at x=0 over the full height,
    // and a highlight column at x=1 from y=1 to height-1.
    canvas.Brush.Style = bsSolid;
    canvas.Brush.Color = clBtnFace;
    canvas.FillRect({0, 0, 1, height()});
    canvas.Brush.Color = clBtnHighlight;
    canvas.FillRect({1, 1, 2, height() - 1});
}
