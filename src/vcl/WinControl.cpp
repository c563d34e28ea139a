/*
 * Implements windowed controls on top of a registry that maps each view widget back to its
 * control. Children are kept in two lists, windowless (graphics_) and windowed (windows_), which
 * drive layout, focus, tab order, hit testing and painting. Paint events from the surface view
 * reach PaintSurface, which runs PaintPass either into a kept back buffer or band by band through
 * a small buffer, drawing the control first and its windowless children over it. Mouse events go
 * to the topmost enabled windowless child under the point or to the control itself, and pressed_
 * remembers a left press so that the matching release can make a click.
 */
#include "vcl/WinControl.h"
#include "vcl/Application.h"
#include "vcl/Form.h"
#include "vcl/GraphicControl.h"
#include <QHash>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <algorithm>

namespace {
// A function-local static built on first use; each control adds its view in the constructor and
// removes it in the destructor.
QHash<const QWidget*, TWinControl*>& ViewRegistry()
{
    static QHash<const QWidget*, TWinControl*> registry;
    return registry;
}

// Removes only the first match and does nothing when item is absent.
template<class List, class Item> void Erase(List& list, Item* item)
{
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end())
        list.erase(it);
}

TPoint PointOf(const QMouseEvent* event)
{
    // Qt gives a fractional position; toPoint rounds it to whole pixels.
    const QPoint point = event->position().toPoint();
    return {point.x(), point.y()};
}

TMouseButton ButtonOf(const QMouseEvent* event)
{
    // Every button other than right and middle, Qt::NoButton included, maps to mbLeft.
    switch (event->button()) {
    case Qt::RightButton:
        return mbRight;
    case Qt::MiddleButton:
        return mbMiddle;
    default:
        return mbLeft;
    }
}
} // namespace

TWinControl::TWinControl(TComponent* owner, QWidget* view) : TControl(owner), view_(view)
{
    // The view starts hidden; SetParent shows it according to Visible once it has a parent.
    ViewRegistry().insert(view_, this);
    view_->hide();
}

TWinControl::~TWinControl()
{
    // Unregistered first, so FromView no longer maps this view to a control that is being torn
    // down.
    ViewRegistry().remove(view_);
    // A windowed control takes its child controls with it, whoever owns them.
    while (ControlCount() > 0)
        Free(Controls(ControlCount() - 1));
    delete view_;
}

TWinControl* TWinControl::FromView(const QWidget* widget)
{
    const auto& registry = ViewRegistry();
    // Walks up Qt's parent chain, so a widget nested inside a view resolves to the nearest
    // registered control.
    for (; widget; widget = widget->parentWidget()) {
        auto it = registry.constFind(widget);
        if (it != registry.constEnd())
            return it.value();
    }
    return nullptr;
}

TControl* TWinControl::Controls(int index) const
{
    // Low indices pick windowless children and the rest windowed ones: with 2 windowless and 3
    // windowed children, index 3 is windows_[1].
    const auto graphics = static_cast<int>(graphics_.size());
    return index < graphics ? graphics_.at(index) : windows_.at(index - graphics);
}

void TWinControl::InsertControl(TControl* control)
{
    // Re-inserting a child of this control moves it to the end of its list instead of adding it
    // twice.
    RemoveControl(control);
    control->parent_ = this;
    if (control->IsWindowed()) {
        auto* windowed = static_cast<TWinControl*>(control);
        windows_.push_back(windowed);
        // Stacking the new view above its siblings matches ControlAtPos, which treats later
        // windowed children as above earlier ones.
        windowed->view_->raise();
    } else {
        graphics_.push_back(control);
    }
}

void TWinControl::RemoveControl(TControl* control)
{
    if (control->parent_ != this)
        return;
    // The control may be half destroyed already: compare it only as the TControl it still is.
    Erase(graphics_, control);
    std::erase_if(windows_, [control](const TControl* child) { return child == control; });
    // A removed child loses any pending press, so a later release is never routed to it.
    if (pressed_ == control)
        pressed_ = nullptr;
    control->parent_ = nullptr;
}

