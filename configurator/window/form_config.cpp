// The window's configuration handlers: axis rows, hats, identity and number edits, the reset
// to defaults and the check line.

#include "configurator/model/axis_rules.h"
#include "configurator/model/config_check.h"
#include "configurator/model/edit_filters.h"
#include "configurator/window/color_combo.h"
#include "configurator/window/config_binder.h"
#include "configurator/window/event_guard.h"
#include "configurator/window/key_filter.h"
#include "configurator/window/main_form.h"
#include "configurator/window/named_control.h"
#include "configurator/window/widget_factory.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>

// The two button tables live in state_ rather than in controls, so they are passed in beside the
// controls.
Config TMForm::CurrentConfig() const {
    return ReadConfig(controls_, state_.KnpTable, state_.KbMsTable);
}

// The tables are stored before ShowButtonTables reads them from state_. The check runs last, so it
// validates what is now shown.
void TMForm::SetConfig(const Config& config) {
    state_.KnpTable = config.knpTable;
    state_.KbMsTable = config.kbMsTable;
    ShowButtonTables();
    ShowRules(config);
    CurveVisualRefrash();
    CheckConfig();
}

void TMForm::ShowRules(const Config& config) {
    ShowConfig(controls_, config);
    ShowEnabling(controls_, config);
}

// The axis rules may change what the user chose, so the result is shown back before the enabling
// is updated and the check runs.
void TMForm::osi_Change() {
    Config config = CurrentConfig();
    ApplyAxisRules(config);
    ShowAxisRules(controls_, config);
    ShowEnabling(controls_, config);
    CheckConfig();
}

// osi_Change re-reads the defaults just shown and applies the axis rules to them. The blocker
// keeps the colour combo's reset from emitting its change signal.
void TMForm::btnClrConfigClick() {
    Config config = DefaultConfig();
    ApplyHatRule(config);
    ShowRules(config);
    BTN_ClearButtonsClick();
    osi_Change();
    {
        const QSignalBlocker blocker(controls_.ledColorInit);
        controls_.ledColorInit->setCurrentIndex(0);
    }
    // The curve points were set quietly: their change signals cannot redraw the chart.
    CurveVisualRefrash();
}

// Runs on every hat checkbox toggle, including programmatic ones, because toggled also fires for
// setChecked.
void TMForm::hat_1_onClick() {
    Config config = CurrentConfig();
    ApplyHatRule(config);
    ShowHats(controls_, config);
    ShowEnabling(controls_, config);
    CheckConfig();
}

// All three identity edits are connected here, so a change to any of them cuts and rewrites all
// three.
void TMForm::dev_vidChange() {
    DeviceIdentity identity = CurrentConfig().identity;
    CutIdentity(identity);
    SetTextQuietly(controls_.vendorId, identity.vendorId);
    SetTextQuietly(controls_.productId, identity.productId);
    SetTextQuietly(controls_.name, identity.name);
    CheckConfig();
}

// A change in any one timer re-clamps every timer.
void TMForm::btn_timer_1Change() {
    for (QLineEdit* timer : controls_.buttonTimers) {
        SetTextQuietly(timer, ClampedTimerText(timer->text()));
    }
    CheckConfig();
}

// Every row's step is held to 0..100, the calibration values and range bounds to what their
// image fields hold, so the window shows what a write sends and a read brings back.
void TMForm::osi_1_cal_01_editChange() {
    // Axis rows are indexed from 1 to AxisRows inclusive, while the range pairs below are indexed
    // from 0.
    for (int n = 1; n <= AxisRows; ++n) {
        SetTextQuietly(arrays_.OsiMsStep[n], ClampedStepText(arrays_.OsiMsStep[n]->text()));
        for (QLineEdit* edit :
             {arrays_.OsiAcalMin[n], arrays_.OsiAcalCen[n], arrays_.OsiAcalMax[n]}) {
            SetTextQuietly(edit, LimitedText(edit->text(), CalibrationMax));
        }
    }
    for (int k = 0; k < AxisButtonRangeCount; ++k) {
        for (QLineEdit* edit : {controls_.rangeLows[k], controls_.rangeHighs[k]}) {
            SetTextQuietly(edit, LimitedText(edit->text(), RangeBoundMax));
        }
    }
    CheckConfig();
}

void TMForm::osi_1_filterChange() {
    CheckConfig();
}

void TMForm::osi_1_cal_01_sldrChange() {
    CheckConfig();
}

void TMForm::CheckConfig() {
    CheckConfigTyping(QApplication::focusWidget());
}

// The clamps of the check leave the delay or speed edit being typed in alone until its editing
// ends, so a value such as 15 can be typed digit by digit.
void TMForm::CheckConfigTyping(const QWidget* typing) {
    // The :: calls the free check function, not this member. The items of row 1's source combo are
    // passed as the list of source names.
    Config config = CurrentConfig();
    const CheckResult result =
        ::CheckConfig(config, state_.LngStrings, ComboItems(arrays_.OsiSrc[1]));
    ShowSlotTimings(controls_, config, typing);
    checkInfo_->setText(result.message);
    // ShowNoDevice runs after the message is set, and only when the check passed and no device is
    // connected.
    state_.ConfigError = !result.ok;
    if (result.ok && state_.ConfigDevice == nullptr) {
        ShowNoDevice();
    }
}

