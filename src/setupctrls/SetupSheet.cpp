#include "setupctrls/SetupSheet.h"
#include "setupctrls/BoardHighlight.h"
#include "setupctrls/BoardImage.h"
#include "setupctrls/RadioPanel.h"
#include "setupctrls/SetupSupporter.h"
#include "setupctrls/SheetBadges.h"
#include "setupctrls/SheetDrawing.h"
#include "setupctrls/SheetLayout.h"
#include "vcl/Menu.h"
#include "vcl/PrintPreviewDialog.h"
#include "vcl/Printer.h"
#include <QDate>
#include <QLocale>
#include <algorithm>
#include <climits>
#include <memory>

namespace {

constexpr int kIndent = 34; // a topic's text, right of its number
// A topic's lines are no longer than on an upright A4 or Letter page: across a landscape page
// they would be hard to follow.
constexpr int kLongestLine = 720;
constexpr int kBadgeSize = 22;
constexpr int kTopicGap = 22;
constexpr int kParagraphGap = 5;
constexpr int kFigurePadding = 6;
// Drawings are enlarged up to twice their size on the screen, a large one no higher than this.
constexpr double kMaxFigureZoom = 2.0;
constexpr int kMaxFigureHeight = 136;
// The photograph is drawn at up to this many device pixels per canvas pixel, about 400 per
// inch at its natural size: paper shows no more, and the file would only grow.
constexpr double kMaxPhotographRatio = 4.0;
constexpr int kCanvasPixelsPerInch = 96;
constexpr TColor kRuleColour = 0x808080;
constexpr TColor kQuietText = 0x505050;

// The room the page number takes at the bottom of each page.
int PageNumberHeight(TCanvas& canvas)
{
    UseSheetFont(canvas, 8, 0, kQuietText);
    return canvas.TextHeight(QStringLiteral("0")) + kParagraphGap;
}

void DrawRule(TCanvas& canvas, int top, int width, int thickness)
{
    canvas.Brush().SetStyle(bsSolid);
    canvas.Brush().SetColor(kRuleColour);
    canvas.FillRect(Bounds(0, top, width, thickness));
}

// Where a marker's menu entry stands: its kind menu's place in the menu bar, then its own
// place in that menu. Markers listed nowhere come last.
std::pair<int, int> MenuRank(const TBoardHighlight& marker)
{
    const TMenuItem* entry = marker.MenuEntry();
    if (!entry)
        return {INT_MAX, INT_MAX};
    const TMenuItem* kindMenu = entry->Parent();
    const TMenuItem* bar = kindMenu->Parent();
    return {bar ? bar->IndexOf(kindMenu) : 0, kindMenu->IndexOf(entry)};
}

// Where the photograph placed at photo, drawn at scale, shows an area of the board.
TRect OnPhotograph(const TRect& area, const TRect& photo, double scale)
{
    return Rect(photo.Left + qRound(area.Left * scale), photo.Top + qRound(area.Top * scale),
        photo.Left + qRound(area.Right * scale), photo.Top + qRound(area.Bottom * scale));
}

// The panel's lines as paragraphs: an empty line adds space before the next one.
std::vector<std::pair<String, int>> Paragraphs(TRadioPanel& panel)
{
    std::vector<std::pair<String, int>> paragraphs;
    int gap = kParagraphGap;
    for (int i = 0; i < panel.Lines().Count(); ++i) {
        const String line = panel.Lines().Get(i);
        if (line.trimmed().isEmpty()) {
            gap += 2 * kParagraphGap;
            continue;
        }
        paragraphs.emplace_back(line, gap);
        gap = kParagraphGap;
    }
    return paragraphs;
}

// A paragraph in a column from left, width wide. A line that starts with "- " is a list item:
// its lines hang beside the dash.
TSheetBlock TextBlock(TCanvas& canvas, const String& text, int left, int width, int gapBefore)
{
    const String dash = QStringLiteral("- ");
    const bool item = text.startsWith(dash);
    const int hang = item ? canvas.TextWidth(dash) : 0;
    const String body = item ? text.mid(dash.size()) : text;
    TSheetBlock block;
    block.GapBefore = gapBefore;
    block.Height = SheetText(canvas, {left + hang, 0}, width - hang, body, false);
    block.Draw = [=](TCanvas& surface, int top) {
        UseSheetFont(surface, 9, 0, clBlack);
        surface.Brush().SetStyle(bsClear);
        if (item)
            surface.TextOut(left, top, dash);
        SheetText(surface, {left + hang, top}, width - hang, body, true);
    };
    return block;
}

} // namespace