TControl* TWinControl::ControlAtPos(TPoint point, bool allowDisabled) const
{
    auto hit = [&](const TControl* control) {
        return control->Visible() && (allowDisabled || control->Enabled())
            && control->BoundsRect().Contains(point.X, point.Y);
    };
    for (auto it = windows_.rbegin(); it != windows_.rend(); ++it)
        if (hit(*it))
            return *it;
    for (auto it = graphics_.rbegin(); it != graphics_.rend(); ++it)
        if (hit(*it))
            return *it;
    return nullptr;
}

void TWinControl::SetAccessibleName(const String& value)
{
    TControl::SetAccessibleName(value);
    view_->setAccessibleName(value);
}

void TWinControl::SetParent(TWinControl* parent)
{
    TControl::SetParent(parent);
    // With no parent the view becomes a parentless widget; otherwise it lives in the parent's
    // ClientView.
    view_->setParent(parent ? parent->ClientView() : nullptr);
    // Geometry and visibility are pushed only once parented, as BoundsChanged and VisibleChanged
    // also skip a parentless view; the parent then relinks its tab chain to include this child.
    if (parent) {
        view_->setGeometry(Left(), Top(), Width(), Height());
        view_->setVisible(Visible());
        parent->ApplyTabOrder();
    }
}

void TWinControl::BoundsChanged()
{
    if (Parent())
        view_->setGeometry(Left(), Top(), Width(), Height());
    // Checked even without a parent, so aligned children follow any change of the client size.
    CheckClientResized();
}

void TWinControl::CheckClientResized()
{
    // Compared with the size ClientResized last recorded, so bounds changes that keep the client
    // size trigger no layout.
    if (ClientWidth() != lastClientWidth_ || ClientHeight() != lastClientHeight_)
        ClientResized();
}

bool TWinControl::Broadcast(TWinControl* parent, unsigned msg, std::intptr_t wParam)
{
    // Children are visited windowless first, then windowed, each asked before its own children; a
    // hidden or disabled control is skipped together with everything inside it.
    for (int i = 0; i < parent->ControlCount(); ++i) {
        TControl* child = parent->Controls(i);
        if (!child->Visible() || !child->Enabled())
            continue;
        if (child->Perform(msg, wParam) != 0)
            return true;
        if (child->IsWindowed() && Broadcast(static_cast<TWinControl*>(child), msg, wParam))
            return true;
    }
    return false;
}

void TWinControl::ClientResized()
{
    lastClientWidth_ = ClientWidth();
    lastClientHeight_ = ClientHeight();
    AlignControls();
}

void TWinControl::AlignControls()
{
    // A call made while a layout of this control is running returns at once instead of starting a
    // nested layout.
    if (aligning_)
        return;
    aligning_ = true;
    // area starts as the client rectangle and shrinks as edges are claimed. Example: client
    // 200x100 with a 20-high top child and a 50-wide left child gives the top child (0,0,200,20),
    // the left child (0,20,50,80) and an alClient child (50,20,150,80), as left, top, width,
    // height.
    TRect area = ClientRect();
    // Each pass covers all children, so every top child claims its strip before any bottom, left
    // or right one, whatever their order among the children.
    for (TAlign align : {alTop, alBottom, alLeft, alRight, alClient}) {
        for (int i = 0; i < ControlCount(); ++i) {
            TControl* child = Controls(i);
            if (child->Align() != align || !child->Visible())
                continue;
            switch (align) {
            case alTop:
                child->SetBoundsByParent(area.Left, area.Top, area.Width(), child->Height());
                // Uses the height the child has after being placed.
                area.Top += child->Height();
                break;
            case alBottom:
                // Bottom children stack upward: the first one placed sits lowest.
                area.Bottom -= child->Height();
                child->SetBoundsByParent(area.Left, area.Bottom, area.Width(), child->Height());
                break;
            case alLeft:
                child->SetBoundsByParent(area.Left, area.Top, child->Width(), area.Height());
                area.Left += child->Width();
                break;
            case alRight:
                area.Right -= child->Width();
                child->SetBoundsByParent(area.Right, area.Top, child->Width(), area.Height());
                break;
            default:
                // Every alClient child gets the same remaining area; the area is not reduced for
                // them.
                child->SetBoundsByParent(area.Left, area.Top, area.Width(), area.Height());
                break;
            }
        }
    }
    // Unaligned children get the client size only after all aligned ones are placed.
    for (int i = 0; i < ControlCount(); ++i)
        if (Controls(i)->Align() == alNone)
            Controls(i)->ParentResized(ClientWidth(), ClientHeight());
    aligning_ = false;
}

