#pragma once
// The setup sheet: the card as it is set in this run, on paper or in a PDF file, to take to the
// machine. A title with the date; the board photograph with every marker's ring, numbered in
// the order of the menu bar's kind menus; for each number the marker's title, the drawings of
// its topic panel as they stand, the host's words for the panel's setting and the panel's
// explanation text; the technical-support text at the foot.
//
// The sheet walks whatever markers and panels the board carries: the card's own content comes
// from the host's definition and from OnPanelSetting. Rings, jumpers and drawings come from the
// controls' own paint code, drawn through the printer's canvas at the printer's resolution.
// Printing reads the controls and changes none of them.

#include "vcl/Component.h"
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class TBoardHighlight;
class TBoardImage;
class TCanvas;
class TPrinter;
class TPrintPreviewDialog;
class TRadioPanel;
class TSetupSupporter;
struct TPlacedBlock;
struct TSheetBlock;

// The host's words for what a topic panel is set to now ("Watchdog-Controlled"); empty: none.
using TPanelSettingEvent = std::function<String(TObject* Sender, TRadioPanel* Panel)>;

class TSetupSheet : public TComponent
{
    VCL_CLASS(TSetupSheet, TComponent)
public:
    explicit TSetupSheet(TComponent* owner);

    // The board whose markers and panels the sheet shows; not owned.
    TBoardImage* BoardImage() const { return boardImage_; }
    void SetBoardImage(TBoardImage* value) { boardImage_ = value; }
    // Gives the title and the support text; not owned. Without one neither is printed.
    TSetupSupporter* Supporter() const { return supporter_; }
    void SetSupporter(TSetupSupporter* value) { supporter_ = value; }
    // Where the card's own print stands on the board, in the board's coordinates: the markers'
    // numbers keep off it.
    const std::vector<TRect>& Markings() const { return markings_; }
    void SetMarkings(std::vector<TRect> value) { markings_ = std::move(value); }

    TPanelSettingEvent OnPanelSetting;

    // Opens the print preview of the sheet, from which the user prints it or saves it as a
    // PDF file; returns whether it was printed.
    bool Execute();
    // Draws the whole sheet on printer, from BeginDoc to EndDoc.
    void Print(TPrinter& printer);

    // One numbered entry of the sheet: a marker with the markers linked to it.
    struct TTopic
    {
        int Number;
        std::vector<TBoardHighlight*> Markers;
    };
    // The board's visible markers in the order of their kind menus' entries (the menu bar's
    // order, then each menu's), markers listed nowhere after them in child order; linked
    // markers share a number.
    std::vector<TTopic> Topics() const;

private:
    // The blocks of the sheet on pages of the printer; the photograph at most photographHeight
    // high.
    struct TLayout;
    TLayout LayOut(TPrinter& printer, const std::vector<TTopic>& topics, int photographHeight);
    // The largest photograph with which everything fits one page, or else a large one.
    TLayout BestLayout(TPrinter& printer, const std::vector<TTopic>& topics);
    TSheetBlock HeaderBlock(TCanvas& canvas, int width) const;
    TSheetBlock TopicTitleBlock(
        TCanvas& canvas, const TTopic& topic, const String& title, int column) const;
    TSheetBlock PhotographBlock(
        TPrinter& printer, const std::vector<TTopic>& topics, int height) const;
    void AddTopicBlocks(
        std::vector<TSheetBlock>& blocks, TCanvas& canvas, const TTopic& topic, int width);
    std::optional<TSheetBlock> FigureBlock(TCanvas& canvas, TRadioPanel& panel, int column);
    TSheetBlock FootBlock(TCanvas& canvas, int width) const;
    String PanelSetting(TRadioPanel* panel);

    TBoardImage* boardImage_ = nullptr;
    TSetupSupporter* supporter_ = nullptr;
    std::vector<TRect> markings_;
    TPrintPreviewDialog* previewDialog_;
};
