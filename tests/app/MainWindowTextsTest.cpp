// Every text a person reads in the main window and the windows it opens, read back from the
// windows as they are built: titles, the menus with their shortcut, the popups' lists, labels,
// buttons and explanations, the header and the help and support windows' texts.
#include "setupctrls/BoardHighlight.h"
#include "setupctrls/HelpForm.h"
#include "setupctrls/PopupForm.h"
#include "setupctrls/RadioPanel.h"
#include "setupctrls/TechForm.h"
#include "support/ProgramWindow.h"
#include "vcl/ComboBox.h"
#include "vcl/Label.h"
#include "vcl/Memo.h"
#include "vcl/RichEdit.h"
#include <QAccessible>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextEdit>
#include <gtest/gtest.h>

using AppTesting::ProgramWindow;

namespace {

// The menu bar as it reads: "&File: &Print Setup Sheet... [Ctrl+P] | - | &Exit".
QStringList MenuLines(const QMenuBar* bar)
{
    // Builds one line per top-level menu: the menu's text, a colon, then its entries joined by " |
    // ", with each separator written as "-". Every top-level action must carry a menu, because its
    // menu() is dereferenced here.
    QStringList lines;
    for (const QAction* top : bar->actions()) {
        QStringList entries;
        for (const QAction* entry : top->menu()->actions()) {
            QString text = entry->isSeparator() ? QStringLiteral("-") : entry->text();
            // Only entries that have a shortcut get the bracketed suffix, in its portable text
            // form, so "&Exit" stays bare while "&Print Setup Sheet..." gains "[Ctrl+P]".
            if (!entry->shortcut().isEmpty())
                text += QStringLiteral(" [%1]").arg(entry->shortcut().toString());
            entries << text;
        }
        lines << top->text() + QStringLiteral(": ") + entries.join(QStringLiteral(" | "));
    }
    return lines;
}

// What a popup shows: its title, the names of its topic panel's labels as a screen reader
// hears them, each list's entries, its buttons and its explanation, one line each.
QStringList PopupLines(TPopupForm* popup, TRadioPanel* panel)
{
    // The lines always come in the same order (title, labels, lists, buttons, text), and ThePopups
    // compares them to its expected list as a whole, so that order is part of what is tested.
    QStringList lines {QStringLiteral("title: ") + popup->View()->windowTitle()};
    // Labels are read through the accessibility tree of the panel's client view, so each label
    // counts only by its accessible name. Children whose role is not StaticText, such as the
    // lists, are skipped here.
    QAccessibleInterface* surface = QAccessible::queryAccessibleInterface(panel->ClientView());
    for (int i = 0; i < surface->childCount(); ++i)
        if (QAccessibleInterface* child = surface->child(i);
            child->role() == QAccessible::StaticText)
            lines << QStringLiteral("label: ") + child->text(QAccessible::Name);
    // Each combo box gives one line. A list that is not visible relative to the popup's view is
    // kept and marked "hidden list: " rather than dropped, so the connection topic's list is still
    // checked.
    for (const QComboBox* list : panel->ClientView()->findChildren<QComboBox*>()) {
        QStringList entries;
        for (int i = 0; i < list->count(); ++i)
            entries << list->itemText(i);
        lines << (list->isVisibleTo(popup->View()) ? QStringLiteral("list: ")
                                                   : QStringLiteral("hidden list: "))
                + entries.join(QStringLiteral(" | "));
    }
    QStringList buttons;
    // Buttons are taken in findChildren order and joined into one line, such as "Previous | Next |
    // Done".
    for (const QPushButton* button : popup->View()->findChildren<QPushButton*>())
        buttons << button->text();
    lines << QStringLiteral("buttons: ") + buttons.join(QStringLiteral(" | "));
    lines << QStringLiteral("text: ") + popup->StatusMemo->Editor()->toPlainText();
    return lines;
}

// These must match the memo's plain text character for character, including the escaped quotes and
// the blank lines written as "\n\n".
const QString RelayText = QStringLiteral(
    "This jumper allows you to configure the relay to be controlled by the watchdog circuit, "
    "always de-energized, or always energized. It should be in the Watchdog-Controlled position "
    "for normal use, but can also be used as an \"OK\" signal to an external device.");

const QString ConnectionText = QStringLiteral(
    "These pins are used to connect the card to the system. Connection is described in detail "
    "in the manual, but briefly:\n"
    "\n"
    "- Ensure the GND jumper is removed.\n"
    "- Disconnect the reset button jumper cable from your motherboard and connect it as shown "
    "to the card.\n"
    "- Connect the provided jumper cable as shown to the card, then connect the other end to "
    "your motherboard where the reset button jumper cable had been.\n"
    "- It doesn't matter whether the jumpers are put on \"left-handed\" or \"right-handed\", as "
    "long as they're horizontal.\n"
    "\n"
    "This configuration will work on most modern computers. If it doesn't work on yours, try "
    "one of the other configurations in the manual.");

using MainWindowTexts = ProgramWindow;

} // namespace