void TWinControl::VisibleChanged()
{
    // A parentless view keeps its own visibility until SetParent applies Visible.
    if (Parent())
        view_->setVisible(Visible());
}

void TWinControl::EnabledChanged()
{
    // Enabled state reaches the view even without a parent, unlike geometry and visibility.
    view_->setEnabled(Enabled());
}

void TWinControl::ApplyFont()
{
    view_->setFont(Font().ToQFont());
}

void TWinControl::FontChanged()
{
    ApplyFont();
    // Children are told after the view has its new font; the surface is repainted last.
    for (int i = 0; i < ControlCount(); ++i)
        Controls(i)->ParentFontChanged();
    Invalidate();
}

void TWinControl::ColorChanged()
{
    ApplyColor();
    for (int i = 0; i < ControlCount(); ++i)
        Controls(i)->ParentColorChanged();
}

bool TWinControl::HandleAllocated() const
{
    // WA_WState_Created is Qt's flag that the native window exists.
    return view_->testAttribute(Qt::WA_WState_Created);
}

bool TWinControl::Focused() const
{
    const TCustomForm* form = GetParentForm();
    return form && form->ActiveControl() == this && form->Active();
}

bool TWinControl::CanFocus() const
{
    // This control and every ancestor must be visible and enabled, and there must be a form above
    // it.
    for (const TControl* control = this; control; control = control->Parent())
        if (!control->Visible() || !control->Enabled())
            return false;
    return GetParentForm() != nullptr;
}

void TWinControl::SetFocus()
{
    if (TCustomForm* form = GetParentForm())
        form->FocusControl(this);
}

bool TWinControl::SelectFirst()
{
    // Depth first in tab order: a child that can take focus wins, otherwise its own children are
    // tried before the next sibling; invisible children are not searched.
    for (TWinControl* child : TabOrdered()) {
        if (child->TabStop() && child->CanFocus()) {
            child->SetFocus();
            return true;
        }
        if (child->Visible() && child->SelectFirst())
            return true;
    }
    return false;
}

void TWinControl::SetTabOrder(int value)
{
    // An unchanged value skips relinking the parent's tab chain.
    if (value == tabOrder_)
        return;
    tabOrder_ = value;
    if (Parent())
        Parent()->ApplyTabOrder();
}

void TWinControl::SetTabStop(bool value)
{
    tabStop_ = value;
    // StrongFocus takes focus by Tab and by click; NoFocus takes none.
    view_->setFocusPolicy(value ? Qt::StrongFocus : Qt::NoFocus);
}

std::vector<TWinControl*> TWinControl::TabOrdered() const
{
    std::vector<TWinControl*> order = windows_;
    // Controls without a tab order (-1) come last, in the order they were added.
    std::stable_sort(order.begin(), order.end(), [](TWinControl* a, TWinControl* b) {
        // The unsigned cast makes -1 the largest key: tab orders 2, -1, 0 sort to 0, 2, -1.
        return static_cast<unsigned>(a->tabOrder_) < static_cast<unsigned>(b->tabOrder_);
    });
    return order;
}

void TWinControl::ApplyTabOrder()
{
    const std::vector<TWinControl*> order = TabOrdered();
    // Qt chains the pairs a then b, b then c into the whole sequence; fewer than two children set
    // nothing.
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1]->view_, order[i]->view_);
}

void TWinControl::WndProc(TMessage& message)
{
    switch (message.Msg) {
    case CM_ENTER:
        if (OnEnter)
            OnEnter(this);
        break;
    case CM_EXIT:
        if (OnExit)
            OnExit(this);
        break;
    default:
        // Every other message goes to TControl.
        TControl::WndProc(message);
        break;
    }
}

