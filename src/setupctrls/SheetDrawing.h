#pragma once
// The pieces a setup sheet is drawn from, drawn with a canvas that draws through a painter (a
// printer's), in canvas pixels.

#include "vcl/Canvas.h"
#include <QImage>
#include <vector>

class TBoardHighlight;
class TBoardImage;
class TRadioPanel;

// Gives canvas the sheet's typeface at that size, style and colour.
void UseSheetFont(TCanvas& canvas, int points, TFontStyles style, TColor colour);
// Text in the canvas's font in a column width wide from at, broken at words and aligned by
// align (tfCenter, tfRight or neither); returns the height it takes. Draws only when draw is
// set, so that a block can be measured before it is placed.
int SheetText(
    TCanvas& canvas, TPoint at, int width, const String& text, bool draw, TTextFormat align = 0);
// A marker's number: a disc of its ring's colour, outlined, with the number in the middle.
void DrawNumberBadge(TCanvas& canvas, TPoint centre, int diameter, int number, TColor colour);
// The thin line from a number set apart from its marker to the marker.
void DrawLeader(TCanvas& canvas, TPoint from, TPoint to);
// The board's picture as the board draws it, with each marker's ring shaded over it as its
// normal look has it, at ratio device pixels per canvas pixel.
QImage RingedPhotograph(
    TBoardImage& board, const std::vector<TBoardHighlight*>& markers, qreal ratio);
// What the panel's visible windowless controls cover, in the panel's coordinates; empty when
// it has none. Windowed controls (lists, buttons) have no drawing of their own to print.
TRect DrawnArea(const TRadioPanel& panel);
// The panel's visible windowless controls, painted by their own paint code as they stand, on
// the panel's colour: area of the panel, at zoom, its top-left corner at at.
void DrawPanelFigure(TCanvas& canvas, TRadioPanel& panel, TRect area, TPoint at, double zoom);
