/*
 * Reads a picture by taking a length-prefixed class name from the stream, looking it up in a fixed
 * case-insensitive table of factories, and letting the new graphic read its own data. SetGraphic
 * installs the result and routes the graphic's OnChange into the picture's own Changed, so that
 * edits to the graphic reach the picture's listeners. ReadDataAhead parses only the class name
 * from a copy of the definition and passes the rest to TJPEGImage's read-ahead.
 */
#include "vcl/Picture.h"
#include "vcl/Bitmap.h"
#include "vcl/GraphicStream.h"
#include "vcl/JPEGImage.h"
#include "vcl/SysUtils.h"
#include <QBuffer>
#include <map>

namespace {

// Lets "tbitmap" and "TBitmap" find the same table entry.
struct CaseInsensitiveLess
{
    bool operator()(const String& a, const String& b) const
    {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    }
};

using GraphicFactory = std::unique_ptr<TGraphic> (*)();
// The graphic classes that window definitions name, by class name (letters without case).
using GraphicClasses = std::map<String, GraphicFactory, CaseInsensitiveLess>;

template<typename T> std::unique_ptr<TGraphic> Make()
{
    return std::make_unique<T>();
}

const GraphicClasses& Registry()
{
    // A function-local static, built on the first call and read-only afterwards.
    static const GraphicClasses classes {
        {QStringLiteral("TBitmap"), Make<TBitmap>},
        {QStringLiteral("TJPEGImage"), Make<TJPEGImage>},
    };
    return classes;
}

std::unique_ptr<TGraphic> CreateGraphic(const String& className)
{
    const auto found = Registry().find(className);
    // An unknown name throws before anything is built, so the picture is left as it was.
    if (found == Registry().end())
        throw EInvalidGraphic(QStringLiteral("Unknown picture class %1").arg(className));
    return found->second();
}

String ReadClassName(QIODevice& stream)
{
    // One length byte, read unsigned so names of up to 255 characters fit; a zero byte gives the
    // empty name and consumes nothing more.
    const auto nameLength = static_cast<unsigned char>(ReadExactly(stream, 1).at(0));
    return QString::fromLatin1(ReadExactly(stream, nameLength));
}

} // namespace

void TPicture::SetGraphic(std::unique_ptr<TGraphic> graphic)
{
    // The assignment destroys the old graphic, whose OnChange still pointed here.
    graphic_ = std::move(graphic);
    if (graphic_)
        graphic_->OnChange = [this](TObject*) { Changed(); };
    // Raised even when the picture becomes empty.
    Changed();
}

void TPicture::Assign(const TPicture& source)
{
    // Assigning a picture to itself would only clone and replace the same graphic and raise
    // OnChange for nothing.
    if (&source != this)
        SetGraphic(source.graphic_ ? source.graphic_->Clone() : nullptr);
}

void TPicture::ReadData(QIODevice& stream)
{
    const String className = ReadClassName(stream);
    if (className.isEmpty()) {
        SetGraphic(nullptr);
        return;
    }
    // The graphic reads into a local first and is installed only after ReadData returns, so a
    // throw leaves the old graphic in place.
    std::unique_ptr<TGraphic> graphic = CreateGraphic(className);
    graphic->ReadData(stream);
    SetGraphic(std::move(graphic));
}

void TPicture::ReadDataAhead(const QByteArray& definition)
{
    // QBuffer needs a non-const byte array, hence the copy.
    QByteArray bytes = definition;
    QBuffer stream(&bytes);
    stream.open(QIODevice::ReadOnly);
    try {
        if (ReadClassName(stream).compare(QStringLiteral("TJPEGImage"), Qt::CaseInsensitive) == 0)
            TJPEGImage::ReadDataAhead(stream);
    } catch (const Exception&) {
        // ReadData reads the same bytes and reports what is wrong with them.
    }
}

void TPicture::Changed()
{
    if (OnChange)
        OnChange(this);
}