void TWinControl::PaintWindow(QImage& buffer, const QRect& update, QPoint offset)
{
    QPainter painter(&buffer);
    // update is in client coordinates and the buffer's origin sits at offset: with a band at
    // offset (0,128), client row 130 is buffer row 2.
    painter.fillRect(update.translated(-offset), ToQColor(Color()));
}

namespace {
// Rows painted at a time where a control keeps no copy of its whole surface.
constexpr int BandHeight = 64;

// A buffer for size logical pixels at ratio device pixels per logical pixel.
QImage SurfaceBuffer(QSize size, qreal ratio)
{
    // size * ratio is in device pixels, so 100x50 at ratio 1.5 gives 150x75; with the ratio set,
    // painting keeps logical coordinates.
    QImage buffer(size * ratio, QImage::Format_RGB32);
    buffer.setDevicePixelRatio(ratio);
    return buffer;
}

// The logical rectangle rect of buffer in its device pixels.
QRect DeviceArea(const QImage& buffer, const QRect& rect)
{
    const qreal ratio = buffer.devicePixelRatio();
    // Position and size are scaled separately: at ratio 1.5 the logical rectangle at (3,3) of size
    // 10x10 becomes (5,5) with size 15x15.
    return QRect(QPoint(qRound(rect.x() * ratio), qRound(rect.y() * ratio)), rect.size() * ratio);
}
} // namespace

void TWinControl::PaintSurface(QPainter& target, const QRegion& update)
{
    const QSize size = ClientView()->size();
    const qreal ratio = ClientView()->devicePixelRatioF();
    // Recorded to notice a control that moves itself while painting.
    const QRect placeBefore = view_->geometry();
    if (KeepsBackBuffer()) {
        QRect clip = update.boundingRect();
        // A buffer of the wrong size or ratio is replaced, and then the whole client area is
        // painted, not only update.
        if (backBuffer_.size() != size * ratio || backBuffer_.devicePixelRatio() != ratio) {
            backBuffer_ = SurfaceBuffer(size, ratio);
            clip = QRect(QPoint(), size); // nothing of an old buffer is worth keeping
        }
        // An update reaching outside the client area keeps only its inside part.
        clip &= QRect(QPoint(), size);
        if (!clip.isEmpty()) {
            // The back buffer's origin is client (0,0), so no offset is needed.
            PaintPass(backBuffer_, clip, QPoint());
            // drawImage's source rectangle counts the image's own pixels, so DeviceArea gives clip
            // in device pixels.
            target.drawImage(clip.topLeft(), backBuffer_, DeviceArea(backBuffer_, clip));
        }
        // Asked again after the pass, whose painting may change the answer.
        if (!KeepsBackBuffer()) // the pass served the last child that read the buffer
            backBuffer_ = QImage();
    } else {
        // Banded painting releases any buffer kept from before.
        backBuffer_ = QImage();
        // Only what needs painting: Qt leaves out what windowed children cover, such as the
        // board image over most of a window.
        const QRegion area = update & QRect(QPoint(), size);
        const QRect bounds = area.boundingRect();
        // One band buffer serves every rectangle: as wide as the region's bounds and at most
        // BandHeight rows, so bounds of 300x40 give a 300x40 band and 300x500 a 300x64 one.
        QImage band
            = SurfaceBuffer(QSize(bounds.width(), std::min(BandHeight, bounds.height())), ratio);
        // Each rectangle of the region is painted on its own, so gaps between them stay unpainted.
        for (const QRect& rect : area)
            PaintInBands(target, rect, band);
    }
    // A control that moved itself while painting (the board image centres itself then) was
    // only partly painted at its new place: paint it whole there.
    if (view_->geometry() != placeBefore)
        ClientView()->update();
    // Called after every pass, in either mode.
    SurfacePainted();
}

