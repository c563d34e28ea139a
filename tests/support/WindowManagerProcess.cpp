#include "support/WindowManagerProcess.h"
#include "support/XTesting.h"
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace XTesting {

WindowManagerProcess::WindowManagerProcess(QString name, QStringList arguments)
    : name_(std::move(name)), arguments_(std::move(arguments))
{
    process_.setStandardOutputFile(QProcess::nullDevice());
    process_.setStandardErrorFile(QProcess::nullDevice());
}

WindowManagerProcess::~WindowManagerProcess()
{
    Stop();
}

bool WindowManagerProcess::Start()
{
    // Neither may talk to a session manager; metacity takes the screen over from any other.
    const QStringList arguments = name_ == QLatin1String("metacity")
        ? QStringList {"--sm-disable", "--replace"}
        : QStringList {"--sm-disable"};
    process_.start(name_, arguments + arguments_);
    if (!process_.waitForStarted(10000))
        return false;
    const bool managing = WaitFor(WindowManagerRuns, 20000);
    Wait(300); // it finishes setting up the screen after naming itself
    return managing;
}

void WindowManagerProcess::Stop(bool crash)
{
    if (process_.state() == QProcess::NotRunning)
        return;
    if (crash)
        process_.kill();
    else
        process_.terminate();
    if (!process_.waitForFinished(10000)) {
        process_.kill();
        process_.waitForFinished(10000);
    }
    WaitFor([] { return !WindowManagerRuns(); }, 10000);
}

void WindowManagerProcess::Freeze()
{
    ::kill(static_cast<pid_t>(process_.processId()), SIGSTOP);
}

void WindowManagerProcess::Thaw()
{
    ::kill(static_cast<pid_t>(process_.processId()), SIGCONT);
}

void WindowManagerEnvironment::SetUp()
{
    const QString name = qEnvironmentVariable("ZX_TEST_WM");
    process_ = std::make_unique<WindowManagerProcess>(name);
    if (name.isEmpty() || !process_->Start()) {
        // GoogleTest would only skip the tests, which would pass for tests run.
        std::fprintf(
            stderr, "no window manager took the screen (ZX_TEST_WM=%s)\n", qPrintable(name));
        std::exit(1);
    }
}

void WindowManagerEnvironment::TearDown()
{
    process_.reset();
}

} // namespace XTesting
