#pragma once
// Decoding JPEG data with libjpeg.

#include <QByteArray>
#include <QImage>

// Decodes grayscale or colour JPEG bytes into a Format_RGB32 image; raises EInvalidGraphic with
// the decoder's message for bad, truncated or unsupported data.
QImage DecodeJpeg(const QByteArray& bytes);
// Starts decoding bytes on a thread of its own. The next DecodeJpeg of the same bytes waits for
// that decode and gives its image, or raises its error, instead of decoding them again.
void DecodeJpegAhead(const QByteArray& bytes);
