#pragma once
// The program's main window, made as main() makes it, shown under the test's window manager
// with its photograph painted and its help window closed again.

#include "app/MainForm.h"
#include "setupctrls/BoardImage.h"
#include "setupctrls/HelpForm.h"
#include "setupctrls/SetupSupporter.h"
#include "support/ProgramWindow.h"
#include "support/XTesting.h"

namespace DesktopTesting {

class MainWindowOnDesktop : public AppTesting::ProgramWindow
{
protected:
    void SetUp() override
    {
        ProgramWindow::SetUp();
        XTesting::MoveMouse(1279, 1023);
        ShowAndRunFirstIdle();
        VclTesting::Render(form->BoardImage1); // the photograph's first paint
        ASSERT_TRUE(XTesting::WaitFor(
            [this] { return form->SetSup->HelpForm() && form->SetSup->HelpForm()->Visible(); }));
        form->SetSup->HelpForm()->Close();
    }
};

} // namespace DesktopTesting
