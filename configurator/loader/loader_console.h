#pragma once
// A window of the tool in which a firmware loader runs: its standard output and error appear as
// they come, and its exit status when it ends. The loader's standard input is closed, so a
// loader told to read firmware from "-" ends at once instead of waiting for input forever.
// The console is a window of its own, as a terminal is: closing it, by any means, stops the
// loader and every program its script started; closing the main window leaves it and its loader
// running, and the program ends with the last window.

#include <QPointer>
#include <QProcess>
#include <QWidget>
#include <sys/types.h>
#include <vector>

class QPlainTextEdit;

// Where a window of size goes on screen: centred on centre, then moved as little as needed to lie
// inside screen (a window larger than the screen keeps its top-left corner on it).
QRect CentredInside(const QSize& size, const QPoint& centre, const QRect& screen);

class LoaderConsole : public QWidget {
    Q_OBJECT

public:
    // A top-level window without a parent, so that it outlives the closing of owner's window;
    // it opens over owner. Whoever makes it deletes it.
    explicit LoaderConsole(QWidget* owner = nullptr);
    ~LoaderConsole() override;

    // Shows the window, opening over the centre of its parent and inside the screen, and starts
    // program there; false, with a message box, while a loader still runs. A program that cannot
    // start is reported in the window.
    bool start(const QString& program, const QStringList& arguments, const QString& workingDir);
    bool running() const;
    // Everything the window shows.
    QString text() const;
    // Waits at most ms for the loader to end, showing what it writes meanwhile; true when it
    // has ended (or none runs).
    bool waitForFinished(int ms);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void PlaceOverOwner();
    // Kills the process groups of the loaders run here: each loader and whatever its script
    // started that is still there, also after the loader itself has ended.
    void StopLoaderGroups();
    void appendOutput();
    void appendLine(const QString& line);
    void finished(int exitCode, QProcess::ExitStatus status);
    void failed(QProcess::ProcessError error);

    // The main window, which owns the console and so outlives it; watched all the same.
    QPointer<QWidget> FOwner;
    QPlainTextEdit* FOutput;
    QProcess* FProcess;
    // The process groups of the loaders started since the console was last closed.
    std::vector<pid_t> FGroups;
};
