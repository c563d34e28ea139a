/*
 * Works around the host platform in two ways. Missing Windows font families are mapped to the
 * first installed face from a short preference list. At exit, the wait polls Linux's per-thread
 * names under /proc every millisecond until none is Qt's pooled worker or a second has passed.
 */
#include "vcl/Platform.h"
#include <QFontDatabase>
#include <QGuiApplication>
#include <QStringList>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace Platform {

namespace {
    // Linux lists a process's live threads, by their names, under /proc/self/task.
    bool PooledThreadAlive()
    {
        std::error_code error;
        // The error_code overload turns a missing or unreadable /proc into an empty loop, so the
        // function returns false and the wait ends at once.
        for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
            std::ifstream comm(task.path() / "comm");
            std::string name;
            // Linux keeps at most 15 characters of a thread name, and this one fills them exactly.
            if (std::getline(comm, name) && name == "Thread (pooled)")
                return true;
        }
        return false;
    }
} // namespace

void SubstituteMissingFonts()
{
    struct Substitute
    {
        const char* family;
        QStringList nearest;
    };
    const Substitute substitutes[] = {
        {"MS Sans Serif", {"Liberation Sans", "Arial", "DejaVu Sans"}},
        {"Tahoma", {"DejaVu Sans Condensed", "DejaVu Sans", "Liberation Sans"}},
        {"Verdana", {"DejaVu Sans", "Liberation Sans"}},
    };
    const QStringList installed = QFontDatabase::families();
    for (const Substitute& substitute : substitutes) {
        // A family already installed is left alone; otherwise the first installed candidate wins,
        // so with Arial but no Liberation Sans, "MS Sans Serif" maps to Arial.
        if (installed.contains(QLatin1String(substitute.family), Qt::CaseInsensitive))
            continue;
        for (const QString& candidate : substitute.nearest) {
            if (installed.contains(candidate, Qt::CaseInsensitive)) {
                QFont::insertSubstitution(QLatin1String(substitute.family), candidate);
                break;
            }
        }
    }
}

void AwaitPooledThreadsEnd()
{
    using namespace std::chrono_literals;
    const auto deadline = std::chrono::steady_clock::now() + 1s;
    // The deadline is checked after each poll, so the wait lasts about a second at most.
    while (PooledThreadAlive() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(1ms);
}

} // namespace Platform
