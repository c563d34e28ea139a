/*
 * Drives a print job on a device the caller keeps. BeginDoc creates a QPainter, opens it on the
 * device and binds the canvas to it; EndDoc unbinds and ends it. Calls must run BeginDoc, any
 * number of NewPage, then EndDoc, and Printing is true only while the painter is active. On every
 * page the transform is reset and scaled by the device resolution over 96, so the canvas draws in
 * 96-per-inch pixels.
 */
#include "vcl/Printer.h"
#include <QPagedPaintDevice>
#include <QPainter>

namespace {
constexpr int kCanvasPixelsPerInch = 96;
}

TPrinter::TPrinter(QPagedPaintDevice& device) : device_(device) { }

TPrinter::~TPrinter()
{
    // The canvas lets go of the painter before the painter ends, in the same order as EndDoc.
    canvas_.Unbind();
    if (painter_ && painter_->isActive())
        painter_->end();
}

bool TPrinter::Printing() const
{
    return painter_ && painter_->isActive();
}

void TPrinter::BeginDoc()
{
    if (Printing())
        throw EPrinter(QStringLiteral("Printing is in progress already."));
    // Each document gets a fresh painter, replacing one that has already ended.
    painter_ = std::make_unique<QPainter>();
    // A painter that fails to begin stays inactive, so Printing remains false and BeginDoc may be
    // tried again.
    if (!painter_->begin(&device_))
        throw EPrinter(QStringLiteral("The document cannot be printed: the printer or the file "
                                      "it is to be written to cannot be opened."));
    pageNumber_ = 1;
    ScaleToCanvasPixels();
    canvas_.Bind(painter_.get());
}

void TPrinter::NewPage()
{
    if (!Printing())
        throw EPrinter(QStringLiteral("No document is being printed."));
    // On failure the page number stays unchanged.
    if (!device_.newPage())
        throw EPrinter(QStringLiteral("The printer could not start a new page."));
    ++pageNumber_;
    // Re-applied on each page, so every page starts from the same mapping whatever the previous
    // page left in the transform.
    ScaleToCanvasPixels();
}

void TPrinter::EndDoc()
{
    if (!Printing())
        throw EPrinter(QStringLiteral("No document is being printed."));
    canvas_.Unbind();
    if (!painter_->end())
        throw EPrinter(QStringLiteral("The document could not be printed."));
}

// The painter starts each page at the printable area's top-left corner, in device dots.
void TPrinter::ScaleToCanvasPixels()
{
    // At 600 dpi the scale is 6.25, so one canvas pixel covers 6.25 device dots.
    const qreal scale = qreal(Resolution()) / kCanvasPixelsPerInch;
    painter_->resetTransform();
    painter_->scale(scale, scale);
}

int TPrinter::Resolution() const
{
    return device_.logicalDpiX();
}

QRect TPrinter::PrintableArea() const
{
    // The page minus its margins, in dots at the device's resolution.
    return device_.pageLayout().paintRectPixels(Resolution());
}

int TPrinter::PageWidth() const
{
    // Multiplies before dividing to keep precision: 4800 dots at 600 dpi gives 4800 * 96 / 600 =
    // 768, truncated toward zero.
    return PrintableArea().width() * kCanvasPixelsPerInch / Resolution();
}

int TPrinter::PageHeight() const
{
    return PrintableArea().height() * kCanvasPixelsPerInch / Resolution();
}
