/*
 * Checks TBoardImage on a form. It covers the constructor's defaults, centring on the parent at
 * paint time from a design position fixed at the first paint, and the picture rectangle chosen by
 * stretch, then centre, then natural size. It also covers opacity only when the drawn picture
 * covers the whole panel, an aspect ratio that outlives an emptied picture, and auto-sizing to the
 * picture. The last test checks which setters cause a repaint. BoardFixture gives each test a 600
 * x 409 panel at (118, 122) with AutoSize off, so the bounds stay as set whatever picture is
 * loaded.
 */
#include "setupctrls/BoardImage.h"
#include "support/VclTesting.h"
#include "vcl/Form.h"
#include <QCoreApplication>
#include <gtest/gtest.h>
#include <memory>

using VclTesting::PixelAt;
using VclTesting::Render;

namespace {
// A picture of one colour in the given size.
std::unique_ptr<TPicture> SolidPicture(int width, int height, TColor color)
{
    // The filled bitmap is moved into the picture, which then owns it.
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetSize(width, height);
    bitmap->Canvas().Brush().SetColor(color);
    bitmap->Canvas().FillRect(Rect(0, 0, width, height));
    auto picture = std::make_unique<TPicture>();
    picture->SetGraphic(std::move(bitmap));
    return picture;
}

// Counts its paints, to see whether a setter asked for one.
class CountingBoardImage : public TBoardImage
{
public:
    using TBoardImage::TBoardImage;
    void Paint() override
    {
        ++paints;
        TBoardImage::Paint();
    }
    int paints = 0;
};

struct BoardFixture : ::testing::Test
{
    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
    // The board is given the form as owner and has no unique_ptr of its own.
    TBoardImage* board = new TBoardImage(form.get());
    BoardFixture()
    {
        board->SetParent(form.get());
        board->SetBounds(118, 122, 600, 409);
        // AutoSize starts on, as the constructor test shows, and would otherwise resize the panel
        // to each picture.
        board->SetAutoSize(false);
    }
};
} // namespace

using BoardImage = BoardFixture;

TEST_F(BoardImage, StartsAsItsConstructorSays)
{
    TBoardImage fresh(nullptr);
    EXPECT_EQ(fresh.Width(), 105);
    EXPECT_EQ(fresh.Height(), 105);
    EXPECT_TRUE(fresh.AutoSize());
    EXPECT_TRUE(fresh.Scale());
    EXPECT_TRUE(fresh.CenterOnForm());
    EXPECT_FALSE(fresh.Stretch());
    EXPECT_DOUBLE_EQ(fresh.AspectRatio(), 1.0);
    EXPECT_EQ(fresh.Color(), clBtnFace);
    // A panel with no picture reports palette 0.
    EXPECT_EQ(fresh.GetPalette(), 0u) << "no picture, no palette";
}

struct CentringRow
{
    int parentWidth, parentHeight, left, top;
};
void PrintTo(const CentringRow& row, std::ostream* out)
{
    *out << row.parentWidth << "x" << row.parentHeight;
}

class Centring : public BoardFixture, public ::testing::WithParamInterface<CentringRow>
{
};

TEST_P(Centring, UsesTheParentsOuterSizeAndTruncatesTowardZero)
{
    form->SetBounds(0, 0, GetParam().parentWidth, GetParam().parentHeight);
    Render(board);
    EXPECT_EQ(board->Left(), GetParam().left);
    EXPECT_EQ(board->Top(), GetParam().top);
    EXPECT_EQ(board->DesignLeft(), 118);
    EXPECT_EQ(board->DesignTop(), 122);
}

// Each expected position is half the parent's outer size less the panel's, truncated toward zero.
// For 1032 x 776: (1032 - 600) / 2 = 216 and (776 - 409) / 2 = 183.5, which becomes 183. For 579 x
// 400: -10.5 becomes -10 and -4.5 becomes -4, not -11 and -5.
INSTANTIATE_TEST_SUITE_P(Table, Centring,
    ::testing::Values(CentringRow {1032, 776, 216, 183}, CentringRow {579, 400, -10, -4},
        CentringRow {600, 409, 0, 0}));

