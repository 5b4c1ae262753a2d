/*
 * Polls the controller each time Run is called. On the firmware page it colours the serial port
 * edit by whether that port is listed, and it may start the firmware load once. On the first four
 * pages, when polling is enabled, it reads one live-data feature report and hands the decoded data
 * to the view.
 */
#include "configurator/window/live_data_poll.h"

#include "configurator/window/control_color.h"
#include "configurator/window/device_session.h"
#include "configurator/window/exchange_window.h"
#include "configurator/window/main_form.h"
#include "configurator/window/named_control.h"
#include "configurator/window/serial_port_watch.h"

#include <QCheckBox>
#include <QLineEdit>
#include <array>

LiveDataPoll::LiveDataPoll(const QWidget& root, const ControlArrays& arrays, ExchangeWindow& window)
    : window_(window), comPort_(FindNamed<QLineEdit>(root, "com_port")),
      autoFirmware_(FindNamed<QCheckBox>(root, "chk_autofirmware")), view_(root, arrays, window) {}

// The port watch runs on the firmware page whether polling is on or not. The live read runs only
// on pages TabOSI to TabLED, because the Page enum puts firmware and statistics after TabLED.
void LiveDataPoll::Run() {
    const int page = window_.ActivePage();
    if (page == TMForm::TabFMW) {
        WatchSerialPort();
    }
    if (!window_.State().PollingEnabled || page > TMForm::TabLED) {
        return;
    }
    ReadLiveData();
}

void LiveDataPoll::WatchSerialPort() {
    if (!PortListed(window_.ComPortList(), comPort_->text())) {
        SetControlColor(comPort_, QPalette::Base, clWindow);
        SetControlColor(comPort_, QPalette::Text, clWindowText);
        return;
    }
    // The window text of most styles is dark: on the dark green it could not be read.
    SetControlColor(comPort_, QPalette::Base, clGreen);
    SetControlColor(comPort_, QPalette::Text, clWhite);
    // The automatic start fires once: the box is cleared before the load starts, so a later poll
    // that finds the port listed starts nothing.
    if (autoFirmware_->isChecked()) {
        autoFirmware_->setChecked(false);
        window_.StartFirmware();
    }
}

void LiveDataPoll::ReadLiveData() {
    FormState& state = window_.State();
    DeviceSession session(state);
    if (!session.Present()) {
        window_.ShowNoDevice();
        return;
    }
    // The buffer starts zeroed, and byte 0 carries the id of the report the feature read asks for.
    std::array<std::uint8_t, LiveDataReportLength> report{};
    report[0] = LiveDataReportId;
    state.LastTransferOk = session.GetFeature(report.data(), LiveDataReportLength).ok;
    // A failed read may have left part of an answer: it counts as no data at all.
    const LiveData data =
        DecodeLiveData(report.data(), state.LastTransferOk ? report.size() : std::size_t(0));
    // A board value of 0 shows nothing new, and the view keeps what it showed last.
    if (data.board == 0) {
        return;
    }
    // The second argument tells the view whether the curve page is the one shown.
    view_.Show(data, window_.ActivePage() == TMForm::TabOSI_SF);
}
