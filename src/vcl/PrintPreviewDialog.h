#pragma once
// Qt's print preview window over a document the program draws: the user looks at the pages,
// then prints them, saves them as a PDF file, or closes the window having changed nothing.

#include "vcl/Component.h"
#include <functional>

class TPrinter;

// Draws the whole document on printer, from BeginDoc to EndDoc.
using TPrintEvent = std::function<void(TPrinter& printer)>;

class TPrintPreviewDialog : public TComponent
{
    VCL_CLASS(TPrintPreviewDialog, TComponent)
public:
    explicit TPrintPreviewDialog(TComponent* owner);

    // The name the print job goes by.
    void SetTitle(const String& value) { title_ = value; }

    // Shows the preview, modal over the application's main form, until the user prints or
    // closes it; returns whether the document was printed. OnPrint draws the pages: for the
    // preview, and again for the printer or the file. An error it raises is shown in a message
    // box and ends that drawing.
    bool Execute();

    TPrintEvent OnPrint;

private:
    String title_;
};
