#pragma once
// Reads PDF files back as a person would see them, with poppler's tools (poppler-utils).

#include <QImage>
#include <QRectF>
#include <QString>
#include <vector>

namespace PdfTesting {

// The text of every page (pdftotext).
QString Text(const QString& pdf);
// The text with all white space taken out and ligatures written as their letters: the text
// as it reads whatever its lines are.
QString Squeezed(const QString& text);
// Where a word first stands (pdftotext -bbox), as a share of its page's width and height from
// the page's top-left corner; null when it stands nowhere.
QRectF WordPlace(const QString& pdf, const QString& word);
// The number of pages (pdfinfo), or -1 when it cannot be read.
int PageCount(const QString& pdf);
// Every page rendered at dpi (pdftoppm), in page order.
std::vector<QImage> Pages(const QString& pdf, int dpi);

} // namespace PdfTesting
