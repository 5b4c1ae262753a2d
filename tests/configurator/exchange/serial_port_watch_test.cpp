// The firmware page's serial-port watch: whole port names, the colour of com_port and the
// loader started once per checking of the auto-start box.

#include "configurator/window/live_data_poll.h"
#include "configurator/window/serial_port_watch.h"
#include "platform/ui/color.h"
#include "tests/configurator/exchange/exchange_fixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTabWidget>
#include <algorithm>
#include <cmath>

namespace {

// The window as the poll sees it, with the machine's port list and the loader start replaced.
class PortWatchWindow final : public ExchangeWindow {
public:
    // Forwards every call to the real form except the port list, which comes from ports, and the
    // loader start, which is only logged.
    PortWatchWindow(FormExchange& window, QStringList& log) : window_(window), log_(log) {}

    QString ports;

    FormState& State() override { return window_.State(); }
    int ActivePage() const override { return window_.ActivePage(); }
    void ShowNoDevice() override { window_.ShowNoDevice(); }
    void ShowNoFirmwareDevice() override { window_.ShowNoFirmwareDevice(); }
    void CheckConfig() override { window_.CheckConfig(); }
    void ConfigToReport() override { window_.ConfigToReport(); }
    Config CurrentConfig() const override { return window_.CurrentConfig(); }
    void ShowDeviceConfig(const Config& config) override { window_.ShowDeviceConfig(config); }
    void ResetStatistics() override { window_.ResetStatistics(); }
    void DropDevices() override { window_.DropDevices(); }
    void EnumerateDevices() override { window_.EnumerateDevices(); }
    QString ComPortList() override { return ports; }
    // Logged instead of run, so the test can count how many times the watch starts the loader.
    void StartFirmware() override { log_ << QStringLiteral("start firmware loader"); }
    void ShowCurveAxisValue(int value) override { window_.ShowCurveAxisValue(value); }

private:
    FormExchange& window_;
    QStringList& log_;
};

// The contrast of two colours as readability guides measure it: 1 (none) to 21.
double Contrast(const QColor& a, const QColor& b) {
    const auto luminance = [](const QColor& c) {
        const auto channel = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) +
               0.0722 * channel(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

// Unquoted names are trimmed of spaces. Quoted fields may hold commas, and a doubled quote stands
// for one quote. Empty text gives no items, while a quoted empty field gives one empty item.
TEST(SerialPortWatch, SplitsCommaText) {
    struct Case {
        QString text;
        QStringList items;
    };
    const Case cases[] = {
        {"", {}},
        {"COM1", {"COM1"}},
        {"COM1,COM3", {"COM1", "COM3"}},
        {" /dev/ttyACM0 , /dev/ttyUSB1", {"/dev/ttyACM0", "/dev/ttyUSB1"}},
        {"\"a,b\",\"say \"\"hi\"\"\",c", {"a,b", "say \"hi\"", "c"}},
        {"\"\",x", {"", "x"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SplitCommaText(c.text), c.items) << c.text.toStdString();
    }
}

// Names are compared whole: COM1 is not listed in COM10 and COM10 is not listed in COM1. An empty
// port is never listed, even in an empty list.
TEST(SerialPortWatch, MatchesWholeNamesOnly) {
    struct Case {
        QString ports;
        QString port;
        bool listed;
    };
    const Case cases[] = {
        {"COM1,COM3", "COM1", true},       {"COM1,COM3", "COM3", true}, {"COM10", "COM1", false},
        {"COM1", "COM10", false},          {"COM1,COM3", "", false},    {"", "", false},
        {"\"COM 1\",COM2", "COM 1", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PortListed(c.ports, c.port), c.listed)
            << c.ports.toStdString() << " / " << c.port.toStdString();
    }
}

TEST_F(ExchangeTest, ThePortWatchColoursThePortAndStartsTheLoaderOnce) {
    struct Case {
        const char* name;
        QString ports;
        QString port;
        bool autoStart;
        TColor colour;
        int starts;
    };
    const Case cases[] = {
        {"match", "/dev/ttyACM0,/dev/ttyUSB1", "/dev/ttyUSB1", false, clGreen, 0},
        {"no match", "COM10", "COM1", false, clWindow, 0},
        {"no ports", "", "COM1", true, clWindow, 0},
        {"empty port", "COM1", "", true, clWindow, 0},
        {"auto start", "COM1,COM3", "COM3", true, clGreen, 1},
    };
    PortWatchWindow window(Exchange(), host.log);
    LiveDataPoll poll(*form, form->Arrays(), window);
    // Puts the window on the firmware page, the page whose port field and auto-start box the cases
    // set.
    Find<QTabWidget>(QStringLiteral("WkPageControl"))->setCurrentIndex(TMForm::TabFMW);
    auto* port = Find<QLineEdit>(QStringLiteral("com_port"));
    auto* autoStart = Find<QCheckBox>(QStringLiteral("chk_autofirmware"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window.ports = c.ports;
        port->setText(c.port);
        autoStart->setChecked(c.autoStart);
        // Cleared so that only the starts made by this case's two runs are counted.
        host.log.clear();

        // Two runs per case: the loader still starts at most once, because the start unchecks the
        // auto-start box.
        poll.Run();
        poll.Run();

        // Green only when the port is listed; an unlisted port, an empty port or an empty list
        // leaves the window colour.
        EXPECT_EQ(port->palette().color(QPalette::Base), ToQColor(c.colour));
        EXPECT_GE(
            Contrast(port->palette().color(QPalette::Text), port->palette().color(QPalette::Base)),
            4.5)
            << "the port name can be read";
        EXPECT_EQ(host.log.count(QStringLiteral("start firmware loader")), c.starts);
        // The box stays as the case set it, except after a start, which unchecks it.
        EXPECT_EQ(autoStart->isChecked(), c.autoStart && c.starts == 0);
    }
}
