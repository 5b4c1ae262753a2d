/*
 * Builds the main window, fits it to its screen, and runs its start and its close. The constructor
 * lays out the fixed-size content, finds the named controls and connects the handlers. It then
 * creates the HID controller and runs FormCreate, which reads the settings, fills the controls,
 * lists the devices and starts the three timers last. Closing runs ReleaseForClose twice, once
 * from the close query and once from the close, which then writes the settings file.
 * StopEverything sets closed_, which is also given to the raw-data timer's pause.
 */
#include "configurator/window/main_form.h"

#include "components/grid/string_grid.h"
#include "components/pages/page_control.h"
#include "configurator/files/language_file.h"
#include "configurator/loader/loader_console.h"
#include "configurator/window/event_guard.h"
#include "configurator/window/form_exchange.h"
#include "configurator/window/form_layout.h"
#include "configurator/window/named_control.h"
#include "configurator/window/screen_fit.h"
#include "configurator/window/statistics_page.h"
#include "configurator/window/timer_pause.h"
#include "hid/hid_controller.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLoggingCategory>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcWindow, "tavro.window")

namespace {

// The designed client size: every control is placed for it, and the content widget is fixed to it.
constexpr int ClientWidth = 1175;
constexpr int ClientHeight = 694;
// A window shrunk into a small screen may be made smaller still, down to this.
constexpr int MinimumFittedSide = 200;

// The settings file's record; a file that is missing or cannot be read gives seven empty lines,
// so the start goes on with no language, no debug line and no controller chosen.
SettingsRecord ReadSettings(const QString& programFolder) {
    // A missing file is no error and logs nothing; a file that cannot be read logs its error in
    // the window category.
    const QString path = settingsFilePath(programFolder);
    if (!QFileInfo::exists(path)) {
        return {};
    }
    QString error;
    const auto settings = readSettingsFile(path, &error);
    if (!settings) {
        qCInfo(lcWindow) << error;
        return {};
    }
    return *settings;
}

} // namespace

TMForm::TMForm(const QString& programFolder, QWidget* parent)
    : QWidget(parent), programFolder_(programFolder) {
    setWindowTitle(QStringLiteral("Tavro2 [20150717] (pick the controller in the list, then read "
                                  "its configuration)"));
    // The controls live in a fixed-size content widget rather than in the window, so the scroll
    // area can scroll them when the window is shrunk.
    content_ = new QWidget;
    content_->setObjectName(QStringLiteral("FormContent"));
    content_->setFixedSize(ClientWidth, ClientHeight);
    BuildMainGroup(content_);
    BuildPages();
    BuildBottomLine(content_);
    scroller_ = new QScrollArea(this);
    scroller_->setFrameShape(QFrame::NoFrame);
    scroller_->setWidget(content_);
    // The window filters the scroller's key presses; see eventFilter.
    scroller_->installEventFilter(this);
    // Only the controls take the focus; the scroller follows it to them.
    scroller_->setFocusPolicy(Qt::NoFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroller_);
    // The window starts at the design size, and FitToScreen loosens this on show only when the
    // screen's free area is too small.
    setFixedSize(ClientWidth, ClientHeight);
    const ControlNameIndex controlNames(*this);
    FindControls();
    AttachCharts();
    tmrGetRawData_.setInterval(100);
    tmrForVisual_.setInterval(10);
    tmrPerSecond_.setInterval(1000);
    ConnectHandlers();
    // The controller is created before FormCreate, whose device listing goes through it and lists
    // nothing when there is none.
    RunGuarded([this] { CreateHidController(); });
    RunGuarded([this] { FormCreate(); });
}

// Fits the grids now if their page is showing. Otherwise it marks the fit as pending, so the
// page's next Show event, caught in eventFilter, does it.
void TMForm::FitButtonGridsWhenShown() {
    QWidget* page = knpGrid_->parentWidget();
    buttonGridsFitPending_ = !page->isVisible();
    if (!buttonGridsFitPending_) {
        FitButtonGrids(page);
    }
}

