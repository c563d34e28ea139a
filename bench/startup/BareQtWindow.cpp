// The smallest Qt Widgets program that does what the settings program does before its first
// paint: decode the card photograph with libjpeg-turbo and draw it centred in an 826 x 631
// window. Its start-up time and memory are the yardstick for the real program's.
// With --like-program the picture sits under a menu bar of three menus in a window the size of
// the screen under a bold header line, as the maximised settings program shows it, and a tenth
// of a second later a small help window with a few paragraphs of rich text comes up over it:
// what plain Qt costs for that sight.
// Usage: BareQtWindow [--like-program] [photo.jpg]
#include "JpegFile.h"
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>

namespace {
class PhotoView : public QWidget
{
public:
    explicit PhotoView(QImage photo) : photo_(std::move(photo)) { }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.drawImage((width() - photo_.width()) / 2, (height() - photo_.height()) / 2, photo_);
    }

private:
    QImage photo_;
};

QImage DecodePhoto(const char* path)
{
    QImage photo;
    JpegFile::Decode(path, [&photo](int width, int height, std::size_t& stride) {
        photo = QImage(width, height, QImage::Format_RGB32);
        stride = std::size_t(photo.bytesPerLine());
        return photo.bits();
    });
    return photo;
}

std::unique_ptr<QWidget> MakeWindow(QImage photo, bool likeProgram)
{
    auto view = std::make_unique<PhotoView>(std::move(photo));
    if (!likeProgram) {
        view->resize(826, 631);
        return view;
    }
    auto window = std::make_unique<QMainWindow>();
    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* header = new QLabel(QStringLiteral("<b>ZX-4410 Series Settings Program</b>"));
    header->setAlignment(Qt::AlignCenter);
    QFont font = header->font();
    font.setPointSize(18);
    header->setFont(font);
    layout->addWidget(header);
    layout->addWidget(view.release(), 1);
    window->setCentralWidget(central);
    for (const char* title : {"&File", "&Settings", "&Help"})
        window->menuBar()->addMenu(QString::fromLatin1(title))->addAction(QStringLiteral("Item"));
    // Without a window manager a maximised window keeps its size: fill the screen here.
    window->setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    window->setWindowState(Qt::WindowMaximized);
    return window;
}

// About as much text, in as many styles, as the settings program's help window holds.
const char* const HelpText
    = "<p style='font-size:16pt'><b>Card Settings Program</b></p>"
      "<p>This program will help you configure the option jumpers and settings associated with "
      "this product. You should have the product in-hand when first using this program.</p>"
      "<p><b style='color:#ffff40'>Yellow circles</b> provide information on configuring "
      "jumpers and switches.</p>"
      "<p><b style='color:#4040ff'>Blue circles</b> are informational only. They provide "
      "information on standard and optional features of the product family.</p>"
      "<p><b style='color:#ff4040'>Red circles</b> handle calibration and types of "
      "configuration that require actually controlling the hardware device. Run this program "
      "again once the card is installed.</p>"
      "<p>Press Start for a tour of the circles, or move the mouse over any of them.</p>";

std::unique_ptr<QWidget> MakeHelpWindow(QWidget* over)
{
    auto help = std::make_unique<QWidget>(over, Qt::Window | Qt::WindowStaysOnTopHint);
    help->setWindowTitle(QStringLiteral("Help"));
    auto* layout = new QVBoxLayout(help.get());
    auto* title = new QLabel(QStringLiteral("<b>How to use this program</b>"));
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
    auto* text = new QTextEdit;
    text->setReadOnly(true);
    text->setHtml(QString::fromLatin1(HelpText));
    layout->addWidget(text);
    layout->addWidget(new QPushButton(QStringLiteral("Start")), 0, Qt::AlignHCenter);
    help->resize(488, 208);
    help->move(over->geometry().center() - help->rect().center());
    return help;
}
} // namespace

int main(int argc, char** argv)
{
    // The same event dispatcher as the settings program, which chooses Qt's own.
    qputenv("QT_NO_GLIB", "1");
    QApplication application(argc, argv);
    const bool likeProgram = argc > 1 && std::strcmp(argv[1], "--like-program") == 0;
    const char* const path = argc > 1 + likeProgram ? argv[1 + likeProgram] : ZX_PHOTO;
    try {
        const std::unique_ptr<QWidget> window = MakeWindow(DecodePhoto(path), likeProgram);
        window->setWindowTitle(QStringLiteral("Bare"));
        window->show();
        std::unique_ptr<QWidget> help;
        if (likeProgram)
            QTimer::singleShot(100, [&] {
                help = MakeHelpWindow(window.get());
                help->show();
            });
        return QApplication::exec();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "BareQtWindow: %s\n", error.what());
        return 1;
    }
}