TSetupSheet::TSetupSheet(TComponent* owner)
    : TComponent(owner), previewDialog_(new TPrintPreviewDialog(this))
{
    previewDialog_->OnPrint = [this](TPrinter& printer) { Print(printer); };
}

bool TSetupSheet::Execute()
{
    previewDialog_->SetTitle(supporter_ ? supporter_->HeaderText() : String());
    return previewDialog_->Execute();
}

std::vector<TSetupSheet::TTopic> TSetupSheet::Topics() const
{
    std::vector<TBoardHighlight*> markers;
    for (int i = 0; boardImage_ && i < boardImage_->ControlCount(); ++i) {
        auto* marker = ClassNamed<TBoardHighlight>(boardImage_->Controls(i));
        if (marker && marker->Visible())
            markers.push_back(marker);
    }
    std::stable_sort(
        markers.begin(), markers.end(), [](const TBoardHighlight* a, const TBoardHighlight* b) {
            return MenuRank(*a) < MenuRank(*b);
        });
    std::vector<TTopic> topics;
    for (TBoardHighlight* marker : markers) {
        auto linked = std::find_if(topics.begin(), topics.end(),
            [marker](const TTopic& topic) { return marker->IsLinkedTo(topic.Markers.front()); });
        if (linked != topics.end())
            linked->Markers.push_back(marker);
        else
            topics.push_back({static_cast<int>(topics.size()) + 1, {marker}});
    }
    return topics;
}

struct TSetupSheet::TLayout
{
    std::vector<TSheetBlock> Blocks;
    std::vector<TSheetPage> Pages; // pointing into Blocks
};

void TSetupSheet::Print(TPrinter& printer)
{
    const std::vector<TTopic> topics = Topics();
    printer.BeginDoc();
    TCanvas& canvas = printer.Canvas();
    const TLayout layout = BestLayout(printer, topics);
    const int pageCount = static_cast<int>(layout.Pages.size());
    const int pageNumberTop = printer.PageHeight() - PageNumberHeight(canvas) + kParagraphGap;
    for (int page = 0; page < pageCount; ++page) {
        if (page > 0)
            printer.NewPage();
        for (const TPlacedBlock& placed : layout.Pages[page])
            placed.Block->Draw(canvas, placed.Top);
        UseSheetFont(canvas, 8, 0, kQuietText);
        SheetText(canvas, {0, pageNumberTop}, printer.PageWidth(),
            QStringLiteral("Page %1 of %2").arg(page + 1).arg(pageCount), true, tfRight);
    }
    printer.EndDoc();
}

TSetupSheet::TLayout TSetupSheet::BestLayout(TPrinter& printer, const std::vector<TTopic>& topics)
{
    const int pageHeight = printer.PageHeight();
    for (const int twentieths : {8, 7, 6, 5}) { // of the page's height
        TLayout layout = LayOut(printer, topics, pageHeight * twentieths / 20);
        if (layout.Pages.size() == 1)
            return layout;
    }
    return LayOut(printer, topics, pageHeight / 2);
}

TSetupSheet::TLayout TSetupSheet::LayOut(
    TPrinter& printer, const std::vector<TTopic>& topics, int photographHeight)
{
    TCanvas& canvas = printer.Canvas();
    const int width = printer.PageWidth();
    TLayout layout;
    layout.Blocks.push_back(HeaderBlock(canvas, width));
    if (boardImage_)
        layout.Blocks.push_back(PhotographBlock(printer, topics, photographHeight));
    for (const TTopic& topic : topics)
        AddTopicBlocks(layout.Blocks, canvas, topic, width);
    if (supporter_)
        layout.Blocks.push_back(FootBlock(canvas, width));
    layout.Pages = Paginate(layout.Blocks, printer.PageHeight() - PageNumberHeight(canvas));
    return layout;
}

// The title at the left, the date at the right, a rule below.
TSheetBlock TSetupSheet::HeaderBlock(TCanvas& canvas, int width) const
{
    const String title = supporter_ ? supporter_->HeaderText() : String();
    const String date = QLocale().toString(QDate::currentDate(), QLocale::LongFormat);
    UseSheetFont(canvas, 9, 0, kQuietText);
    const int dateWidth = canvas.TextWidth(date);
    const int titleWidth = width - dateWidth - kIndent;
    UseSheetFont(canvas, 18, fsBold, clBlack);
    const int titleHeight = SheetText(canvas, {0, 0}, titleWidth, title, false);
    TSheetBlock block;
    block.Height = titleHeight + 8;
    block.Draw = [=](TCanvas& surface, int top) {
        UseSheetFont(surface, 18, fsBold, clBlack);
        SheetText(surface, {0, top}, titleWidth, title, true);
        UseSheetFont(surface, 9, 0, kQuietText);
        const int dateHeight = surface.TextHeight(date);
        SheetText(surface, {0, top + titleHeight - dateHeight - 4}, width, date, true, tfRight);
        DrawRule(surface, top + titleHeight + 4, width, 2);
    };
    return block;
}

