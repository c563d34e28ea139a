// The placement unit on its own, with plain Qt windows, under each window manager: the outer
// rectangle the program asks for is the frame the window manager draws; a move by the user is
// heard and counts as the user's, while the program's own moves do not; a window with an owner
// belongs to it and keeps off the task bar and the pager.
#include "support/XTesting.h"
#include "vcl/desktop/WindowFrames.h"
#include "vcl/desktop/WindowPlacement.h"
#include <QEvent>
#include <QWidget>
#include <gtest/gtest.h>

using namespace XTesting;

namespace {
class Listener : public TPlacementListener
{
public:
    void ClientAreaAsked() override { ++asked; }
    void OuterChanged(const QRect& outer) override { reported = outer; }

    int asked = 0;
    QRect reported;
};

WindowGeometry GeometryOf(const QRect& rect)
{
    return {rect.x(), rect.y(), rect.width(), rect.height()};
}

// Tells the placement of each move and resize Qt hears, as a form's window does.
class GeometryForwarder : public QObject
{
public:
    explicit GeometryForwarder(TWindowPlacement& placement) : placement_(placement) { }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
            placement_.GeometryChanged();
        return false;
    }

private:
    TWindowPlacement& placement_;
};

class Placement : public ::testing::Test
{
protected:
    void SetUp() override { window.installEventFilter(&forwarder); }

    // Shows the window with its frame at outer and waits until the window manager has framed it.
    WindowGeometry ShowAt(const QRect& outer, QWidget* owner = nullptr)
    {
        placement.MoveTo(outer);
        placement.Show(outer, Qt::WindowNoState, owner);
        EXPECT_TRUE(WaitFor([this] { return Viewable(Id()); }));
        return SettledFrameOf(Id());
    }
    QString Id() const { return QString::number(window.winId()); }

    TWindowFrames frames;
    Listener listener;
    QWidget window;
    TWindowPlacement placement {&window, frames, listener};
    GeometryForwarder forwarder {placement};
};
} // namespace

TEST_F(Placement, TheOuterRectangleAskedForIsTheFrameDrawn)
{
    const QRect outer(200, 150, 400, 300);
    EXPECT_EQ(ShowAt(outer), GeometryOf(outer));
    EXPECT_EQ(GeometryOf(window.geometry().marginsAdded(placement.Frame())), GeometryOf(outer));
    EXPECT_GT(listener.asked, 0) << "the contents are laid out for the client area asked";
    EXPECT_FALSE(placement.PlacedByUser());
    // Moved and resized again by the program, shown: still the program's place.
    const QRect again(260, 180, 420, 320);
    placement.MoveTo(again);
    EXPECT_TRUE(WaitFor([&] { return FrameOf(Id()) == GeometryOf(again); }));
    EXPECT_FALSE(placement.PlacedByUser());
}

TEST_F(Placement, AMoveByTheUserIsHeardAndCountsAsTheUsers)
{
    const QRect outer(200, 150, 400, 300);
    ShowAt(outer);
    const QMargins frame = FrameExtentsOf(Id());
    Xdotool({"windowmove", Id(), QString::number(500 + frame.left()),
        QString::number(400 + frame.top())});
    ASSERT_TRUE(WaitFor([this] { return listener.reported.topLeft() == QPoint(500, 400); }))
        << "heard " << listener.reported.x() << ", " << listener.reported.y();
    EXPECT_EQ(listener.reported.size(), outer.size());
    EXPECT_EQ(GeometryOf(listener.reported), FrameOf(Id()));
    EXPECT_TRUE(placement.PlacedByUser());
    // Hidden, the window keeps the user's place for its next showing.
    placement.Hide();
    EXPECT_TRUE(placement.PlacedByUser());
}

TEST_F(Placement, AWindowWithAnOwnerBelongsToItAndKeepsOffTheTaskBar)
{
    QWidget owner;
    owner.setGeometry(100, 100, 300, 200);
    owner.show();
    ASSERT_TRUE(WaitFor([&] { return Viewable(QString::number(owner.winId())); }));
    window.setWindowFlags(Qt::Tool); // a kind of window that can belong to another
    ShowAt({150, 150, 200, 150}, &owner);
    EXPECT_EQ(
        PropertyOf(Id(), "WM_TRANSIENT_FOR"), std::vector<uint32_t> {uint32_t(owner.winId())});
    const QStringList states = AtomsOf(Id(), "_NET_WM_STATE");
    EXPECT_TRUE(states.contains(QStringLiteral("_NET_WM_STATE_SKIP_TASKBAR")));
    EXPECT_TRUE(states.contains(QStringLiteral("_NET_WM_STATE_SKIP_PAGER")));
    // Hidden and shown again: the window manager dropped the states meanwhile.
    placement.Hide();
    ASSERT_TRUE(WaitFor([this] { return !Viewable(Id()); }));
    placement.Show(window.geometry().marginsAdded(placement.Frame()), Qt::WindowNoState, &owner);
    ASSERT_TRUE(WaitFor([this] { return Viewable(Id()); }));
    EXPECT_TRUE(
        AtomsOf(Id(), "_NET_WM_STATE").contains(QStringLiteral("_NET_WM_STATE_SKIP_TASKBAR")));
    EXPECT_FALSE(AtomsOf(QString::number(owner.winId()), "_NET_WM_STATE")
                     .contains(QStringLiteral("_NET_WM_STATE_SKIP_TASKBAR")));
}