// A null character makes KeyFilter::Keeps drop the key. The check still runs for rejected keys.
void TMForm::DigitControl(QObject*, QChar& key) {
    if (!IsDigitKey(key)) {
        key = QChar(0);
    }
    CheckConfig();
}

void TMForm::HexDigitControl(QObject*, QChar& key) {
    if (!IsHexDigitKey(key)) {
        key = QChar(0);
    }
    CheckConfig();
}

void TMForm::dev_nameKeyPress(QObject*, QChar& key) {
    if (!IsDeviceNameKey(key)) {
        key = QChar(0);
    }
    CheckConfig();
}

// Combos use activated, which only user choices emit, while spin boxes use valueChanged, which
// programmatic changes also emit.
void TMForm::ConnectConfigHandlers() {
    const ControlArrays& a = arrays_;
    auto osiChange = Guarded([this] { osi_Change(); });
    auto check = Guarded([this] { CheckConfig(); });
    const TKeyPressEvent digitControl(this, &TMForm::DigitControl);
    for (int n = 1; n <= AxisRows; ++n) {
        for (QComboBox* combo : {a.OsiSrc[n], a.OsiSrcPort[n], a.OsiSrcChnl[n], a.OsiName[n],
                                 a.OsiMsBtn[n], a.OsiMsBtnD[n], a.OsiMsBtnU[n]}) {
            connect(combo, &QComboBox::activated, this, osiChange);
        }
        for (QSpinBox* spin : {a.OsiDzl[n], a.OsiDzc[n], a.OsiDzh[n], a.OsiDzd[n]}) {
            connect(spin, &QSpinBox::valueChanged, this, osiChange);
        }
        for (QLineEdit* edit :
             {a.OsiMsStep[n], a.OsiAcalMin[n], a.OsiAcalCen[n], a.OsiAcalMax[n], a.OsiValue[n],
              a.OsiAxisValue[n], FindNamed<QLineEdit>(*this, NumberName("adc_error_%1", n))}) {
            KeyFilter::Install(edit, digitControl);
            connect(edit, &QLineEdit::textChanged, this,
                    Guarded([this] { osi_1_cal_01_editChange(); }));
        }
    }
    for (int s = 1; s <= CurveSlots; ++s) {
        for (QLineEdit* edit : {a.ZmDel[s], a.ZmSpd[s]}) {
            KeyFilter::Install(edit, digitControl);
            // While a delay or speed edit is typed in, the check receives the focus widget and
            // leaves that edit alone. editingFinished passes nullptr, so the clamp applies once
            // editing ends.
            connect(edit, &QLineEdit::textChanged, this, Guarded([this] { osi_1_filterChange(); }));
            connect(edit, &QLineEdit::editingFinished, this,
                    Guarded([this] { CheckConfigTyping(nullptr); }));
        }
    }
    for (int k = 0; k < AxisButtonRangeCount; ++k) {
        for (QLineEdit* edit : {controls_.rangeLows[k], controls_.rangeHighs[k]}) {
            KeyFilter::Install(edit, digitControl);
            connect(edit, &QLineEdit::textChanged, this,
                    Guarded([this] { osi_1_cal_01_editChange(); }));
        }
        // The range-axis, shift and hat-direction combos only re-run the check, with no rule
        // applied.
        connect(controls_.rangeAxes[k], &QComboBox::activated, this, check);
    }
    for (QLineEdit* timer : controls_.buttonTimers) {
        KeyFilter::Install(timer, digitControl);
        connect(timer, &QLineEdit::textChanged, this, Guarded([this] { btn_timer_1Change(); }));
    }
    for (QComboBox* shift : controls_.shiftButtons) {
        connect(shift, &QComboBox::activated, this, check);
    }
    for (int hat = 0; hat < HatCount; ++hat) {
        connect(controls_.hatOn[hat], &QCheckBox::toggled, this,
                Guarded([this] { hat_1_onClick(); }));
        for (QComboBox* direction : controls_.hatDirections[hat]) {
            connect(direction, &QComboBox::activated, this, check);
        }
    }
    for (QLineEdit* id : {controls_.vendorId, controls_.productId}) {
        KeyFilter::Install(id, TKeyPressEvent(this, &TMForm::HexDigitControl));
    }
    KeyFilter::Install(controls_.name, TKeyPressEvent(this, &TMForm::dev_nameKeyPress));
    for (QLineEdit* edit : {controls_.vendorId, controls_.productId, controls_.name}) {
        connect(edit, &QLineEdit::textChanged, this, Guarded([this] { dev_vidChange(); }));
    }
    connect(FindNamed<QComboBox>(*this, "joy_hardware"), &QComboBox::activated, this, osiChange);
    connect(FindNamed<QPushButton>(*this, "btnClrConfig"), &QPushButton::clicked, this,
            Guarded([this] { btnClrConfigClick(); }));
}
