#pragma once
// A print job on a printer or a PDF file. Its canvas draws in pixels of 96 per inch, the unit
// every control is drawn in, with (0, 0) at the top-left corner of the page's printable area;
// the device draws them at its own resolution.

#include "vcl/Canvas.h"
#include "vcl/SysUtils.h"
#include <memory>

class QPagedPaintDevice;
class QPainter;

// Printing could not start or did not finish.
class EPrinter : public Exception
{
public:
    using Exception::Exception;
};

class TPrinter : public TObject
{
    VCL_CLASS(TPrinter, TObject)
public:
    // The device stays the caller's and must outlive the printer.
    explicit TPrinter(QPagedPaintDevice& device);
    // Ends a document still open, as when drawing it raised an error.
    ~TPrinter() override;
    TPrinter(const TPrinter&) = delete;
    TPrinter& operator=(const TPrinter&) = delete;

    // Starts the document on its first page; raises EPrinter when the device cannot be drawn
    // on (a file that cannot be written, say).
    void BeginDoc();
    // Finishes the current page and starts the next.
    void NewPage();
    // Finishes the document; raises EPrinter when the device could not write it.
    void EndDoc();
    bool Printing() const;
    int PageNumber() const { return pageNumber_; }

    // Bound while printing; unbound otherwise.
    TCanvas& Canvas() { return canvas_; }
    // The printable area in canvas pixels.
    int PageWidth() const;
    int PageHeight() const;
    // Device dots per inch.
    int Resolution() const;

private:
    QRect PrintableArea() const; // device dots
    void ScaleToCanvasPixels();

    QPagedPaintDevice& device_;
    std::unique_ptr<QPainter> painter_;
    TCanvas canvas_;
    int pageNumber_ = 0;
};
