// The programs themselves, started as a user starts them.

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Limit for one program run; it is passed to waitForFinished in milliseconds.
constexpr int FinishMilliseconds = 30000;

struct ProgramCase {
    const char* name;
    const char* path;
};

// Runs the program with no arguments in the given environment and expects a normal exit with
// status 1, exactly one line "<name>: <message>" on standard error, and nothing on standard
// output.
void ExpectNoDisplayLine(const ProgramCase& program, const QProcessEnvironment& environment,
                         const char* message) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QString::fromLocal8Bit(program.path), {});
    ASSERT_TRUE(process.waitForFinished(FinishMilliseconds));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 1);
    EXPECT_EQ(process.readAllStandardError().toStdString(),
              std::string(program.name) + ": " + message + "\n");
    EXPECT_TRUE(process.readAllStandardOutput().isEmpty());
}

TEST(ProgramStart, WithoutADisplayEachProgramSaysSoAndEndsWithStatusOne) {
    // TAVRO2_PROGRAM and TAVRO2_DEMO_PROGRAM are macros that hold the paths of the built programs.
    const ProgramCase programs[] = {{"tavro2", TAVRO2_PROGRAM},
                                    {"tavro2-demo", TAVRO2_DEMO_PROGRAM}};
    const struct {
        const char* name;
        const char* display; // nullptr: DISPLAY unset
        const char* message;
    } displays[] = {
        {"no display", nullptr, "no display; set DISPLAY or start from a desktop session"},
        {"a display that does not answer", ":99999", "cannot open display :99999"}};
    for (const auto& display : displays)
        for (const ProgramCase& program : programs) {
            SCOPED_TRACE(std::string(program.name) + ", " + display.name);
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            // The three variables are inherited from the test's own environment, and are removed
            // so that a desktop session running the tests cannot hand the programs a working
            // display or platform.
            for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
                environment.remove(QString::fromLatin1(variable));
            }
            if (display.display != nullptr) {
                // Only DISPLAY is set back, to a display name that is expected not to answer.
                environment.insert("DISPLAY", display.display);
            }
            ExpectNoDisplayLine(program, environment, display.message);
        }
}

// A new user reads the README's first commands: start the tool, run the tests, try the tool
// without a controller. Each is a script of the repository that can be run as it stands.
TEST(ProgramStart, TheReadmeStartsWithTheCommandsToStartTestAndTryTheTool) {
    QFile readme(QStringLiteral(TAVRO_SOURCE_DIR "/README.md"));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly | QIODevice::Text));
    QStringList commands;
    // Matches lines indented by exactly four spaces followed by a non-space, the form of a
    // Markdown indented code line; more deeply indented lines do not match because \S must come
    // right after the four spaces.
    const QRegularExpression command(QStringLiteral("^    (\\S.*)$"));
    for (const QString& line : QString::fromUtf8(readme.readAll()).split(QLatin1Char('\n'))) {
        // Only the part before the first second-level heading counts.
        if (line.startsWith(QLatin1String("## "))) {
            break;
        }
        const auto match = command.match(line);
        if (match.hasMatch()) {
            commands << match.captured(1);
        }
    }
    // Joining with " | " checks the three commands and their order in one comparison.
    EXPECT_EQ(commands.join(" | ").toStdString(),
              "scripts/run.sh | scripts/test.sh | scripts/demo.sh");
    for (const QString& script : commands) {
        const QFileInfo file(QStringLiteral(TAVRO_SOURCE_DIR "/") + script);
        // Each command must name a file in the source folder that can be executed as it stands.
        EXPECT_TRUE(file.isFile() && file.isExecutable()) << script.toStdString();
    }
}

} // namespace
