/*
 * Runs the poppler command-line tools as child processes and reads back what they produce. Run is
 * the single path to each tool: a hang or a nonzero exit adds a non-fatal test failure, yet
 * whatever output there was is still returned. Text and WordPlace parse pdftotext's output,
 * PageCount parses pdfinfo's, and Pages collects the PNG files that pdftoppm writes beside the
 * PDF.
 */
#include "support/PdfTesting.h"
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// The standard output of a poppler tool, which must succeed.
QByteArray Run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // It waits two minutes at most. On a timeout or a failure the caller still gets the partial
    // output, which is often empty.
    const bool finished = process.waitForFinished(120000);
    EXPECT_TRUE(finished) << program.toStdString() << " did not finish";
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return process.readAllStandardOutput();
}

} // namespace

namespace PdfTesting {

QString Text(const QString& pdf)
{
    return QString::fromUtf8(Run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}));
}

QString Squeezed(const QString& text)
{
    // NFKC turns compatibility characters such as the "fi" ligature into their separate letters
    // before the white space is taken out.
    return text.normalized(QString::NormalizationForm_KC)
        .remove(QRegularExpression(QStringLiteral("\\s+")));
}

QRectF WordPlace(const QString& pdf, const QString& word)
{
    const QString boxes = QString::fromUtf8(
        Run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")}));
    const QRegularExpression pageOrWord(QStringLiteral(
        R"re(<page width="([\d.]+)" height="([\d.]+)">|<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    // The size starts at 1, so a word matched before any page tag comes back in unscaled points.
    double width = 1, height = 1;
    for (const QRegularExpressionMatch& match : pageOrWord.globalMatch(boxes)) {
        // Only the page alternative fills group 1. Each word is scaled by the size of the latest
        // page: xMin 306 on a page 612 wide gives 0.5.
        if (!match.captured(1).isEmpty()) {
            width = match.captured(1).toDouble();
            height = match.captured(2).toDouble();
        } else if (match.captured(7) == word) {
            return QRectF(QPointF(match.captured(3).toDouble() / width,
                              match.captured(4).toDouble() / height),
                QPointF(
                    match.captured(5).toDouble() / width, match.captured(6).toDouble() / height));
        }
    }
    // When the word never appears, the result is a default QRectF, for which isNull is true.
    return {};
}

int PageCount(const QString& pdf)
{
    const QString info = QString::fromUtf8(Run(QStringLiteral("pdfinfo"), {pdf}));
    const QRegularExpressionMatch pages = QRegularExpression(
        QStringLiteral("^Pages:\\s+(\\d+)$"), QRegularExpression::MultilineOption)
                                              .match(info);
    return pages.hasMatch() ? pages.captured(1).toInt() : -1;
}

std::vector<QImage> Pages(const QString& pdf, int dpi)
{
    const QFileInfo file(pdf);
    // The stem carries the dpi, so renders of one file at two resolutions do not overwrite each
    // other: out.pdf at 72 dpi writes out-72dpi-1.png and so on.
    const QString stem = file.completeBaseName() + QStringLiteral("-%1dpi").arg(dpi);
    const QDir folder = file.dir();
    Run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi), pdf,
            folder.filePath(stem)});
    std::vector<QImage> pages;
    // pdftoppm numbers the pages with as many digits as the last page needs.
    for (const QString& name :
        folder.entryList({stem + QStringLiteral("-*.png")}, QDir::Files, QDir::Name))
        pages.push_back(QImage(folder.filePath(name)).convertToFormat(QImage::Format_RGB32));
    return pages;
}

} // namespace PdfTesting
