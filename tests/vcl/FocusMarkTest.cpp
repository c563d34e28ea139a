// Each kind of control that takes the keyboard shows that it has it, however the keyboard came:
// the same control looks different focused and unfocused.
#include "support/VclTesting.h"
#include "vcl/Button.h"
#include "vcl/ComboBox.h"
#include "vcl/Form.h"
#include "vcl/Memo.h"
#include "vcl/RichEdit.h"
#include <gtest/gtest.h>
#include <string>
#include <tuple>

using VclTesting::FocusRoute;

namespace {

// Creates a Control with the form as its owner and parent, at x 8 and the given top, 160 wide,
// keeping the control's own height. Every Make function uses top 40, below the "Elsewhere" button
// at 8.
template<class Control> Control* Place(TForm& form, int top)
{
    auto* control = new Control(&form);
    control->SetParent(&form);
    control->SetBounds(8, top, 160, control->Height());
    return control;
}

TWinControl* MakeButton(TForm& form)
{
    auto* button = Place<TButton>(form, 40);
    button->SetCaption(QStringLiteral("Next"));
    return button;
}

TWinControl* MakeList(TForm& form)
{
    auto* list = Place<TComboBox>(form, 40);
    list->SetStyle(csDropDownList);
    for (const char* item : {"Watchdog-Controlled", "Always De-Energized"})
        list->Items().Add(QString::fromLatin1(item));
    // Selects the first item so the list shows text in both looks.
    list->SetItemIndex(0);
    return list;
}

TWinControl* MakeTextBox(TForm& form)
{
    auto* memo = Place<TMemo>(form, 40);
    memo->SetReadOnly(true);
    memo->SetScrollBars(ssVertical);
    memo->Lines().Add(QStringLiteral("This jumper allows you to configure the relay."));
    return memo;
}

TWinControl* MakeRichText(TForm& form)
{
    auto* rich = Place<TRichEdit>(form, 40);
    rich->SetReadOnly(true);
    rich->SetScrollBars(ssVertical);
    rich->LoadRtf("{\\rtf1 {\\b How to use this program}\\par Point at a marker.}");
    return rich;
}

// Pairs the name used in test names with the function that builds that kind of control on a form.
struct Kind
{
    const char* Name;
    TWinControl* (*Make)(TForm& form);
};

// Lets gtest print a Kind by its name in test output instead of as raw bytes.
void PrintTo(const Kind& kind, std::ostream* out)
{
    *out << kind.Name;
}

class FocusMark : public ::testing::TestWithParam<std::tuple<Kind, FocusRoute>>
{
};

} // namespace

// A button before the control gives the keyboard somewhere else to be, and Tab a place to
// start from.
TEST_P(FocusMark, TheControlLooksDifferentWithTheKeyboard)
{
    const auto& [kind, route] = GetParam();
    TForm form(nullptr);
    form.SetBounds(100, 100, 200, 160);
    auto* elsewhere = Place<TButton>(form, 8);
    elsewhere->SetCaption(QStringLiteral("Elsewhere"));
    TWinControl* control = kind.Make(form);
    form.Show();
    // Focus is put on the other button first, so the baseline image is known to be unfocused.
    elsewhere->SetFocus();
    VclTesting::ProcessEventsAndIdle();
    const QImage unfocused = VclTesting::Look(control);

    VclTesting::GiveFocus(control, route);
    // Stops the test when focus did not arrive, since comparing the looks would then say nothing.
    ASSERT_TRUE(control->Focused() && control->View()->hasFocus());
    const QImage focused = VclTesting::Look(control);
    EXPECT_TRUE(focused != unfocused) << "no focus mark";

    // Taking focus away must restore the unfocused look exactly.
    elsewhere->SetFocus();
    EXPECT_TRUE(VclTesting::Look(control) == unfocused) << "the mark stayed after the focus left";
    // Whatever route gave focus first, Tab must produce the same image.
    VclTesting::GiveFocus(control, FocusRoute::Tab);
    EXPECT_TRUE(VclTesting::Look(control) == focused) << "Tab shows another mark";
}

// Four kinds times three routes gives twelve tests.
INSTANTIATE_TEST_SUITE_P(KindsAndRoutes, FocusMark,
    ::testing::Combine(::testing::Values(Kind {"Button", MakeButton}, Kind {"List", MakeList},
                           Kind {"TextBox", MakeTextBox}, Kind {"RichText", MakeRichText}),
        ::testing::Values(FocusRoute::SetFocus, FocusRoute::Tab, FocusRoute::Click)),
    [](const auto& info) {
        // Each test is named by its kind followed by its route's name.
        return std::string(std::get<0>(info.param).Name)
            + VclTesting::RouteName(std::get<1>(info.param));
    });
