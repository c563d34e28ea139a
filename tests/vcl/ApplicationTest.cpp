// The application object: when its idle work runs and when it waits, and its message boxes.
#include "vcl/Application.h"
#include "support/VclTesting.h"
#include "vcl/Button.h"
#include "vcl/Form.h"
#include "vcl/Screen.h"
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

// A modal window (a message box, the print preview) runs a loop of its own; the idle work
// waits until it is closed, so that nothing the idle work builds or shows slips under it.
TEST(IdleWork, WaitsWhileAModalWindowIsUp)
{
    int idles = 0;
    Application->OnIdle = [&](TObject*, bool&) { ++idles; };
    {
        const TModalScope modal;
        Application->Idle();
        EXPECT_EQ(idles, 0);
    }
    Application->Idle();
    EXPECT_EQ(idles, 1);
    Application->OnIdle = nullptr;
}

namespace {
// What a person saw in a real message box, and how they answered it.
struct BoxRow
{
    const char* name;
    unsigned flags;
    QMessageBox::Icon icon;
    QList<QMessageBox::StandardButton> buttons;
    QMessageBox::StandardButton defaultButton;
    std::function<void(QMessageBox*)> answer;
    int expected;
};
} // namespace

// Without a host's handler the application shows a real box: the text, caption, icon and
// buttons the flags ask for, and the answer of the button pressed.
TEST(MessageBoxes, ShowTheTextCaptionIconAndButtonsAndGiveTheAnswer)
{
    const auto press = [](QMessageBox::StandardButton which) {
        return [which](QMessageBox* box) { box->button(which)->click(); };
    };
    const BoxRow rows[] = {
        {"error", MB_OK | MB_ICONERROR, QMessageBox::Critical, {QMessageBox::Ok}, QMessageBox::Ok,
            press(QMessageBox::Ok), IDOK},
        {"question", MB_YESNO | MB_ICONQUESTION, QMessageBox::Question,
            {QMessageBox::Yes, QMessageBox::No}, QMessageBox::Yes, press(QMessageBox::No), IDNO},
        {"warning, second default", MB_RETRYCANCEL | MB_ICONEXCLAMATION | MB_DEFBUTTON2,
            QMessageBox::Warning, {QMessageBox::Retry, QMessageBox::Cancel}, QMessageBox::Cancel,
            press(QMessageBox::Retry), IDRETRY},
        {"information, closed", MB_OKCANCEL | MB_ICONINFORMATION, QMessageBox::Information,
            {QMessageBox::Ok, QMessageBox::Cancel}, QMessageBox::Ok,
            [](QMessageBox* box) { box->close(); }, IDCANCEL},
    };
    const TMessageBoxHandler host = Application->MessageBoxHandler;
    Application->MessageBoxHandler = nullptr;
    for (const BoxRow& row : rows) {
        SCOPED_TRACE(row.name);
        QString text, caption;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QList<QMessageBox::StandardButton> buttons;
        QAbstractButton* defaultButton = nullptr;
        QAbstractButton* expectedDefault = nullptr;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return; // the test fails on the empty text below
            text = box->text();
            caption = box->windowTitle();
            icon = box->icon();
            for (QAbstractButton* button : box->buttons())
                buttons << box->standardButton(button);
            defaultButton = box->defaultButton();
            expectedDefault = box->button(row.defaultButton);
            row.answer(box);
        });
        const int answer = Application->MessageBox(
            QStringLiteral("Some text"), QStringLiteral("A caption"), row.flags);
        EXPECT_EQ(text, QStringLiteral("Some text"));
        EXPECT_EQ(caption, QStringLiteral("A caption"));
        EXPECT_EQ(icon, row.icon);
        std::sort(buttons.begin(), buttons.end());
        QList<QMessageBox::StandardButton> expectedButtons = row.buttons;
        std::sort(expectedButtons.begin(), expectedButtons.end());
        EXPECT_EQ(buttons, expectedButtons);
        EXPECT_EQ(defaultButton, expectedDefault);
        EXPECT_EQ(answer, row.expected);
    }
    Application->MessageBoxHandler = host;
}

// A control that goes clears what pointed at it, and only that: the main form stays the main
// form while its controls go, and a form forgets its focused control when it goes.
TEST(ControlsGoing, ClearOnlyWhatPointedAtThem)
{
    TForm* main = Application->CreateForm<TForm>();
    ASSERT_EQ(Application->MainForm(), main);
    ASSERT_EQ(Screen->Forms(0), main) << "the first form";
    auto* button = new TButton(main);
    button->SetParent(main);
    main->SetFocusedControl(button);
    ASSERT_EQ(main->ActiveControl(), button);
    TComponent::Free(button);
    EXPECT_EQ(Application->MainForm(), main);
    EXPECT_EQ(main->ActiveControl(), nullptr);
    TComponent::Free(main);
    EXPECT_EQ(Application->MainForm(), nullptr);
}
