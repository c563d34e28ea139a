#include "support/WindowManagerProcess.h"
#include "support/XTesting.h"
#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <unistd.h>
#include <utility>

namespace XTesting {

namespace {
    // The window manager of a whole desktop, as its session runs it: on a session bus of its
    // own, told which desktop it is part of.
    struct Desktop
    {
        const char* manager;
        const char* currentDesktop; // XDG_CURRENT_DESKTOP
        QStringList arguments;
        QStringList environment;
    };

    const Desktop* DesktopOf(const QString& manager)
    {
        static const Desktop desktops[] = {
            // Xfce's own compositor only adds shadows, at a cost, on a server without a GPU.
            {"xfwm4", "XFCE", {"--replace", "--compositor=off", "--sm-client-disable"}, {}},
            // KWin is a Qt program itself, which must not take the tests' platform; its
            // compositor would draw every frame with the CPU.
            {"kwin_x11", "KDE", {"--replace"}, {"QT_QPA_PLATFORM=xcb", "KWIN_COMPOSE=N"}},
            // GNOME's settings are its defaults, not a user's (no dconf).
            {"mutter", "GNOME", {"--x11", "--replace", "--sm-disable"},
                {"GSETTINGS_BACKEND=memory"}},
        };
        for (const Desktop& desktop : desktops)
            if (manager == QLatin1String(desktop.manager))
                return &desktop;
        return nullptr;
    }

    // How long a desktop's window manager may take to come up on a busy machine.
    constexpr int DesktopStartMs = 30000;
} // namespace

WindowManagerProcess::WindowManagerProcess(QString name, QStringList arguments)
    : name_(std::move(name)), arguments_(std::move(arguments))
{
    process_.setStandardOutputFile(QProcess::nullDevice());
    process_.setStandardErrorFile(QProcess::nullDevice());
    // A process group of its own, so that it is ended with everything it started (a session
    // bus, the services started on it), and by nothing else.
    process_.setChildProcessModifier([] { ::setsid(); });
}

WindowManagerProcess::~WindowManagerProcess()
{
    Stop();
}

bool WindowManagerProcess::Start()
{
    if (const Desktop* desktop = DesktopOf(name_)) {
        home_ = std::make_unique<QTemporaryDir>();
        const QString home = home_->path();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("SESSION_MANAGER"));
        environment.insert(QStringLiteral("HOME"), home);
        // On a desk of several monitors, mutter takes their layout from a monitors.xml, or
        // lays them out in a row of its own.
        const QString deskConfig = qEnvironmentVariable("ZX_DESK_MUTTER_CONFIG");
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
            name_ == QLatin1String("mutter") && !deskConfig.isEmpty() ? deskConfig
                                                                      : home + "/config");
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + "/cache");
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home + "/data");
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home); // made 0700
        environment.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), desktop->currentDesktop);
        environment.insert(QStringLiteral("NO_AT_BRIDGE"), QStringLiteral("1")); // no a11y bus
        for (const QString& variable : desktop->environment)
            environment.insert(variable.section('=', 0, 0), variable.section('=', 1));
        process_.setProcessEnvironment(environment);
        process_.start(QStringLiteral("dbus-run-session"),
            QStringList {"--", desktop->manager} + desktop->arguments + arguments_);
    } else {
        // Neither may talk to a session manager; metacity takes the screen over from any other.
        const QStringList arguments = name_ == QLatin1String("metacity")
            ? QStringList {"--sm-disable", "--replace"}
            : QStringList {"--sm-disable"};
        process_.start(name_, arguments + arguments_);
    }
    if (!process_.waitForStarted(10000))
        return false;
    group_ = process_.processId();
    if (!home_) {
        const bool managing = WaitFor(WindowManagerRuns, 20000);
        Wait(300); // it finishes setting up the screen after naming itself
        return managing;
    }
    // A desktop's window manager names itself before it has loaded its frames and settings:
    // it is up once it frames a window.
    return WaitFor(WindowManagerRuns, DesktopStartMs) && FramesANewWindow(DesktopStartMs);
}

void WindowManagerProcess::Signal(int signal) const
{
    if (group_ > 0)
        ::kill(static_cast<pid_t>(-group_), signal);
}

bool WindowManagerProcess::GroupAlive() const
{
    // Its helpers outlive the session bus for a moment, and are then no children of ours: they
    // are found by their process group. One that has ended but is not yet reaped counts as gone.
    const QDir processes(QStringLiteral("/proc"));
    for (const QString& entry : processes.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(processes.filePath(entry + "/stat"));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // "pid (name) state ppid pgrp ...", where the name may hold anything, even ')'.
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 2 && fields[2].toLongLong() == group_ && fields[0] != "Z")
            return true;
    }
    return false;
}

bool WindowManagerProcess::AwaitGroupGone(int timeoutMs) const
{
    using namespace std::chrono_literals;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (GroupAlive()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

void WindowManagerProcess::Stop(bool crash)
{
    if (group_ <= 0)
        return;
    Signal(crash ? SIGKILL : SIGTERM);
    const auto ended = [this] {
        return (process_.state() == QProcess::NotRunning || process_.waitForFinished(10000))
            && AwaitGroupGone(10000);
    };
    if (!ended()) {
        Signal(SIGKILL);
        if (!ended())
            std::fprintf(stderr, "%s left processes behind (group %lld)\n", qPrintable(name_),
                static_cast<long long>(group_));
    }
    group_ = 0;
    home_.reset();
    WaitFor([] { return !WindowManagerRuns(); }, 10000);
}

void WindowManagerProcess::Freeze()
{
    Signal(SIGSTOP);
}

void WindowManagerProcess::Thaw()
{
    Signal(SIGCONT);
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
