#include "setupctrls/BoardHighlight.h"
#include "setupctrls/BoardImage.h"
#include "setupctrls/PopupForm.h"
#include "setupctrls/RadioPanel.h"
#include "setupctrls/RingShading.h"
#include "vcl/Application.h"
#include "vcl/Button.h"
#include "vcl/Memo.h"
#include "vcl/Menu.h"
#include "vcl/Screen.h"
#include "vcl/UtilityWindow.h"
#include <QRegularExpression>
#include <algorithm>

namespace {
// How often the pointer is looked at while it heads for the popup.
constexpr int ApproachPollMs = 25;
constexpr unsigned ApproachTimer = 1;

// The popup's layout: the text box's height without a radio panel, and the rows below the panel
// (the text box's top gap, the buttons and the status bar) that the text box does not take.
constexpr int DefaultMemoHeight = 58;
constexpr int RowsBelowPanel = 51;
// A popup without a radio panel (outer size), and the least outer size of any popup.
constexpr int PanelessWidth = 194;
constexpr int PanelessHeight = 141;
constexpr int MinimumWidth = 194;
constexpr int MinimumHeight = 122;
// How far below its parent's bottom edge a popup without a radio panel stands.
constexpr int PanelessGap = 38;

struct KindRow
{
    TColor ringColor;
    float normal, glow, lit;
    const char* caption;
    const char* namePrefix;
    // A new kind menu goes in front of the first top-level item with one of these captions.
    std::vector<const char*> insertBefore;
};

const KindRow& Kind(THighlightType type)
{
    static const KindRow rows[] = {
        {clBlue, 0.25f, 1.0f, 0.5f, "&Options", "Options", {"&Help"}},
        {clYellow, 0.5f, 1.0f, 0.75f, "&Settings", "Settings",
            {"&Calibration", "&Options", "&Help"}},
        {clRed, 0.5f, 1.0f, 0.75f, "&Calibration", "Calibration", {"&Options", "&Help"}},
    };
    return rows[std::min<int>(type, htCalibration)];
}

bool IsIdentifierStart(QChar c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

bool IsIdentifierPart(QChar c)
{
    return IsIdentifierStart(c) || (c >= '0' && c <= '9');
}

// The title made into an identifier: leading characters dropped up to the first letter or
// '_', then everything but letters, digits and '_' dropped.
String MakeNameStem(const String& title)
{
    const bool identifier = !title.isEmpty() && IsIdentifierStart(title[0])
        && std::all_of(title.begin(), title.end(), IsIdentifierPart);
    if (title.isEmpty() || identifier)
        return title;
    qsizetype start = 0;
    while (start < title.size() && !IsIdentifierStart(title[start]))
        ++start;
    String stem;
    for (qsizetype i = start; i < title.size(); ++i)
        if (i == start || IsIdentifierPart(title[i]))
            stem += title[i];
    return stem;
}

// The smallest-numbered free component name stem + n among owner's components.
String UniqueName(const TComponent* owner, const String& stem)
{
    if (stem.isEmpty())
        return {}; // a bare number is no component name: such an entry stays unnamed
    for (int n = 1;; ++n) {
        String name = stem + QString::number(n);
        if (!owner || !owner->FindComponent(name))
            return name;
    }
}

// The first sentence of a text: up to a full stop, question or exclamation mark that ends a
// word, or the whole first paragraph that has none.
String FirstSentence(const TStrings& lines)
{
    static const QRegularExpression sentenceEnd(QStringLiteral("[.!?](?=\\s|$)"));
    for (int i = 0; i < lines.Count(); ++i) {
        const String paragraph = lines.Get(i).trimmed();
        if (paragraph.isEmpty())
            continue;
        const QRegularExpressionMatch end = sentenceEnd.match(paragraph);
        return end.hasMatch() ? paragraph.left(end.capturedEnd()) : paragraph;
    }
    return {};
}

TMenuItem* ChildCaptioned(const TMenuItem* menu, const String& caption)
{
    for (int i = 0; i < menu->Count(); ++i)
        if (menu->Items(i)->Caption() == caption)
            return menu->Items(i);
    return nullptr;
}
} // namespace

TBoardHighlight::TBoardHighlight(TComponent* owner) : TGraphicControl(owner)
{
    SetBounds(Left(), Top(), 65, 65);
    SetHighlightType(htSettings);
}

TBoardHighlight::~TBoardHighlight() = default;

void TBoardHighlight::SetHighlightType(THighlightType value)
{
    if (value == highlightType_)
        return;
    highlightType_ = value;
    const KindRow& kind = Kind(value);
    ringColor_ = kind.ringColor;
    normalStrength_ = kind.normal;
    glowStrength_ = kind.glow;
    litStrength_ = kind.lit;
    Invalidate(); // looks already prepared keep their colours
}

void TBoardHighlight::SetTitle(const String& value)
{
    if (value == title_)
        return;
    title_ = value;
    displayTitle_ = String(value).remove(QLatin1Char('&'));
    nameStem_ = MakeNameStem(value);
}

void TBoardHighlight::SetRadioPanel(TRadioPanel* value)
{
    if (value == radioPanel_)
        return;
    if (value && Parent()) {
        for (int i = 0; i < Parent()->ControlCount(); ++i) {
            auto* other = ClassNamed<TBoardHighlight>(Parent()->Controls(i));
            if (!other || other == this)
                continue;
            const bool linked = other->title_ == title_ && other->highlightType_ == highlightType_;
            if (other->radioPanel_ == value && !linked)
                return; // the panel belongs to another group
        }
    }
    radioPanel_ = value;
}

TBoardImage* TBoardHighlight::Board() const
{
    return ClassNamed<TBoardImage>(Parent());
}

bool TBoardHighlight::IsLinkedTo(const TBoardHighlight* other) const
{
    return other->Board() && other->Parent() == Parent() && other->title_ == title_
        && other->highlightType_ == highlightType_;
}

std::vector<TBoardHighlight*> TBoardHighlight::LinkedMarkers() const
{
    std::vector<TBoardHighlight*> linked;
    TBoardImage* board = Board();
    if (!board)
        return {const_cast<TBoardHighlight*>(this)};
    for (int i = 0; i < board->ControlCount(); ++i) {
        auto* marker = ClassNamed<TBoardHighlight>(board->Controls(i));
        if (marker && IsLinkedTo(marker))
            linked.push_back(marker);
    }
    return linked;
}

void TBoardHighlight::PrepareLooks()
{
    // What lies on the parent's surface under the marker at this moment of the paint pass.
    // At the surface's resolution, so the ring is shaded as finely as the screen shows it.
    const QImage* surface = Canvas().Image();
    const qreal ratio = surface ? surface->devicePixelRatio() : 1.0;
    QImage background;
    if (surface) {
        const QRect area(Canvas().Origin(), QSize(Width(), Height()));
        background = surface->copy(QRect(area.topLeft() * ratio, area.size() * ratio));
    }
    for (TBitmap* look : {&normalLook_, &glowLook_, &litLook_})
        look->SetSize(Width(), Height(), ratio);
    if (background.isNull())
        return; // nothing beneath to shade: the looks stay black
    const TRingLook looks[] = {{&normalLook_.Image(), normalStrength_, false},
        {&glowLook_.Image(), glowStrength_, true}, {&litLook_.Image(), litStrength_, false}};
    ShadeRings(background, ringColor_, looks);
}

void TBoardHighlight::ShadeNormalLook(QImage& area) const
{
    ShadeRing(area, ringColor_, normalStrength_, false);
}

void TBoardHighlight::Paint()
{
    if (!prepared_) {
        PrepareLooks();
        TBoardImage* board = Board();
        boardMenu_ = board ? board->Menu() : nullptr;
        if (board)
            RegisterInMenu();
        prepared_ = true;
    }
    const TBitmap& look = popupActive_ && hovered_ ? glowLook_
        : popupActive_ || hovered_                 ? litLook_
                                                   : normalLook_;
    Canvas().DrawImage(Rect(0, 0, Width(), Height()), look.Image());
}

void TBoardHighlight::AccessibleState(QAccessible::State& state) const
{
    TGraphicControl::AccessibleState(state);
    const bool open = popup_ && popup_->Visible();
    state.hasPopup = true;
    state.expandable = true;
    state.expanded = open;
    state.checkable = true;
    state.checked = open && pinned_;
    state.hotTracked = hovered_;
    state.active = popupActive_;
}

String TBoardHighlight::AccessibleDescription() const
{
    return radioPanel_ ? FirstSentence(radioPanel_->Lines()) : String();
}

void TBoardHighlight::AccessiblePress()
{
    // A person reaches the popup by pointing at the marker first; assistive technology has no
    // pointer, so its press opens and pins the popup as the marker's menu entry does.
    MenuItemClick(this);
}

void TBoardHighlight::Click()
{
    TGraphicControl::Click();
    Pin();
}

void TBoardHighlight::WndProc(TMessage& message)
{
    switch (message.Msg) {
    case CM_MOUSEENTER:
        MouseEnter(message);
        break;
    case CM_MOUSELEAVE:
        MouseLeave(message);
        break;
    default:
        TGraphicControl::WndProc(message);
        break;
    }
}

void TBoardHighlight::MouseEnter(TMessage& message)
{
    if (hovered_)
        return;
    hovered_ = true;
    Repaint();
    AnnounceStateChange(HoverState());
    if (createPopup_)
        ShowPopup();
    if (message.WParam == 1 || !Board())
        return;
    for (TBoardHighlight* marker : LinkedMarkers())
        marker->Perform(CM_MOUSEENTER, 1);
}

void TBoardHighlight::MouseLeave(TMessage& message)
{
    if (!hovered_)
        return;
    if (popup_ && !pinned_) {
        const TPoint pointer = Mouse->CursorPos();
        if (popup_->BoundsRect().Contains(pointer.X, pointer.Y))
            EnterPopup();
        else if (!WatchApproach(pointer))
            popup_->Close();
    }
    if (message.WParam == 1 || !Board())
        return;
    for (TBoardHighlight* marker : LinkedMarkers())
        marker->Perform(CM_MOUSELEAVE, 1);
}

void TBoardHighlight::EnterPopup()
{
    popup_->SetCloseOnLeave(true);
    Pin();
}

bool TBoardHighlight::WatchApproach(TPoint pointer)
{
    if (!approachWatch_)
        approachWatch_ = std::make_unique<TUtilityWindow>([this](TMessage&) { CheckApproach(); });
    if (!approachWatch_->SetTimer(ApproachTimer, ApproachPollMs))
        return false;
    approachClock_.start();
    approach_.Start(pointer, popup_->BoundsRect(), 0);
    return true;
}

void TBoardHighlight::CheckApproach()
{
    // Closed, pinned or pointed at again meanwhile: the way is no longer watched.
    if (!popup_ || !popup_->Visible() || pinned_ || PointerOnGroup()) {
        approachWatch_->KillTimer(ApproachTimer);
        return;
    }
    switch (approach_.Judge(Mouse->CursorPos(), approachClock_.elapsed())) {
    case TPopupApproach::Arrived:
        approachWatch_->KillTimer(ApproachTimer);
        EnterPopup();
        break;
    case TPopupApproach::Strayed:
        approachWatch_->KillTimer(ApproachTimer);
        popup_->Close();
        break;
    case TPopupApproach::OnTheWay:
        break;
    }
}

bool TBoardHighlight::PointerOnGroup() const
{
    const TControl* pointed = Application->MouseControl();
    const std::vector<TBoardHighlight*> group = LinkedMarkers();
    return std::find(group.begin(), group.end(), pointed) != group.end();
}

void TBoardHighlight::Pin()
{
    // Only a popup on the screen is pinned: a hidden one would otherwise carry a check mark in
    // the menu while nothing is open (a click on a marker whose popup was closed under a
    // still pointer).
    if (popup_ && popup_->Visible()) {
        pinned_ = true;
        SetMenuCheck(true);
        AnnounceStateChange(HoverState());
    }
    if (!Board())
        return;
    for (TBoardHighlight* marker : LinkedMarkers()) {
        if (!marker->popup_ || !marker->popup_->Visible())
            continue;
        marker->pinned_ = true;
        marker->SetMenuCheck(true);
        marker->popup_->SetFocus();
    }
}

void TBoardHighlight::SetPopupActive(bool value, bool propagate)
{
    popupActive_ = value;
    BringToFront();
    Repaint();
    QAccessible::State changed;
    changed.active = true;
    AnnounceStateChange(changed);
    TBoardImage* board = Board();
    if (!propagate || !board)
        return;
    // Each call moves a marker to the end of the list; the shrinking limit visits every
    // other child once all the same.
    int limit = board->ControlCount();
    for (int i = 0; i < limit;) {
        auto* marker = ClassNamed<TBoardHighlight>(board->Controls(i));
        if (marker && marker != this && IsLinkedTo(marker)) {
            marker->SetPopupActive(value, false);
            --limit;
        } else {
            ++i;
        }
    }
}

void TBoardHighlight::Unhover()
{
    hovered_ = false;
    Repaint();
    AnnounceStateChange(HoverState());
}

QAccessible::State TBoardHighlight::HoverState()
{
    QAccessible::State changed;
    changed.hotTracked = true;
    changed.expanded = true;
    changed.checked = true;
    return changed;
}

void TBoardHighlight::ShowPopup()
{
    if (popup_) {
        if (!popup_->Visible()) {
            pinned_ = false;
            // Beside the marker wherever the main window has gone, until the user places it.
            if (!popup_->PlacedByUser())
                PlacePopup();
        }
        popup_->Show();
        return;
    }
    // The group's popup may belong to another marker already.
    for (int i = 0; i < Screen->FormCount(); ++i) {
        const TCustomForm* form = Screen->Forms(i);
        if (form->Caption() == displayTitle_ && form->Tag() == highlightType_)
            return;
    }
    BuildPopup();
    popup_->Show();
    if (radioPanel_)
        radioPanel_->SetFocus();
    else
        popup_->DoneButton->SetFocus();
    // The panel's own handlers may have made the window larger as it took the focus.
    PlacePopup();
}

void TBoardHighlight::BuildPopup()
{
    popup_ = new TPopupForm(this);
    popup_->SetAutoScroll(false);
    popup_->SetBorderStyle(bsSizeToolWin);
    popup_->SetFormStyle(fsStayOnTop);
    pinned_ = false;

    int memoHeight = DefaultMemoHeight;
    TPoint panelPlace; // the panel's place on the main window
    if (radioPanel_) {
        memoHeight = radioPanel_->MemoHeight();
        popup_->OnActivate = radioPanel_->OnActivate;
        popup_->OnDeactivate = radioPanel_->OnDeactivate;
        panelPlace = {radioPanel_->Left(), radioPanel_->Top()};
        radioPanel_->SetBounds(0, 0, radioPanel_->Width(), radioPanel_->Height());
        radioPanel_->SetVisible(true);
        popup_->SetClientWidth(radioPanel_->Width());
        popup_->SetClientHeight(radioPanel_->Height() + memoHeight + RowsBelowPanel);
        radioPanel_->SetParent(popup_);
        radioPanel_->SetAnchors(radioPanel_->FinalAnchors());
        radioPanel_->SetInPopup();
    } else {
        popup_->SetBounds(popup_->Left(), popup_->Top(), PanelessWidth, PanelessHeight);
    }
    popup_->SetCaption(displayTitle_);
    popup_->SetBounds(popup_->Left(), popup_->Top(), std::max(MinimumWidth, popup_->Width()),
        std::max(MinimumHeight, popup_->Height()));
    popup_->SetConstraints({popup_->Width(), popup_->Height(), 0, 0});
    popup_->SetTag(highlightType_);
    popup_->SetPosition(poDesigned);

    // Where the panel was designed, as far from the board image's first-paint place; without a
    // panel, below the parent.
    popupOffset_ = {};
    if (TBoardImage* board = Board())
        popupOffset_ = {board->DesignLeft() - panelPlace.X, board->DesignTop() - panelPlace.Y};
    if (!radioPanel_)
        popupOffset_ = {0, -(Parent()->Height() + PanelessGap)};

    popup_->OnClose = [this](TObject* sender, TCloseAction& action) { PopupClose(sender, action); };
    popup_->BuildControls(memoHeight, radioPanel_ ? &radioPanel_->Lines() : nullptr);
    PlacePopup();
}

void TBoardHighlight::PlacePopup()
{
    // The popup keeps its offset from the parent's place: within the main window, which the
    // board image moves in when it centres itself, and on the desk, where the main window may
    // go after the board image's first paint (restored, moved, to another monitor). The place
    // worked out from the design counts from the top left corner of the monitor that showed
    // the main window then.
    const TWinControl* parent = Parent();
    TPoint moved;
    if (const TBoardImage* board = Board(); board && parent->Parent()) {
        const TPoint origin = parent->Parent()->ClientOrigin();
        moved = {origin.X - board->DesignOrigin().X, origin.Y - board->DesignOrigin().Y};
    }
    const TRect place = Bounds(parent->Left() - popupOffset_.X + moved.X,
        parent->Top() - popupOffset_.Y + moved.Y, popup_->Width(), popup_->Height());
    // Whole on the monitor that shows the marker (one larger than its work area sticks out on
    // the left or top).
    const TRect kept = Screen->KeepInWorkArea(place, ClientToScreen({Width() / 2, Height() / 2}));
    popup_->SetBounds(kept.Left, kept.Top, kept.Width(), kept.Height());
}

void TBoardHighlight::PopupClose(TObject*, TCloseAction&)
{
    SetMenuCheck(false);
    popup_->SetCloseOnLeave(false);
    Unhover();
    if (Board())
        for (TBoardHighlight* marker : LinkedMarkers())
            marker->Unhover();
}

String TBoardHighlight::KindCaption() const
{
    return QString::fromLatin1(Kind(highlightType_).caption);
}

void TBoardHighlight::AddEntry(TMenuItem* kindMenu)
{
    TComponent* owner = boardMenu_->Owner();
    auto* entry = new TMenuItem(owner);
    entry->SetName(UniqueName(owner, nameStem_));
    entry->SetCaption(title_);
    entry->OnClick = [this](TObject* sender) { MenuItemClick(sender); };
    kindMenu->Add(entry);
}

void TBoardHighlight::RegisterInMenu()
{
    if (!boardMenu_)
        return;
    TMenuItem* bar = boardMenu_->Items();
    const String kind = KindCaption();
    if (TMenuItem* kindMenu = ChildCaptioned(bar, kind)) {
        if (!ChildCaptioned(kindMenu, title_) && !title_.isEmpty())
            AddEntry(kindMenu);
        return;
    }
    TComponent* owner = boardMenu_->Owner();
    auto* kindMenu = new TMenuItem(owner);
    kindMenu->SetName(UniqueName(owner, QString::fromLatin1(Kind(highlightType_).namePrefix)));
    kindMenu->SetCaption(kind);
    int position = bar->Count();
    for (int i = 0; i < bar->Count() && position == bar->Count(); ++i)
        for (const char* before : Kind(highlightType_).insertBefore)
            if (bar->Items(i)->Caption() == QLatin1String(before))
                position = i;
    bar->Insert(position, kindMenu);
    if (!title_.isEmpty())
        AddEntry(kindMenu);
}

TMenuItem* TBoardHighlight::FindEntry(int* index) const
{
    if (!boardMenu_)
        return nullptr;
    const TMenuItem* bar = boardMenu_->Items();
    const String kind = KindCaption();
    for (int i = 0; i < bar->Count(); ++i) {
        const TMenuItem* kindMenu = bar->Items(i);
        if (kindMenu->Caption() != kind)
            continue;
        for (int j = 0; j < kindMenu->Count(); ++j) {
            if (kindMenu->Items(j)->Caption() == title_) {
                if (index)
                    *index = j;
                return kindMenu->Items(j);
            }
        }
    }
    return nullptr;
}

void TBoardHighlight::SetMenuCheck(bool value)
{
    if (TMenuItem* entry = FindEntry())
        entry->SetChecked(value);
}

void TBoardHighlight::MenuItemClick(TObject* sender)
{
    const TMenuItem* entry = ClassNamed<TMenuItem>(sender);
    const bool checkedEntry = entry && entry->Checked();
    if (checkedEntry) {
        // The group's popup is open and pinned: choosing the entry again closes it.
        if (popup_) {
            popup_->Close();
        } else if (Board()) {
            for (TBoardHighlight* marker : LinkedMarkers())
                if (marker->popup_)
                    marker->MenuItemClick(sender);
        }
        return;
    }
    Perform(CM_MOUSEENTER, 0);
    Pin();
    Perform(CM_MOUSELEAVE, 0);
    FocusPopup();
}

void TBoardHighlight::FocusPopup()
{
    for (TBoardHighlight* marker : LinkedMarkers()) {
        if (marker->popup_ && marker->popup_->Visible()) {
            marker->popup_->SelectFirst();
            return;
        }
    }
}

void TBoardHighlight::StepTour(int step)
{
    int index = 0;
    TMenuItem* entry = FindEntry(&index);
    if (!entry)
        return;
    TMenuItem* kindMenu = entry->Parent();
    const int count = kindMenu->Count();
    TMenuItem* target = kindMenu->Items((index + step + count) % count);
    if (popup_)
        popup_->Close();
    // Sent as the marker, not the menu item, so the target always opens and pins.
    if (target->OnClick)
        target->OnClick(this);
}

void TBoardHighlight::PreviousClick(TObject*)
{
    StepTour(-1);
}

void TBoardHighlight::NextClick(TObject*)
{
    StepTour(+1);
}

void TBoardHighlight::DoneClick(TObject*)
{
    if (popup_)
        popup_->Close();
}