bool TMForm::eventFilter(QObject* watched, QEvent* event) {
    // The scroller would take the arrow and page keys that the controls leave to the window.
    if (watched == scroller_ && event->type() == QEvent::KeyPress) {
        // Returning true keeps the key from the scroller, and the ignore lets Qt pass it on to the
        // scroller's parent chain, up to the window.
        event->ignore();
        return true;
    }
    // The flag is cleared before fitting, so only the first Show after a pending mark fits the
    // grids.
    if (event->type() == QEvent::Show && buttonGridsFitPending_ &&
        watched == knpGrid_->parentWidget()) {
        buttonGridsFitPending_ = false;
        FitButtonGrids(knpGrid_->parentWidget());
    }
    return QWidget::eventFilter(watched, event);
}

void TMForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Fitting waits for the show, when the window has a screen and a frame to measure.
    FitToScreen();
}

// The window manager tells the frame only once the window is placed.
void TMForm::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    // Refits only when the frame size differs from the one the last fit used, so an ordinary move
    // does not refit.
    if (isVisible() && frameGeometry().size() - size() != fittedFrame_) {
        FitToScreen();
    }
}

void TMForm::FitToScreen() {
    const QScreen* shownOn = screen();
    if (shownOn == nullptr) {
        return;
    }
    const QRect available = shownOn->availableGeometry();
    // The frame is the outer size minus the client size; it is stored so moveEvent can tell when
    // it changes.
    fittedFrame_ = frameGeometry().size() - size();
    const QSize content = content_->size();
    const QSize fitted = FittedClientSize(content, fittedFrame_, available);
    // Where the content fits, the window stays fixed at the design size and cannot be resized.
    if (fitted == content) {
        setFixedSize(content);
        return;
    }
    // Each side may shrink to 200 or to the fitted side, whichever is less. For example, fitted
    // 1000×500 gives a minimum of 200×200, and fitted 150×500 gives 150×200.
    setMinimumSize(fitted.boundedTo(QSize(MinimumFittedSide, MinimumFittedSide)));
    // The window may be enlarged again, but only up to the design size.
    setMaximumSize(content);
    resize(fitted);
    // When the outer rectangle at its current place would stick out of the free area, the window
    // moves to the area's top left corner.
    if (!available.contains(QRect(frameGeometry().topLeft(), fitted + fittedFrame_))) {
        move(available.topLeft());
    }
}

// The timers are stopped before both interfaces are dropped, so no timer handler runs against
// interfaces already let go.
TMForm::~TMForm() {
    DetachGridEditors();
    StopEverything();
    DropDevices();
}

void TMForm::BuildPages() {
    pages_ = new TWkPageControl(content_);
    pages_->setObjectName(QStringLiteral("WkPageControl"));
    pages_->setGeometry(0, PagesTop, ClientWidth, PagesHeight);
    struct PageDesign {
        const char* name;
        const char* caption;
        void (*build)(QWidget*);
    };
    // The order of this table fixes each page's tab index, which must match the Page enum (TabOSI
    // 0 to TabJoyStat 5) that the handlers test.
    const PageDesign designs[] = {
        {"TabOSI", "Axes", BuildAxisPage},
        {"TabOSI_SF", "Axes (curves)", BuildCurvePage},
        {"TabKNP", "Buttons", BuildButtonPage},
        {"TabLED", "LED", BuildLedPage},
        {"TabFMW", "Firmware", BuildFirmwarePage},
        {"TabJoyStat", "Statistics", BuildStatisticsPage},
    };
    for (const PageDesign& design : designs) {
        auto* page = new QWidget;
        page->setObjectName(QString::fromLatin1(design.name));
        // Each builder creates its page's controls before the page joins the tab control.
        design.build(page);
        pages_->addTab(page, QString::fromLatin1(design.caption));
    }
}