TEST_F(MainWindowTexts, TitleAndMenus)
{
    // The window is shown and its first idle handling is run before any text is read, so the menus
    // are checked as the running program has them.
    ShowAndRunFirstIdle();
    EXPECT_EQ(form->View()->windowTitle(), QStringLiteral("Setup"));
    const QMenuBar* bar = form->View()->findChild<QMenuBar*>();
    // An assertion rather than an expectation, so that a missing menu bar stops the test before
    // MenuLines dereferences it.
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(MenuLines(bar),
        (QStringList {"&File: &Print Setup Sheet... [Ctrl+P] | - | &Exit",
            "&Settings: &Connecting The Watchdog | Relay &Enabling",
            "&Help: H&ow to use this program | &Technical Support"}));
}

TEST_F(MainWindowTexts, ThePopups)
{
    ShowAndRunFirstIdle();
    // Each row pairs a marker with its panel and the exact lines that PopupLines must produce for
    // that marker's popup.
    struct Row
    {
        TBoardHighlight* marker;
        TRadioPanel* panel;
        QStringList lines;
    };
    const QString buttons = QStringLiteral("buttons: Previous | Next | Done");
    const Row rows[] = {
        {form->EnableHighlight, form->EnablePanel,
            {"title: Relay Enabling", "label: ON", "label: EN",
                "list: Watchdog-Controlled | Always De-Energized | Always Energized", buttons,
                "text: " + RelayText}},
        {form->ConnectHighlight, form->ConnectPanel,
            {"title: Connecting The Watchdog", "label: GND", "hidden list: Reset | Power OK",
                buttons, "text: " + ConnectionText}},
    };
    for (const Row& row : rows) {
        // The trace is the row's title line, so a failure names the popup it came from.
        SCOPED_TRACE(row.lines.front().toStdString());
        // Entering the marker with the mouse is what opens its popup. The popup must exist before
        // PopupLines reads it, and the mouse leaves again before the next row's marker is entered.
        row.marker->Perform(CM_MOUSEENTER, 0);
        ASSERT_NE(row.marker->Popup(), nullptr);
        EXPECT_EQ(PopupLines(row.marker->Popup(), row.panel), row.lines);
        row.marker->Perform(CM_MOUSELEAVE, 0);
    }
}

// The header, the help window and the support window name this card, its maker and its
// support line.
TEST_F(MainWindowTexts, TheSupportersWindowsNameTheCardAndItsMaker)
{
    ShowAndRunFirstIdle();
    TSetupSupporter* sup = form->SetSup;
    EXPECT_EQ(sup->HeaderLabel()->Caption(), QStringLiteral("ZX-4410 Series Settings Program"));
    // Only the first paragraph (the document's first block) of the help window's rich text is
    // checked: the program's full name with its maker in front.
    EXPECT_EQ(sup->HelpForm()->HelpRich()->Editor()->document()->firstBlock().text(),
        QStringLiteral("VARDO ZX-4410 Series Settings Program"));
    const QString support = sup->TechForm()->TechMemo()->Editor()->toPlainText();
    // The maker's name must appear exactly twice in the support text. The whole text is printed on
    // failure, so the mismatch can be read.
    EXPECT_EQ(support.count(QStringLiteral("VARDO")), 2) << support.toStdString();
    // Only the opening of the sentence is matched, up to the trailing "for ", so the words after
    // it may change without failing the test.
    EXPECT_TRUE(support.contains(QStringLiteral(
        "You can call us weekdays from 8 a.m. to 5 p.m. Central Time at (800) 555-0144 for ")))
        << support.toStdString();
}