// The board's picture with the rings, at most maxHeight high and as wide as the page leaves
// beside it room for numbers, centred; each ring's number beside it, or outside the picture
// where the card's print leaves it no room.
TSheetBlock TSetupSheet::PhotographBlock(
    TPrinter& printer, const std::vector<TTopic>& topics, int maxHeight) const
{
    const int boardWidth = std::max(1, boardImage_->ClientWidth());
    const int boardHeight = std::max(1, boardImage_->ClientHeight());
    const int maxWidth = printer.PageWidth() - 4 * kBadgeSize;
    const double scale
        = std::min({1.0, double(maxWidth) / boardWidth, double(maxHeight) / boardHeight});
    const TRect photo = Bounds((printer.PageWidth() - qRound(boardWidth * scale)) / 2, 0,
        qRound(boardWidth * scale), qRound(boardHeight * scale));
    const double ratio
        = std::clamp(printer.Resolution() * scale / kCanvasPixelsPerInch, 1.0, kMaxPhotographRatio);
    std::vector<TBoardHighlight*> markers;
    std::vector<TRect> markerAreas;
    std::vector<std::pair<int, TColor>> numbers;
    for (const TTopic& topic : topics)
        for (TBoardHighlight* marker : topic.Markers) {
            markers.push_back(marker);
            markerAreas.push_back(OnPhotograph(marker->BoundsRect(), photo, scale));
            numbers.emplace_back(topic.Number, marker->RingColor());
        }
    std::vector<TRect> markings;
    for (const TRect& marking : markings_)
        markings.push_back(OnPhotograph(marking, photo, scale));
    const std::vector<TBadgePlace> badges = PlaceBadges(markerAreas, photo, markings, kBadgeSize);
    int above = 0; // the room numbers outside the photograph take above and below it
    int below = 0;
    for (const TBadgePlace& badge : badges) {
        above = std::max(above, kBadgeSize / 2 - badge.Centre.Y);
        below = std::max(below, badge.Centre.Y + kBadgeSize / 2 - photo.Bottom);
    }
    TSheetBlock block;
    block.GapBefore = 14;
    block.Height = above + photo.Height() + below;
    block.Draw = [=, board = boardImage_](TCanvas& surface, int top) {
        const int photoTop = top + above;
        const TRect placed = Bounds(photo.Left, photoTop, photo.Width(), photo.Height());
        surface.DrawImage(placed, RingedPhotograph(*board, markers, ratio));
        surface.Pen().SetColor(kRuleColour);
        surface.Brush().SetStyle(bsClear);
        surface.Rectangle(placed.Left, placed.Top, placed.Right, placed.Bottom);
        for (std::size_t i = 0; i < badges.size(); ++i) {
            const TPoint centre {badges[i].Centre.X, photoTop + badges[i].Centre.Y};
            if (const std::optional<TPoint> end = badges[i].LeaderEnd)
                DrawLeader(surface, centre, {end->X, photoTop + end->Y});
            DrawNumberBadge(surface, centre, kBadgeSize, numbers[i].first, numbers[i].second);
        }
    };
    return block;
}

// The number and title, the panel's drawings with the words for its setting, its paragraphs.
// A page the topic runs on to starts with its title again.
void TSetupSheet::AddTopicBlocks(
    std::vector<TSheetBlock>& blocks, TCanvas& canvas, const TTopic& topic, int width)
{
    const String title = topic.Markers.front()->DisplayTitle();
    const int column = std::min(width, kLongestLine) - kIndent;
    TSheetBlock head = TopicTitleBlock(canvas, topic, title, column);
    head.Continued = std::make_shared<TSheetBlock>(
        TopicTitleBlock(canvas, topic, title + QStringLiteral(" (continued)"), column));
    blocks.push_back(head);

    TRadioPanel* panel = topic.Markers.front()->RadioPanel();
    if (!panel)
        return;
    if (std::optional<TSheetBlock> figure = FigureBlock(canvas, *panel, column))
        blocks.push_back(*figure);
    UseSheetFont(canvas, 9, 0, clBlack);
    for (const auto& [text, gap] : Paragraphs(*panel))
        blocks.push_back(TextBlock(canvas, text, kIndent, column, gap));
}