void TMForm::FindControls() {
    connectStatus_ = FindNamed<QLabel>(*this, "connect_status");
    imgRed_ = FindNamed<QLabel>(*this, "img_red");
    imgGrn_ = FindNamed<QLabel>(*this, "img_grn");
    btnRead_MK_ = FindNamed<QPushButton>(*this, "btnRead_MK");
    btnWrite_MK_ = FindNamed<QPushButton>(*this, "btnWrite_MK");
    btnRestart_ = FindNamed<QPushButton>(*this, "btnRestart");
    deviceList_ = FindNamed<QListWidget>(*this, "lstHID_DeviceList");
    translate_ = FindNamed<QComboBox>(*this, "Translate");
    debugView_ = FindNamed<QCheckBox>(*this, "DebugView");
    debugText_ = FindNamed<QLineEdit>(*this, "DebugText");
    checkInfo_ = FindNamed<QLineEdit>(*this, "chk_report_info");
    knpGrid_ = FindNamed<TWkStringGrid>(*this, "KnpGrid");
    kbMsGrid_ = FindNamed<TWkStringGrid>(*this, "KbMsGrid");
    // The grids' page is watched so that its Show event can run a pending grid fit.
    knpGrid_->parentWidget()->installEventFilter(this);
    // The editor names and the editor slots must be equal in number, or the build fails.
    static_assert(std::size(GridEditorNames) == std::tuple_size_v<decltype(gridEditors_)>);
    for (std::size_t col = 0; col < gridEditors_.size(); ++col) {
        gridEditors_[col] = FindNamed<QComboBox>(*this, GridEditorNames[col]);
    }
}

void TMForm::ConnectHandlers() {
    connect(&tmrGetRawData_, &QTimer::timeout, this, Guarded([this] { TmrGetRawDataTimer(); }));
    connect(&tmrForVisual_, &QTimer::timeout, this, Guarded([this] { TmrForVisualTimer(); }));
    connect(&tmrPerSecond_, &QTimer::timeout, this, Guarded([this] { TmrPerSecondTimer(); }));
    connect(debugView_, &QCheckBox::toggled, this, Guarded([this] { DebugViewClick(); }));
    ConnectGridHandlers();
    ConnectFileHandlers();
    ConnectLanguageHandlers();
    ConnectLoaderHandlers();
}

void TMForm::FormCreate() {
    // The control arrays and config controls are found before their handlers connect. exchange_
    // exists before the timers start, and TmrGetRawDataTimer checks for it anyway.
    arrays_ = AssignObjects(*this);
    controls_ = FindConfigControls(*this, arrays_);
    ConnectConfigHandlers();
    ConnectCurveHandlers();
    exchange_ = std::make_unique<FormExchange>(*this);
    state_.ReportLengths = {254, 246, 223, 169, 5};
    state_.GridEdit = {};
    // Settings are read before they are applied, and before ListLanguages selects the language
    // they name.
    state_.Settings = ReadSettings(programFolder_);
    ApplySettings();
    ListLanguages();
    TranslateChange();
    btnClrConfigClick();
    osi_Change();
    SetupCharts();
    // The first page is shown before the device list is cleared, the interfaces dropped and the
    // devices enumerated afresh.
    pages_->setCurrentIndex(TabOSI);
    ClearDeviceList();
    DropDevices();
    EnumerateDevices();
    CheckConfig();
    // The timers start last, once every control their handlers touch is filled.
    StartTimers();
}

void TMForm::ApplySettings() {
    state_.FilterVid = state_.Settings.filterVid();
    state_.FilterPid = state_.Settings.filterPid();
    debugView_->setChecked(state_.Settings.debugView());
    // The line is set here as well, because setChecked emits toggled only when the state actually
    // changes.
    debugText_->setVisible(debugView_->isChecked());
    ApplyFirmwarePageSettings();
}

// The close writes the firmware page back, so what was chosen last time must be shown again or
// it would be lost on the next close. A line that is empty or names no loader leaves the design
// value.
void TMForm::ApplyFirmwarePageSettings() {
    const SettingsRecord& settings = state_.Settings;
    if (!settings.comPort.isEmpty()) {
        FindNamed<QLineEdit>(*this, "com_port")->setText(settings.comPort);
    }
    if (!settings.firmwareFile.isEmpty()) {
        FindNamed<QLineEdit>(*this, "FileFirm")->setText(settings.firmwareFile);
    }
    auto* loaders = FindNamed<QComboBox>(*this, "select_bootloader");
    bool isNumber = false;
    const int loader = settings.loaderKind.toInt(&isNumber);
    // An index outside the list (say 7 in a list of five) or text that is no number keeps the
    // design choice.
    if (isNumber && loader >= 0 && loader < loaders->count()) {
        loaders->setCurrentIndex(loader);
    }
}