TEST_F(BoardImage, DesignPositionIsTheOneOfTheFirstPaintForGood)
{
    form->SetBounds(0, 0, 1032, 776);
    Render(board);
    // Moving the panel after the first paint does not change its design position.
    board->SetBounds(5, 6, 600, 409);
    form->SetBounds(0, 0, 900, 700);
    Render(board);
    EXPECT_EQ(board->DesignLeft(), 118);
    EXPECT_EQ(board->DesignTop(), 122);
    // Still centred: (900 - 600) / 2 = 150.
    EXPECT_EQ(board->Left(), 150);
    board->SetCenterOnForm(false);
    board->SetBounds(7, 8, 600, 409);
    Render(board);
    EXPECT_EQ(board->Left(), 7) << "without CenterOnForm the panel stays put";
}

struct PictureRectRow
{
    bool stretch, center;
    int pictureWidth, pictureHeight;
    TRect expected;
};
void PrintTo(const PictureRectRow& row, std::ostream* out)
{
    *out << (row.stretch ? "stretch " : "") << (row.center ? "center " : "") << row.pictureWidth
         << "x" << row.pictureHeight;
}

class PictureRect : public BoardFixture, public ::testing::WithParamInterface<PictureRectRow>
{
};

TEST_P(PictureRect, FollowsStretchThenCenterThenNaturalSize)
{
    const PictureRectRow& row = GetParam();
    board->SetPicture(*SolidPicture(row.pictureWidth, row.pictureHeight, clRed));
    board->SetStretch(row.stretch);
    board->SetCenter(row.center);
    EXPECT_EQ(board->PictureRect(), row.expected);
}

// Stretch fills the panel whatever else is set. Centre places a 700 x 500 picture at ((600 - 700)
// / 2, (409 - 500) / 2) = (-50, -45), with -45.5 truncated, and its right and bottom edges at -50
// + 700 = 650 and -45 + 500 = 455. Otherwise the picture sits at its natural size from the origin.
INSTANTIATE_TEST_SUITE_P(Table, PictureRect,
    ::testing::Values(PictureRectRow {true, true, 300, 200, Rect(0, 0, 600, 409)},
        PictureRectRow {true, false, 700, 500, Rect(0, 0, 600, 409)},
        PictureRectRow {false, true, 700, 500, Rect(-50, -45, 650, 455)},
        PictureRectRow {false, false, 300, 200, Rect(0, 0, 300, 200)}));

TEST_F(BoardImage, UncoveredAreaShowsTheButtonFaceAndThePanelIsNotOpaque)
{
    board->SetCenterOnForm(false);
    struct Row
    {
        int width, height;
        bool covers;
    };
    // The panel is 600 x 409.
    for (const Row row :
        {Row {300, 200, false}, Row {700, 200, false}, Row {300, 500, false}, Row {700, 500, true},
            Row {600, 409, true}, Row {599, 409, false}, Row {600, 408, false}}) {
        SCOPED_TRACE(testing::Message() << row.width << " x " << row.height);
        board->SetPicture(*SolidPicture(row.width, row.height, clRed));
        // Opacity needs the picture to reach both edges, so one pixel short in either direction,
        // as in 599 or 408, is not opaque.
        EXPECT_EQ(board->Opaque(), row.covers);
    }
    board->SetPicture(*SolidPicture(700, 500, clRed));
    board->SetTransparent(true); // the panel's face shows through, so it draws beneath
    // The transparency is passed on to the picture's graphic.
    EXPECT_TRUE(board->Picture().Graphic()->Transparent());
    EXPECT_FALSE(board->Opaque());
    board->SetTransparent(false);
    board->SetPicture(*SolidPicture(300, 200, clRed));
    const QImage pixels = Render(board);
    EXPECT_EQ(PixelAt(pixels, 299, 199), clRed);
    // Column 300 lies just past the 300-wide picture, so it shows the panel's button face.
    EXPECT_EQ(PixelAt(pixels, 300, 100), ColorToRGB(clBtnFace));
    board->SetStretch(true);
    // Stretched, even the 300 x 200 picture fills the panel, which makes it opaque.
    EXPECT_TRUE(board->Opaque());
    EXPECT_EQ(PixelAt(Render(board), 599, 408), clRed);
}

