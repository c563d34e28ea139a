/*
 * Keeps a JPEG's bytes together with its decoded image. Loading replaces both and signals a
 * change, and a clone copies both without decoding again.
 */
#include "vcl/JPEGImage.h"
#include "vcl/Canvas.h"
#include "vcl/GraphicStream.h"
#include "vcl/JpegDecoder.h"

void TJPEGImage::LoadFromBytes(const QByteArray& bytes)
{
    // Decoded first: when DecodeJpeg raises, the old bytes and image both stay.
    image_ = DecodeJpeg(bytes);
    data_ = bytes;
    Changed();
}

void TJPEGImage::Draw(TCanvas& canvas, const TRect& rect)
{
    canvas.DrawImage(rect, image_);
}

void TJPEGImage::ReadData(QIODevice& stream)
{
    LoadFromBytes(ReadSizedGraphicData(stream));
}

void TJPEGImage::ReadDataAhead(QIODevice& stream)
{
    DecodeJpegAhead(ReadSizedGraphicData(stream));
}

std::unique_ptr<TGraphic> TJPEGImage::Clone() const
{
    auto copy = std::make_unique<TJPEGImage>();
    copy->data_ = data_;
    copy->image_ = image_;
    copy->SetTransparent(Transparent());
    return copy;
}