void TMForm::ListLanguages() {
    translate_->clear();
    translate_->addItems(listLanguageNames(programFolder_));
    // The language files are found ignoring case, so the settings file's name is too; a name
    // equal in case wins where two files differ in case only.
    const QString& language = state_.Settings.language;
    // First an exact, case-sensitive match; then MatchFixedString, which ignores case. When
    // neither finds the name, the index is -1 and no language is selected.
    int index = translate_->findText(language, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0) {
        index = translate_->findText(language, Qt::MatchFixedString);
    }
    translate_->setCurrentIndex(index);
}

void TMForm::StartTimers() {
    tmrPerSecond_.start();
    tmrForVisual_.start();
    tmrGetRawData_.start();
}

void TMForm::ShowNoDevice() {
    ShowNoDevice(btnRead_MK_, btnWrite_MK_, btnRestart_);
}

void TMForm::ShowNoDevice(QPushButton* first, QPushButton* second, QPushButton* third) {
    connectStatus_->setText(state_.LngStrings.line(8));
    first->setEnabled(false);
    second->setEnabled(false);
    third->setEnabled(false);
    imgRed_->show();
    imgGrn_->hide();
}

int TMForm::ActivePage() const {
    return pages_->currentIndex();
}

void TMForm::TmrGetRawDataTimer() {
    const TimerPause pause(tmrGetRawData_, closed_);
    // exchange_ is null until FormCreate has made it, so a tick before then does nothing.
    if (exchange_) {
        exchange_->TmrGetRawDataTimer();
    }
}

void TMForm::DebugViewClick() {
    if (debugView_->isChecked()) {
        debugText_->show();
    } else {
        debugText_->hide();
        // Hiding also clears the line, so it holds no old text when it is turned on again.
        debugText_->clear();
    }
}

void TMForm::StopEverything() {
    // closed_ is set before the timers stop and is never cleared, so ReleaseForClose can tell
    // whether it has already run.
    closed_ = true;
    tmrGetRawData_.stop();
    tmrPerSecond_.stop();
    tmrForVisual_.stop();
}

void TMForm::ReleaseForClose() {
    // Read before StopEverything sets closed_, so it is true only on the first of the two close
    // calls.
    const bool running = !closed_;
    StopEverything();
    // Gives the timers' last work time to end; when the close query has paused already, the
    // close itself does not wait again.
    if (running) {
        uiHost().sleep(100);
    }
    ClearDeviceList();
    DropDevices();
}

bool TMForm::FormCloseQuery() {
    ReleaseForClose();
    // Always true: the window never refuses to close.
    return true;
}

void TMForm::FormClose() {
    ReleaseForClose();
    QString error;
    // A settings file that cannot be written shows its error in a message box, and the close still
    // goes on.
    if (!writeSettingsFile(settingsFilePath(programFolder_), CurrentSettings(), &error)) {
        uiHost().messageBox(error, QStringLiteral("Tavro2"), MB_OK | MB_ICONERROR);
    }
}

SettingsRecord TMForm::CurrentSettings() const {
    SettingsRecord settings;
    settings.language = translate_->currentText();
    settings.debug = SettingsRecord::debugLine(debugView_->isChecked());
    settings.comPort = FindNamed<QLineEdit>(*this, "com_port")->text();
    settings.firmwareFile = FindNamed<QLineEdit>(*this, "FileFirm")->text();
    // The loader is stored as its list index, which ApplyFirmwarePageSettings reads back through
    // its range check.
    settings.loaderKind =
        QString::number(FindNamed<QComboBox>(*this, "select_bootloader")->currentIndex());
    settings.vendorId = SettingsRecord::idLine(state_.FilterVid);
    settings.productId = SettingsRecord::idLine(state_.FilterPid);
    return settings;
}

void TMForm::closeEvent(QCloseEvent* event) {
    bool allowed = true;
    // allowed stays true unless the query sets it to false.
    RunGuarded([&] { allowed = FormCloseQuery(); });
    if (allowed) {
        RunGuarded([this] { FormClose(); });
        event->accept();
    } else {
        event->ignore();
    }
}