TEST_F(BoardImage, AspectRatioFollowsThePictureAndSurvivesEmptying)
{
    board->SetPicture(*SolidPicture(400, 300, clRed));
    // The ratio is height over width: 300 / 400 = 0.75.
    EXPECT_DOUBLE_EQ(board->AspectRatio(), 0.75);
    board->SetPicture(TPicture());
    // An empty picture keeps the last ratio but covers nothing, so the panel is not opaque.
    EXPECT_DOUBLE_EQ(board->AspectRatio(), 0.75);
    EXPECT_FALSE(board->Opaque());
}

TEST_F(BoardImage, AutoSizeTakesThePicturesSize)
{
    TBoardImage sized(form.get());
    sized.SetParent(form.get());
    sized.SetPicture(*SolidPicture(300, 200, clRed));
    EXPECT_EQ(sized.Width(), 300);
    EXPECT_EQ(sized.Height(), 200);
    form->Show(); // once the window exists, a size set is the picture's
    sized.SetBounds(5, 6, 10, 20);
    // The position requested is kept, but the size is the picture's.
    EXPECT_EQ(sized.BoundsRect(), Bounds(5, 6, 300, 200));
    int width = 1, height = 1;
    sized.SetAlign(alLeft);
    EXPECT_TRUE(sized.CanAutoSize(width, height));
    EXPECT_EQ(width, 300);
    // CanAutoSize is given 1 x 1 and, when left-aligned, only the width becomes the picture's.
    EXPECT_EQ(height, 1) << "a left-aligned panel keeps its height";
    sized.SetAlign(alNone);
    sized.SetPicture(*SolidPicture(30, 1, clRed));
    EXPECT_EQ(sized.BoundsRect(), Bounds(5, 6, 30, 1)) << "however thin the picture";
    sized.SetAutoSize(false);
    sized.SetBounds(5, 6, 10, 20);
    EXPECT_EQ(sized.BoundsRect(), Bounds(5, 6, 10, 20));
    sized.SetAutoSize(true);
    // Switched back on, AutoSize takes the 30 x 1 picture's size without another SetPicture.
    EXPECT_EQ(sized.BoundsRect(), Bounds(5, 6, 30, 1)) << "switched on, it takes it at once";
}

TEST(BoardImageRepaint, EqualValuesAskForNoPaintAndNewOnesDo)
{
    TForm form(nullptr);
    auto* board = new CountingBoardImage(&form);
    board->SetParent(&form);
    board->SetAutoSize(false);
    board->SetBounds(0, 0, 100, 100);
    form.Show();
    QCoreApplication::processEvents(); // the first paint centres the panel,
    QCoreApplication::processEvents(); // which paints it again at its new place
    // The baseline is taken after the two settling paints, so only paints the setters cause are
    // counted.
    const int before = board->paints;
    // The setters below are expected to leave the paint count unchanged; the stretch switch after
    // them must raise it.
    board->SetStretch(false);
    board->SetCenter(false);
    board->SetTransparent(false);
    board->SetScale(true);
    board->SetCenterOnForm(false);
    board->SetMenu(nullptr);
    QCoreApplication::processEvents();
    EXPECT_EQ(board->paints, before);
    board->SetStretch(true);
    QCoreApplication::processEvents();
    EXPECT_GT(board->paints, before);
}
