#pragma once
// A window manager on the test's X server, started and ended by the test by its process id.

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace XTesting {

class WindowManagerProcess
{
public:
    // "openbox" or "metacity", or the window manager of a whole desktop, "xfwm4" (Xfce),
    // "kwin_x11" (KDE) or "mutter" (GNOME), with arguments of the test's own.
    explicit WindowManagerProcess(QString name, QStringList arguments = {});
    ~WindowManagerProcess();
    WindowManagerProcess(const WindowManagerProcess&) = delete;
    WindowManagerProcess& operator=(const WindowManagerProcess&) = delete;

    // Starts it and waits until it manages the screen; false when it never did.
    bool Start();
    // Ends it as a person would (SIGTERM), or as a crash does (SIGKILL), with whatever it
    // started, and waits until it has gone from the screen.
    void Stop(bool crash = false);
    // Holds it still (SIGSTOP), as a machine under load may for a while, and lets it go on.
    void Freeze();
    void Thaw();
    const QString& Name() const { return name_; }

private:
    // Sends the signal to the window manager and every process it started.
    void Signal(int signal) const;
    // Whether any of those processes still runs.
    bool GroupAlive() const;
    // Waits until none of them runs; false when some still do.
    bool AwaitGroupGone(int timeoutMs) const;

    QString name_;
    QStringList arguments_;
    QProcess process_;
    qint64 group_ = 0; // the process group it leads, with its session bus and helpers
    // A desktop's window manager reads its settings from here, not from the user's.
    std::unique_ptr<QTemporaryDir> home_;
};

// Runs the window manager that ZX_TEST_WM names around all the tests of a test program, each
// of which ctest runs in a process of its own on a fresh server.
class WindowManagerEnvironment : public ::testing::Environment
{
public:
    void SetUp() override;
    void TearDown() override;

private:
    std::unique_ptr<WindowManagerProcess> process_;
};

} // namespace XTesting
