// The ZX-4410 settings program: one main window, run until it is closed.
#include "app/BoardPhoto.h"
#include "app/MainForm.h"
#include "vcl/Application.h"
#include "vcl/FontConfigLoad.h"
#include "vcl/Picture.h"
#include "vcl/Platform.h"
#include <QApplication>
#include <malloc.h>

int main()
{
    // The threads that read ahead at start would each keep a heap arena of their own for the
    // rest of the run; a program of one window gains nothing from more than one.
    mallopt(M_ARENA_MAX, 1);
    // Qt's glib dispatcher announces "about to block" on every turn of the loop; its own
    // dispatcher only when the queue has run empty, which is when idle work belongs.
    qputenv("QT_NO_GLIB", "1");
    // The program places its own windows, which a Wayland compositor does not allow; run on
    // XWayland unless the user chose a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")
        && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    // Outside a desktop session there is no session bus; the system's D-Bus library would then
    // start one of its own for Qt's accessibility bridge, which outlives the program and writes
    // into the home folder. Without a session there is nobody on that bus to talk to.
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    // The program takes no arguments, and Qt is given none either: its own options (-reverse,
    // -style, -stylesheet, -platform, ...) would otherwise change the program. The environment
    // still chooses the platform.
    int qtArgumentCount = 1;
    char programName[] = "zx4410-setup";
    char* qtArguments[] = {programName, nullptr};
    {
        // The fonts and the photograph are read on threads of their own while Qt connects to
        // the display.
        TFontConfigLoad fontConfig;
        TPicture::ReadDataAhead(BoardPhotoDefinitionBytes());
        QApplication qtApplication(qtArgumentCount, qtArguments);
        fontConfig.Wait();
        QApplication::setApplicationName(QStringLiteral("zx4410-setup"));

        TApplication application;
        application.Title = QStringLiteral("Setup");
        application.CreateForm<TMainForm>();
        application.Run();
    }
    // Qt's drawing threads finish their teardown after the application object; end with none
    // of them half-way through it.
    Platform::AwaitPooledThreadsEnd();
    return 0;
}