// The topic's number and title, in a column width wide right of the number.
TSheetBlock TSetupSheet::TopicTitleBlock(
    TCanvas& canvas, const TTopic& topic, const String& title, int column) const
{
    UseSheetFont(canvas, 12, fsBold, clBlack);
    const int titleHeight
        = std::max(kBadgeSize, SheetText(canvas, {kIndent, 0}, column, title, false));
    TSheetBlock head;
    head.GapBefore = kTopicGap;
    head.Height = titleHeight;
    head.KeepWithNext = true;
    head.Draw = [title, column, number = topic.Number, colour = topic.Markers.front()->RingColor()](
                    TCanvas& surface, int top) {
        DrawNumberBadge(
            surface, {kBadgeSize / 2, top + kBadgeSize / 2}, kBadgeSize, number, colour);
        UseSheetFont(surface, 12, fsBold, clBlack);
        const int textHeight = SheetText(surface, {kIndent, 0}, column, title, false);
        SheetText(surface, {kIndent, top + (kBadgeSize - textHeight) / 2}, column, title, true);
    };
    return head;
}

// The panel's drawings enlarged, the words for its setting in bold beside them, or below them
// where the column is too narrow.
std::optional<TSheetBlock> TSetupSheet::FigureBlock(TCanvas& canvas, TRadioPanel& panel, int column)
{
    const String words = PanelSetting(&panel);
    const TRect drawn = DrawnArea(panel);
    const bool hasFigure = drawn.Width() > 0 && drawn.Height() > 0;
    if (!hasFigure && words.isEmpty())
        return std::nullopt;
    const TRect area = Rect(drawn.Left - kFigurePadding, drawn.Top - kFigurePadding,
        drawn.Right + kFigurePadding, drawn.Bottom + kFigurePadding);
    const double zoom = hasFigure ? std::min({kMaxFigureZoom, double(column) / area.Width(),
                            double(kMaxFigureHeight) / area.Height()})
                                  : 0;
    const int figureWidth = qRound(area.Width() * zoom);
    const int figureHeight = qRound(area.Height() * zoom);
    const int wordsGap = hasFigure ? 2 * kBadgeSize / 3 : 0;

    UseSheetFont(canvas, 10, fsBold, clBlack);
    const bool beside = figureWidth + wordsGap + canvas.TextWidth(words) <= column;
    const int wordsLeft = beside ? kIndent + figureWidth + wordsGap : kIndent;
    const int wordsWidth = column - (wordsLeft - kIndent);
    const int wordsHeight
        = words.isEmpty() ? 0 : SheetText(canvas, {wordsLeft, 0}, wordsWidth, words, false);
    const int wordsTop = beside ? (figureHeight - wordsHeight) / 2 : figureHeight + kParagraphGap;

    TSheetBlock block;
    block.GapBefore = 2 * kParagraphGap;
    block.Height = beside ? std::max(figureHeight, wordsHeight) : wordsTop + wordsHeight;
    block.Draw = [=, &panel](TCanvas& surface, int top) {
        if (hasFigure)
            DrawPanelFigure(surface, panel, area, {kIndent, top}, zoom);
        UseSheetFont(surface, 10, fsBold, clBlack);
        SheetText(surface, {wordsLeft, top + wordsTop}, wordsWidth, words, true);
    };
    return block;
}

// The support text in small type across the foot of the last page, under a rule.
TSheetBlock TSetupSheet::FootBlock(TCanvas& canvas, int width) const
{
    const String text
        = supporter_->TechSupportText().replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    UseSheetFont(canvas, 8, 0, kQuietText);
    const int textHeight = SheetText(canvas, {0, 0}, width, text, false);
    TSheetBlock block;
    block.GapBefore = kTopicGap;
    block.Height = textHeight + 8;
    block.AtFoot = true;
    block.Draw = [text, width](TCanvas& surface, int top) {
        DrawRule(surface, top, width, 1);
        UseSheetFont(surface, 8, 0, kQuietText);
        SheetText(surface, {0, top + 8}, width, text, true);
    };
    return block;
}

String TSetupSheet::PanelSetting(TRadioPanel* panel)
{
    return OnPanelSetting ? OnPanelSetting(this, panel) : String();
}
