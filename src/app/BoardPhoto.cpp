#include "app/BoardPhoto.h"
#include <cstddef>

extern const unsigned char BoardPhotoDefinition[];
extern const std::size_t BoardPhotoDefinitionSize;

QByteArray BoardPhotoDefinitionBytes()
{
    // The bytes live in the program image for its whole run; no copy is needed.
    return QByteArray::fromRawData(reinterpret_cast<const char*>(BoardPhotoDefinition),
        static_cast<qsizetype>(BoardPhotoDefinitionSize));
}

std::vector<TRect> BoardPhotoMarkings()
{
    return {
        Bounds(149, 13, 118, 14), // ZX-4410 WATCHDOG
        Bounds(150, 29, 67, 10), // VARDO PCI REV 1.2
        Bounds(71, 24, 17, 11), // RST
        Bounds(102, 24, 14, 11), // SW
        Bounds(38, 7, 10, 11), // J1
        Bounds(129, 7, 10, 11), // J2
        Bounds(89, 256, 13, 10), // ON
        Bounds(159, 256, 12, 9), // EN
        Bounds(111, 240, 31, 10), // JP1 RELAY
        Bounds(311, 216, 10, 9), // U1
        Bounds(179, 68, 10, 9), // U2
        Bounds(227, 184, 10, 9), // U3
        Bounds(409, 186, 10, 9), // U5
        Bounds(125, 284, 10, 9), // U6
        Bounds(83, 46, 10, 9), // U7
        Bounds(412, 108, 10, 8), // K1
        Bounds(521, 28, 13, 8), // TB1
        Bounds(504, 182, 10, 8), // P1
        Bounds(331, 73, 11, 8), // Y1
        Bounds(387, 108, 10, 8), // D1
        Bounds(485, 134, 10, 8), // D2
        Bounds(379, 126, 10, 9), // Q1
        Bounds(21, 164, 10, 9), // C1
        Bounds(93, 356, 10, 9), // C2
        Bounds(485, 160, 13, 8), // R12
        Bounds(149, 149, 11, 9), // U4
        Bounds(23, 230, 13, 8), // BZ1
        Bounds(36, 56, 13, 8), // TP1
        Bounds(36, 76, 13, 8), // TP2
        Bounds(467, 107, 10, 9), // C9
        Bounds(451, 136, 10, 9), // U8
        Bounds(19, 360, 17, 9), // 94V-0
        Bounds(55, 360, 15, 9), // 0417
        Bounds(322, 234, 56, 56), // the PCI controller
        Bounds(190, 79, 124, 23), // the microcontroller
        Bounds(150, 161, 18, 14), // 7705
        Bounds(232, 196, 18, 14), // 93C46
        Bounds(452, 148, 18, 14), // LM393
        Bounds(416, 198, 31, 14), // HC14
        Bounds(128, 300, 23, 13), // 1117
        Bounds(332, 82, 39, 16), // the crystal
        Bounds(408, 44, 70, 58), // the relay
        Bounds(24, 300, 72, 28), // the serial-number sticker
    };
}
