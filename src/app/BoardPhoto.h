#pragma once
// The card photograph, held as the main window's definition stores a picture.

#include "vcl/Types.h"
#include <QByteArray>
#include <vector>

// The graphic's class name as a length-prefixed string, a 32-bit little-endian byte count,
// then the JPEG bytes.
QByteArray BoardPhotoDefinitionBytes();

// Where the card's own print stands on the photograph, in its pixels: the silk-screen labels
// and the parts that carry a marking or a sticker.
std::vector<TRect> BoardPhotoMarkings();
