/*
 * Builds the LED and firmware pages of the device window by placing labels, combos, edits, buttons
 * and check boxes at fixed pixel positions on the given page. Each builder opens a TabGroups on
 * the page before adding controls, calls EndGroup after each group of controls and calls Apply
 * after the last control. Most controls get an object name; the LED row captions pass an empty
 * one.
 */
#include "components/edit/file_name_edit.h"
#include "configurator/model/item_lists.h"
#include "configurator/window/color_combo.h"
#include "configurator/window/design_items.h"
#include "configurator/window/form_layout.h"
#include "configurator/window/tab_order.h"
#include "configurator/window/widget_factory.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int Margin = 10;
// LED rows lie 28 pixels apart and firmware rows 30, leaving a gap between controls of this
// height.
constexpr int RowHeight = 22;

// A line between groups of controls on a page.
void Separator(QWidget* page, int top) {
    auto* line = new QFrame(page);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    // Starting at the margin, 830 pixels end at x = 840, the right edge of the firmware page's
    // fields.
    line->setGeometry(Margin, top, 830, 2);
}

} // namespace

void BuildLedPage(QWidget* page) {
    TabGroups tabs(page);
    constexpr int CaptionWidth = 140;
    // Colours start at 10 + 140 + 4 = 154, and the start-colour column at 154 + 135 + 40 = 329.
    constexpr int ColorLeft = Margin + CaptionWidth + 4;
    constexpr int ColorWidth = 135;
    constexpr int StartLeft = ColorLeft + ColorWidth + 40;
    MakeLabel(page, QStringLiteral("lbl_led_port"), QStringLiteral("LED pin"),
              {Margin, 10, CaptionWidth, RowHeight});
    MakeCombo(page, QStringLiteral("led_port"), PortItems(), {ColorLeft, 10, 60, RowHeight});
    for (int k = 1; k <= 10; ++k) {
        // Rows run from y = 44 for LED 1 to 44 + 28 × 9 = 296 for LED 10, below the pin row at 10.
        const int y = 44 + 28 * (k - 1);
        MakeLabel(page, QString(), QStringLiteral("LED %1").arg(k),
                  {Margin, y, CaptionWidth, RowHeight});
        MakeColorCombo(page, NumberName("led_color_%1", k, 2),
                       {ColorLeft, y, ColorWidth, RowHeight});
    }
    // The pin and the ten colours form one tab group; the start colour and both buttons form the
    // next.
    tabs.EndGroup();
    MakeLabel(page, QStringLiteral("lbl_led_defcolor"), QStringLiteral("Start colour"),
              {StartLeft, 10, CaptionWidth, RowHeight});
    // Starts at 329 + 140 + 4 = 473, just right of its caption.
    MakeColorCombo(page, QStringLiteral("led_color_init"),
                   {StartLeft + CaptionWidth + 4, 10, ColorWidth, RowHeight});
    MakeButton(page, QStringLiteral("led_get"), QStringLiteral("Read colours"),
               {StartLeft, 44, 170, 26});
    MakeButton(page, QStringLiteral("led_set"), QStringLiteral("Write colours"),
               {StartLeft, 74, 170, 26});
    tabs.Apply();
}

// Three groups: the outside loader with what it needs, the commands the controller takes, and
// the system's tools.
void BuildFirmwarePage(QWidget* page) {
    TabGroups tabs(page);
    constexpr int CaptionWidth = 160;
    // FieldLeft is 10 + 160 + 4 = 174; the fields end at FieldRight, 840.
    constexpr int FieldLeft = Margin + CaptionWidth + 4;
    constexpr int FieldRight = 840;
    constexpr int ButtonWidth = 260;
    constexpr int ButtonStep = ButtonWidth + 10;
    auto caption = [page](const char* name, const char* text, int top) {
        MakeLabel(page, QString::fromLatin1(name), QString::fromLatin1(text),
                  {Margin, top, CaptionWidth, RowHeight});
    };
    caption("lblBootloader", "Loader", 10);
    MakeCombo(page, QStringLiteral("select_bootloader"), DesignItems::Bootloaders(),
              {FieldLeft, 10, 150, RowHeight});
    // Placed 6 pixels right of the 150-wide loader combo, at 330, so its width 840 − 330 = 510
    // ends it at FieldRight.
    MakeEdit(page, QStringLiteral("command_file"), QStringLiteral("-"),
             {FieldLeft + 156, 10, FieldRight - FieldLeft - 156, RowHeight});
    caption("lblFirmwareFile", "Firmware file", 40);
    auto* firmwareFile = new TWkFilenameEdit(page);
    firmwareFile->setObjectName(QStringLiteral("FileFirm"));
    firmwareFile->setGeometry(FieldLeft, 40, FieldRight - FieldLeft, RowHeight);
    firmwareFile->SetFilter(QStringLiteral("Hex|*.hex"));
    firmwareFile->setText(QStringLiteral("-"));
    caption("lblPort", "Serial port", 70);
    MakeEdit(page, QStringLiteral("com_port"), QStringLiteral("COM1"),
             {FieldLeft, 70, 100, RowHeight});
    MakeButton(page, QStringLiteral("BtnGetCPorts"), QStringLiteral("List ports"),
               {FieldLeft + 106, 68, 150, 26});
    MakeCheck(page, QStringLiteral("chk_autofirmware"),
              QStringLiteral("Start when the port appears"), {FieldLeft + 266, 70, 300, RowHeight});
    caption("lbl_dev_mcu", "Microcontroller", 100);
    auto* chip = MakeCombo(page, QStringLiteral("joy_hardware_mcu"), DesignItems::Chips(),
                           {FieldLeft, 100, 150, RowHeight});
    // Editable, so a chip not in the list can be typed in.
    chip->setEditable(true);
    MakeButton(page, QStringLiteral("btnStartFirmware"), QStringLiteral("Flash firmware"),
               {FieldLeft, 132, ButtonWidth, 28});
    tabs.EndGroup();

    Separator(page, 172);
    const char* commands[][2] = {{"btnOpenBL", "Start bootloader"},
                                 {"btnRestart", "Restart controller"},
                                 {"btnResetCnf", "Reset controller configuration"}};
    // Lefts are 10, 280 and 550 with ButtonStep 270; the last button ends at 810.
    for (int c = 0; c < 3; ++c) {
        MakeButton(page, QString::fromLatin1(commands[c][0]), QString::fromLatin1(commands[c][1]),
                   {Margin + ButtonStep * c, 184, ButtonWidth, 28});
    }
    tabs.EndGroup();

    Separator(page, 224);
    MakeButton(page, QStringLiteral("btn_devmgmt"), QStringLiteral("Device manager"),
               {Margin, 236, ButtonWidth, 28});
    MakeButton(page, QStringLiteral("clear_reg"), QStringLiteral("Clear joystick registry keys"),
               {Margin + ButtonStep, 236, ButtonWidth, 28});
    tabs.Apply();
}
