#include "vcl/PrintPreviewDialog.h"
#include "vcl/Application.h"
#include "vcl/Form.h"
#include "vcl/Printer.h"
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>

namespace {
constexpr qreal kMarginMm = 15;
}

TPrintPreviewDialog::TPrintPreviewDialog(TComponent* owner) : TComponent(owner) { }

bool TPrintPreviewDialog::Execute()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(title_);
    // Qt starts a file with hardly any margin; most printers cannot print that near the edge.
    printer.setPageMargins(
        QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter);
    TCustomForm* mainForm = Application->MainForm();
    QPrintPreviewDialog dialog(&printer, mainForm ? mainForm->View() : nullptr);
    // Above the stay-on-top windows of the program too, as it is modal over all of them.
    dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
    // Large enough to read a page.
    const QRect screen = dialog.screen()->availableGeometry();
    dialog.resize(screen.width() * 3 / 5, screen.height() * 9 / 10);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, [this](QPrinter* device) {
        Application->Guard([&] {
            TPrinter document(*device);
            if (OnPrint)
                OnPrint(document);
        });
    });
    const TModalScope modal;
    return dialog.exec() == QDialog::Accepted;
}
