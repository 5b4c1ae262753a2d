/*
 * Decides, before any Qt application object exists, whether a window can be shown. FromProcess
 * gathers the requested platform and the display variables, and CanShowWindow splits the platform
 * into fallback names. For each name it either accepts a plugin that needs no display or asks the
 * probes whether the X or Wayland display it could use answers. System's probes really connect
 * through xcb and a Unix socket, and CanShowWindow takes other functions in their place.
 * EnsureDisplay ties these together for main and prints NoDisplayMessage when nothing answers.
 */
#include "configurator/window/display_check.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace {

// Platform plugins of Qt that draw into memory, a framebuffer or a remote viewer.
const QStringList PlatformsWithoutDisplay = {
    QStringLiteral("offscreen"),   QStringLiteral("minimal"), QStringLiteral("minimalegl"),
    QStringLiteral("eglfs"),       QStringLiteral("linuxfb"), QStringLiteral("vnc"),
    QStringLiteral("vkkhrdisplay")};

// getenv gives null for an unset variable, which becomes an empty string, so unset and empty
// variables are treated alike.
QString Variable(const char* name) {
    return QString::fromLocal8Bit(std::getenv(name));
}

// "-platform name" (or "--platform name") on the command line overrides the variable.
QString PlatformArgument(const QStringList& arguments) {
    // Index 0 is the program name, and the i + 1 bound makes sure the flag has a value after it. A
    // trailing "-platform" with nothing after it is ignored, and the first occurrence wins:
    // {"prog", "-platform", "offscreen"} gives "offscreen".
    for (int i = 1; i + 1 < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("-platform") ||
            arguments[i] == QLatin1String("--platform")) {
            return arguments[i + 1];
        }
    }
    return {};
}

bool XServerAnswers(const QString& display) {
    // xcb_connect returns a connection object even on failure and reports the failure through
    // xcb_connection_has_error, so the connection is disconnected in both cases.
    xcb_connection_t* connection = xcb_connect(display.toLocal8Bit().constData(), nullptr);
    const bool answers = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return answers;
}

bool WaylandSocketAnswers(const QString& socketPath) {
    const QByteArray path = QFile::encodeName(socketPath);
    sockaddr_un address{};
    // The zero-initialized sun_path must keep room for a terminating NUL, so a path of sizeof
    // sun_path bytes or more is refused. An empty path, which comes from a missing runtime folder,
    // is refused as well.
    if (path.isEmpty() || std::size_t(path.size()) >= sizeof address.sun_path) {
        return false;
    }
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
    // SOCK_CLOEXEC keeps the short-lived descriptor from being inherited by any child process.
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0) {
        return false;
    }
    // A successful connect means something listens on the socket. Nothing is sent, and the socket
    // is closed at once.
    const bool answers =
        ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(socket);
    return answers;
}

// A Wayland display name is a socket in the runtime folder unless it is a path of its own.
QString WaylandSocketPath(const DisplayEnvironment& environment) {
    // For a relative name, runtimeDir "/run/user/1000" and waylandDisplay "wayland-0" give
    // "/run/user/1000/wayland-0".
    if (QDir::isAbsolutePath(environment.waylandDisplay)) {
        return environment.waylandDisplay;
    }
    return environment.runtimeDir.isEmpty()
               ? QString()
               : environment.runtimeDir + QLatin1Char('/') + environment.waylandDisplay;
}

} // namespace

// The braces fill the fields in declaration order: platform, display, waylandDisplay, runtimeDir.
DisplayEnvironment DisplayEnvironment::FromProcess(const QStringList& arguments) {
    const QString platform = PlatformArgument(arguments);
    return {platform.isEmpty() ? Variable("QT_QPA_PLATFORM") : platform, Variable("DISPLAY"),
            Variable("WAYLAND_DISPLAY"), Variable("XDG_RUNTIME_DIR")};
}

DisplayProbes DisplayProbes::System() {
    return {XServerAnswers, WaylandSocketAnswers};
}

namespace {

// The platform may be a list of fallbacks ("wayland;xcb"), each with options after a colon.
QStringList PlatformNames(const DisplayEnvironment& environment) {
    QStringList names;
    // "wayland:opt=1; xcb;" gives {"wayland", "xcb"}. The text before the first colon is kept and
    // trimmed, and SkipEmptyParts drops the empty entry after the last ';'.
    for (const QString& entry : environment.platform.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        names << entry.section(QLatin1Char(':'), 0, 0).trimmed();
    }
    return names;
}

// Any name not starting with "wayland" counts as X, including unknown plugins and the empty name.
bool UsesX(const QString& platform) {
    return !platform.startsWith(QLatin1String("wayland"));
}

// Every name except "xcb" may use Wayland, so an unknown plugin probes both displays.
bool UsesWayland(const QString& platform) {
    return platform != QLatin1String("xcb");
}

} // namespace

bool CanShowWindow(const DisplayEnvironment& environment, const DisplayProbes& probes) {
    // The probes run lazily, only for names that need them, and may run again for a later fallback
    // name.
    const auto xAnswers = [&] {
        return !environment.display.isEmpty() && probes.xAnswers(environment.display);
    };
    const auto waylandAnswers = [&] {
        return !environment.waylandDisplay.isEmpty() &&
               probes.waylandAnswers(WaylandSocketPath(environment));
    };
    const QStringList names = PlatformNames(environment);
    // With no platform requested, either display answering is enough.
    if (names.isEmpty()) {
        return xAnswers() || waylandAnswers();
    }
    for (const QString& name : names) {
        // Names are tried in order, and the first success returns. A plugin that needs no display
        // succeeds without any probe.
        if (PlatformsWithoutDisplay.contains(name)) {
            return true;
        }
        if ((UsesX(name) && xAnswers()) || (UsesWayland(name) && waylandAnswers())) {
            return true;
        }
    }
    return false;
}

QString NoDisplayMessage(const QString& program, const DisplayEnvironment& environment) {
    // The placeholder empty name is accepted by both UsesX and UsesWayland, so both named displays
    // get reported.
    QStringList names = PlatformNames(environment);
    if (names.isEmpty()) {
        names << QString();
    }
    const auto any = [&](bool (*uses)(const QString&)) {
        return std::any_of(names.begin(), names.end(), uses);
    };
    QStringList tried;
    // Nothing is probed again here. Platform "xcb" with DISPLAY ":0" gives "prog: cannot open
    // display :0".
    if (!environment.display.isEmpty() && any(UsesX)) {
        tried << QStringLiteral("display %1").arg(environment.display);
    }
    if (!environment.waylandDisplay.isEmpty() && any(UsesWayland)) {
        tried << QStringLiteral("Wayland display %1").arg(environment.waylandDisplay);
    }
    // This runs when no display that the requested platforms could use is named at all.
    if (tried.isEmpty()) {
        return QStringLiteral("%1: no display; set DISPLAY or start from a desktop session")
            .arg(program);
    }
    return QStringLiteral("%1: cannot open %2").arg(program, tried.join(QStringLiteral(" or ")));
}

bool EnsureDisplay(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    const DisplayEnvironment environment = DisplayEnvironment::FromProcess(arguments);
    if (CanShowWindow(environment)) {
        return true;
    }
    // The message uses the file name of argv[0], so "/usr/bin/x" becomes "x". The fixed name is
    // used only when argc is 0.
    const QString program =
        arguments.isEmpty() ? QStringLiteral("tavro2") : QFileInfo(arguments.first()).fileName();
    std::fprintf(stderr, "%s\n", NoDisplayMessage(program, environment).toLocal8Bit().constData());
    return false;
}
