/*
 * Checks how a main menu maps onto Qt actions and shortcuts. A "-" caption must become a separator
 * action with no text, while Caption still returns "-". A ShortCut string must become the action's
 * QKeySequence. Ctrl+P must choose its item from the form and from a second form without a menu,
 * but not while an application-modal widget is active. Items and the short cut are set before
 * SetMenu, and before each key press its target is made the active window.
 */
#include "vcl/Menu.h"
#include "vcl/Form.h"
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

TEST(Menu, ADashIsASeparatorAndAShortCutChoosesItsItemFromEveryWindow)
{
    TForm form(nullptr);
    auto* menu = new TMainMenu(&form);
    // Creates an item with the form as owner, captions it and adds it under the given parent item.
    auto item = [&](const char* caption, TMenuItem* under) {
        auto* it = new TMenuItem(&form);
        it->SetCaption(QString::fromLatin1(caption));
        under->Add(it);
        return it;
    };
    TMenuItem* file = item("&File", menu->Items());
    TMenuItem* print = item("&Print Setup Sheet...", file);
    TMenuItem* line = item("-", file);
    TMenuItem* exit = item("&Exit", file);
    print->SetShortCut(QStringLiteral("Ctrl+P"));
    form.SetMenu(menu);

    EXPECT_TRUE(line->Action()->isSeparator());
    // The separator's action text is empty, so the dash is not shown.
    EXPECT_TRUE(line->Action()->text().isEmpty()) << "a line without a stray dash";
    EXPECT_EQ(line->Caption(), QStringLiteral("-"));
    EXPECT_FALSE(print->Action()->isSeparator());
    EXPECT_FALSE(exit->Action()->isSeparator());
    EXPECT_EQ(print->ShortCut(), QStringLiteral("Ctrl+P"));
    EXPECT_EQ(print->Action()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    EXPECT_TRUE(exit->Action()->shortcut().isEmpty());

    int prints = 0;
    print->OnClick = [&](TObject* sender) { prints += sender == print; };
    form.Show();
    QApplication::setActiveWindow(form.View());
    QTest::keyClick(form.View(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(prints, 1) << "Ctrl+P anywhere in the window";
    QTest::keyClick(form.View(), Qt::Key_P);
    EXPECT_EQ(prints, 1) << "P alone is no short cut";

    // Another window of the program, without a menu of its own, active.
    TForm other(nullptr);
    other.Show();
    QApplication::setActiveWindow(other.View());
    // Only when the second form is really active does the later count test anything.
    ASSERT_EQ(QApplication::activeWindow(), other.View());
    QTest::keyClick(other.View(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(prints, 2) << "Ctrl+P from another window of the program";

    // A modal window (as the print preview is) holds the program's short cuts back.
    QWidget modal;
    // An application-modal widget is active while Ctrl+P is pressed; the count must stay at 2.
    modal.setWindowModality(Qt::ApplicationModal);
    modal.show();
    QApplication::setActiveWindow(&modal);
    QTest::keyClick(&modal, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(prints, 2) << "Ctrl+P from a modal window";
}
