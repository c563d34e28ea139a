// Each control of the program's windows that takes the keyboard shows that it has it, as the
// window builds and colours it: the same control looks different focused and unfocused.
#include "MarkerWorld.h"
#include "setupctrls/HelpForm.h"
#include "setupctrls/PCIForm.h"
#include "setupctrls/SetupTexts.h"
#include "setupctrls/TechForm.h"
#include "vcl/ComboBox.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>

using VclTesting::FocusRoute;

namespace {

// One of the program's windows, shown, with the keyboard on the control named Away.
struct ShownWindow
{
    // Builds the relay popup's panel, list and marker; unused for the other window kinds.
    MarkerScene markers;
    // Owns the help, tech or card-list form; stays empty for the popup, which comes from its
    // marker.
    std::unique_ptr<TCustomForm> own;
    TCustomForm* window = nullptr;

    explicit ShownWindow(const std::string& kind)
    {
        // Any kind other than Popup, Help or Tech builds the card-list form, which is how the
        // CardList rows reach it.
        if (kind == "Popup")
            window = RelayPopup();
        else if (kind == "Help")
            own = std::make_unique<THelpForm>(nullptr,
                HelpDocument(
                    {QStringLiteral("VARDO"), QStringLiteral("ZX-4410"), true, false, false}),
                1.0);
        else if (kind == "Tech")
            own = std::make_unique<TTechForm>(nullptr, QStringLiteral("Call us."));
        else
            own = std::make_unique<TPCIForm>(nullptr, QStringLiteral("ZX-4410"));
        // Only owned forms are shown here; the popup is returned by RelayPopup after its marker is
        // entered.
        if (own) {
            window = own.get();
            window->Show();
        }
    }

    // The relay's popup as hovering opens it, its list on its topic panel.
    TCustomForm* RelayPopup()
    {
        TRadioPanel* panel = markers.AddPanel(Bounds(277, 406, 260, 59), 4);
        auto* list = new TComboBox(markers.host.get());
        // Named EnableBox so rows can find it by name; item 0 is chosen below so the list shows a
        // value.
        list->SetName(QStringLiteral("EnableBox"));
        list->SetParent(panel);
        list->SetBounds(16, 19, 130, 21);
        list->SetStyle(csDropDownList);
        for (const char* item : {"Watchdog-Controlled", "Always De-Energized"})
            list->Items().Add(QString::fromLatin1(item));
        list->SetItemIndex(0);
        TBoardHighlight* marker
            = markers.AddMarker("Relay &Enabling", Bounds(106, 249, 51, 21), panel);
        // Start runs before Enter, and Popup is read only after Enter.
        markers.Start();
        MarkerScene::Enter(marker);
        return marker->Popup();
    }

    TWinControl* Named(const char* name) const { return Named(window, QString::fromLatin1(name)); }
    // Depth-first search by name in child order: the first match wins, and children that are not
    // windowed controls are skipped.
    static TWinControl* Named(TWinControl* parent, const String& name)
    {
        for (int i = 0; i < parent->ControlCount(); ++i) {
            auto* child = dynamic_cast<TWinControl*>(parent->Controls(i));
            if (!child)
                continue;
            if (child->Name() == name)
                return child;
            if (TWinControl* inner = Named(child, name))
                return inner;
        }
        return nullptr;
    }
};

// Window kind for ShownWindow, the control under test, a control that holds the keyboard first,
// and how focus is then given.
struct Row
{
    const char* Window;
    const char* Control;
    const char* Away;
    FocusRoute Route;
};

void PrintTo(const Row& row, std::ostream* out)
{
    *out << row.Window << ' ' << row.Control << " by " << VclTesting::RouteName(row.Route);
}

class WindowFocusMark : public ::testing::TestWithParam<Row>
{
};

} // namespace

TEST_P(WindowFocusMark, TheControlLooksDifferentWithTheKeyboard)
{
    const Row& row = GetParam();
    ShownWindow shown(row.Window);
    ASSERT_NE(shown.window, nullptr);
    TWinControl* control = shown.Named(row.Control);
    TWinControl* away = shown.Named(row.Away);
    ASSERT_TRUE(control && away);
    // Focus goes elsewhere first so the control is pictured unfocused; events settle before that
    // is checked.
    away->SetFocus();
    VclTesting::ProcessEventsAndIdle();
    ASSERT_TRUE(away->Focused());
    const QImage unfocused = VclTesting::Look(control);

    VclTesting::GiveFocus(control, row.Route);
    // Both the control and its Qt view must report focus before the second picture is compared.
    ASSERT_TRUE(control->Focused() && control->View()->hasFocus());
    EXPECT_TRUE(VclTesting::Look(control) != unfocused) << "no focus mark";
}

// A click on a button would act (close the window, walk the tour), so buttons come by the
// keyboard's routes alone.
INSTANTIATE_TEST_SUITE_P(ProgramWindows, WindowFocusMark,
    ::testing::Values(Row {"Popup", "EnableBox", "DoneButton", FocusRoute::SetFocus},
        Row {"Popup", "EnableBox", "DoneButton", FocusRoute::Tab},
        Row {"Popup", "EnableBox", "DoneButton", FocusRoute::Click},
        Row {"Popup", "PreviousButton", "EnableBox", FocusRoute::SetFocus},
        Row {"Popup", "NextButton", "EnableBox", FocusRoute::Tab},
        Row {"Popup", "DoneButton", "EnableBox", FocusRoute::Tab},
        Row {"Popup", "StatusMemo", "EnableBox", FocusRoute::SetFocus},
        Row {"Popup", "StatusMemo", "EnableBox", FocusRoute::Tab},
        Row {"Popup", "StatusMemo", "EnableBox", FocusRoute::Click},
        Row {"Help", "HelpRich", "StartButton", FocusRoute::SetFocus},
        Row {"Help", "HelpRich", "StartButton", FocusRoute::Tab},
        Row {"Help", "HelpRich", "StartButton", FocusRoute::Click},
        Row {"Help", "StartButton", "HelpRich", FocusRoute::SetFocus},
        Row {"Help", "StartButton", "HelpRich", FocusRoute::Tab},
        Row {"Tech", "TechMemo", "CloseButton", FocusRoute::Tab},
        Row {"Tech", "TechMemo", "CloseButton", FocusRoute::Click},
        Row {"Tech", "CloseButton", "TechMemo", FocusRoute::SetFocus},
        Row {"CardList", "PCIMemo", "CloseButton", FocusRoute::Tab},
        Row {"CardList", "CloseButton", "PCIMemo", FocusRoute::Tab}),
    [](const auto& info) {
        // Joins window, control and route names without separators, which keeps each row's test
        // name distinct.
        return std::string(info.param.Window) + info.param.Control
            + VclTesting::RouteName(info.param.Route);
    });