void TWinControl::PaintInBands(QPainter& target, const QRect& area, QImage& band)
{
    // QRect::bottom is inclusive, hence bottom()+1 for the row count. Example: rows 10..149 give
    // strips at 10, 74 and 138, the last 149+1-138 = 12 rows high.
    for (int top = area.top(); top <= area.bottom(); top += BandHeight) {
        const QRect strip(
            area.left(), top, area.width(), std::min(BandHeight, area.bottom() + 1 - top));
        // The strip's top left becomes the band's (0,0).
        PaintPass(band, strip, strip.topLeft());
        // Only the strip's part of the band is copied; the rest of the band is left unused.
        target.drawImage(strip.topLeft(), band, DeviceArea(band, QRect(QPoint(), strip.size())));
    }
}

bool TWinControl::ChildReadsSurface() const
{
    for (int i = 0; i < ControlCount(); ++i) {
        const TControl* child = Controls(i);
        // Only windowless children are asked, each taken as a TGraphicControl.
        if (!child->IsWindowed()
            && static_cast<const TGraphicControl*>(child)->ReadsParentSurface())
            return true;
    }
    return false;
}

void TWinControl::PaintPass(QImage& buffer, const QRect& clip, QPoint offset)
{
    // BeginPaint and EndPaint bracket the whole pass: the control draws first, then the windowless
    // children in list order, later ones over earlier ones.
    Application->BeginPaint();
    Application->Guard([&] { PaintWindow(buffer, clip, offset); });
    // Iterates a copy, so a child added or removed while painting cannot invalidate the loop.
    for (TControl* child : std::vector<TControl*>(graphics_)) {
        // A child whose client-coordinate bounds miss clip is skipped.
        const QRect area(child->Left(), child->Top(), child->Width(), child->Height());
        if (child->Visible() && clip.intersects(area))
            Application->Guard(
                [&] { static_cast<TGraphicControl*>(child)->PaintIn(buffer, clip, offset); });
    }
    Application->EndPaint();
}

TControl* TWinControl::MouseTargetAt(TPoint point) const
{
    // Only windowless children are hit-tested, last first; with no hit the control itself is the
    // target.
    for (auto it = graphics_.rbegin(); it != graphics_.rend(); ++it) {
        TControl* child = *it;
        if (child->Visible() && child->Enabled() && child->BoundsRect().Contains(point.X, point.Y))
            return child;
    }
    return const_cast<TWinControl*>(this);
}

TPoint TWinControl::LocalPoint(const TControl* target, TPoint point) const
{
    // A child gets coordinates relative to its top left: point (50,30) on a child at (40,20) gives
    // (10,10); the control itself keeps client coordinates.
    return target == this ? point : TPoint {point.X - target->Left(), point.Y - target->Top()};
}

void TWinControl::SurfaceMousePress(QMouseEvent* event)
{
    const TPoint point = PointOf(event);
    TControl* target = MouseTargetAt(point);
    const TMouseButton button = ButtonOf(event);
    // Only a left press is remembered for the click test.
    if (button == mbLeft)
        pressed_ = target;
    const TPoint local = LocalPoint(target, point);
    target->MouseDown(button, local.X, local.Y);
}

void TWinControl::SurfaceMouseRelease(QMouseEvent* event)
{
    const TPoint point = PointOf(event);
    const TMouseButton button = ButtonOf(event);
    // A left release goes to the control that took the press even when the pointer has left it.
    TControl* target = button == mbLeft && pressed_ ? pressed_ : MouseTargetAt(point);
    const TPoint local = LocalPoint(target, point);
    target->MouseUp(button, local.X, local.Y);
    // A click is a press and a release of the left button inside the same control.
    const bool clicked
        = button == mbLeft && pressed_ == target && target->ClientRect().Contains(local.X, local.Y);
    // Cleared only after the click test has read it, and before Click runs, so the click handler
    // sees no pending press.
    if (button == mbLeft)
        pressed_ = nullptr;
    if (clicked)
        target->Click();
}

void TWinControl::SurfaceDoubleClick(QMouseEvent* event)
{
    // The second press of a double-click is no click.
    pressed_ = nullptr;
    // The target is found by position alone, without the press tracking.
    MouseTargetAt(PointOf(event))->DblClick();
}
