#include "vcl/Canvas.h"
#include "vcl/Graphic.h"
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace {

constexpr TColor kNoPixel = 0xFFFFFFFF;
constexpr double kArcStepPixels = 2.0; // chord length of the polyline that approximates an arc
constexpr int kMinArcSteps = 8;
constexpr int kMaxArcSteps = 4096;

Qt::PenStyle ToQtPenStyle(TPenStyle style)
{
    switch (style) {
    case psDash:
        return Qt::DashLine;
    case psDot:
        return Qt::DotLine;
    case psClear:
        return Qt::NoPen;
    case psSolid:
        break;
    }
    return Qt::SolidLine;
}

// A one-pixel pen that joins square: where a pixel is several device pixels wide, or drawn as
// geometry, a bevelled join would leave a box's corner out.
QPen OnePixelPen(const QColor& colour, Qt::PenStyle style = Qt::SolidLine)
{
    return QPen(colour, 1, style, Qt::SquareCap, Qt::MiterJoin);
}

// Wide pens end and join round, so that a thick arc has no square corners.
QPen ToQPen(const TPen& pen)
{
    if (pen.Width() == 1)
        return OnePixelPen(ToQColor(pen.Color()), ToQtPenStyle(pen.Style()));
    return QPen(
        ToQColor(pen.Color()), pen.Width(), ToQtPenStyle(pen.Style()), Qt::RoundCap, Qt::RoundJoin);
}

QRect ToQRect(const TRect& rect)
{
    return QRect(rect.Left, rect.Top, rect.Width(), rect.Height());
}

// The box with its corners in order, whichever way round they were given.
QRect BoxRect(int x1, int y1, int x2, int y2)
{
    return QRect(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1));
}

// The geometric path of a box's shape for a pen, on a surface of ratio device pixels per pixel:
// a wider pen is centred on the box's edges. Qt strokes a one-pixel pen half a device pixel
// right of and below the path, so the path runs one pixel inside the far edges and, where a
// pixel is several device pixels, a little further in, to keep the outline on the box's
// outermost pixels (not half outside the box, leaving the box's last device row uncovered).
QRectF PathRect(const QRect& box, int penWidth, qreal ratio)
{
    if (penWidth > 1)
        return QRectF(box);
    const qreal inset = (ratio - 1) / (2 * ratio);
    return QRectF(box.x() + inset, box.y() + inset, box.width() - 1, box.height() - 1);
}

// The parametric angle of the point where the ray from the centre of box towards target meets
// the inscribed ellipse (y measured upwards, as on the screen).
double ParametricAngle(const QRectF& box, QPointF target)
{
    const QPointF centre = box.center();
    return std::atan2(
        box.width() / 2 * (centre.y() - target.y()), box.height() / 2 * (target.x() - centre.x()));
}

QPainterPath ArcPath(const QRectF& path, double from, double to)
{
    double sweep = to - from;
    if (sweep <= 0)
        sweep += 2 * std::numbers::pi;
    const QPointF centre = path.center();
    const double a = path.width() / 2;
    const double b = path.height() / 2;
    const auto pointAt = [&](double t) {
        return QPointF(centre.x() + a * std::cos(t), centre.y() - b * std::sin(t));
    };
    const int steps
        = std::clamp(static_cast<int>(std::ceil(sweep * std::max(a, b) / kArcStepPixels)),
            kMinArcSteps, kMaxArcSteps);
    QPainterPath arc(pointAt(from));
    for (int step = 1; step <= steps; ++step)
        arc.lineTo(pointAt(from + sweep * step / steps));
    return arc;
}

// Formats whose pixels can be copied byte for byte from the first into the second.
bool RawCompatible(QImage::Format source, QImage::Format dest)
{
    if (source == dest)
        return source == QImage::Format_RGB32 || source == QImage::Format_ARGB32
            || source == QImage::Format_ARGB32_Premultiplied;
    return source == QImage::Format_RGB32
        && (dest == QImage::Format_ARGB32 || dest == QImage::Format_ARGB32_Premultiplied);
}

} // namespace

TCanvas::TCanvas() = default;
TCanvas::~TCanvas() = default;

void TCanvas::Bind(QImage* image, QPoint origin, QRect clip)
{
    image_ = image;
    painter_ = nullptr;
    origin_ = origin;
    clip_ = clip;
}

void TCanvas::Bind(QPainter* painter, QPoint origin, QRect clip)
{
    image_ = nullptr;
    painter_ = painter;
    origin_ = origin;
    clip_ = clip;
}

void TCanvas::BindWithin(const TCanvas& surface, QPoint offset, QRect clip)
{
    QRect area = surface.clip_;
    if (!clip.isEmpty()) {
        area = clip.translated(surface.origin_);
        if (!surface.clip_.isEmpty())
            area &= surface.clip_;
        if (area.isEmpty()) { // nothing of it lies in the surface's clip
            Unbind();
            return;
        }
    }
    const QPoint origin = surface.origin_ + offset;
    if (surface.painter_)
        Bind(surface.painter_, origin, area);
    else
        Bind(surface.image_, origin, area);
}

void TCanvas::Unbind()
{
    Bind(static_cast<QImage*>(nullptr));
}

bool TCanvas::CanDraw() const
{
    if (painter_)
        return painter_->isActive();
    return image_ && !image_->isNull();
}

// The image's area in the canvas's (logical) pixels; the image may hold several device
// pixels per logical one.
static QRect LogicalRect(const QImage& image)
{
    const qreal ratio = image.devicePixelRatio();
    return QRect(0, 0, qRound(image.width() / ratio), qRound(image.height() / ratio));
}

// A logical rectangle of image in its device pixels.
static QRect DeviceRect(const QImage& image, const QRect& logical)
{
    const qreal ratio = image.devicePixelRatio();
    return QRect(qRound(logical.x() * ratio), qRound(logical.y() * ratio),
        qRound(logical.width() * ratio), qRound(logical.height() * ratio));
}

QRect TCanvas::ClipRect() const
{
    if (painter_)
        return clip_;
    return clip_.isEmpty() ? LogicalRect(*image_) : clip_ & LogicalRect(*image_);
}

// Pixels are drawn exactly as they are on an image. Through a painter the shapes are geometry,
// which a printer keeps as it is and a preview renders smoothly at whatever scale it shows.
void TCanvas::Prepare(QPainter& painter) const
{
    painter.setRenderHints(
        QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform,
        painter_ != nullptr);
    if (!painter_)
        painter.setClipRect(ClipRect());
    else if (!clip_.isEmpty())
        painter.setClipRect(clip_, Qt::IntersectClip);
    painter.translate(origin_);
}

template<typename DrawFn> void TCanvas::WithPainter(DrawFn draw)
{
    if (!painter_) {
        QPainter painter(image_);
        Prepare(painter);
        draw(painter);
        return;
    }
    painter_->save();
    Prepare(*painter_);
    draw(*painter_);
    painter_->restore();
}

// On an image Qt strokes a one-pixel pen on the pixels right of and below the path; as
// geometry the pen is centred on the path, so the path runs through the middle of the box's
// outermost pixels.
QRectF TCanvas::ShapeRect(const QRect& box, int penWidth) const
{
    if (painter_ && penWidth <= 1)
        return QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5);
    return PathRect(box, penWidth, image_ ? image_->devicePixelRatio() : 1);
}

// Fills and outlines a shape that draw() puts into a rectangle with the painter's pen and brush.
// The fill is painted with a one-pixel pen of its own colour, so that it reaches the outermost
// pixels of the box exactly as an outline would (Qt's pen-less fill of curves may fall short).
template<typename DrawFn> void TCanvas::DrawShape(int x1, int y1, int x2, int y2, DrawFn draw)
{
    const QRect box = BoxRect(x1, y1, x2, y2);
    if (!CanDraw() || box.isEmpty())
        return;
    WithPainter([&](QPainter& painter) {
        if (brush_.Style() != bsClear) {
            const QColor colour = ToQColor(brush_.Color());
            painter.setPen(OnePixelPen(colour));
            painter.setBrush(colour);
            draw(painter, ShapeRect(box, 1));
        }
        if (pen_.Style() != psClear) {
            painter.setPen(ToQPen(pen_));
            painter.setBrush(Qt::NoBrush);
            draw(painter, ShapeRect(box, pen_.Width()));
        }
    });
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    DrawShape(
        x1, y1, x2, y2, [](QPainter& painter, const QRectF& rect) { painter.drawRect(rect); });
}

namespace {
// The columns that row (counted from the top) of a box of rounded corners covers, the corner
// ellipse being corner (device pixels); empty when the row is outside the box. The rows are
// mirrored about the box's middle row, and each row about its middle column.
std::pair<int, int> RoundedRow(const QRect& box, const QSizeF& corner, int row)
{
    if (row < box.top() || row > box.bottom())
        return {1, 0};
    const int fromEdge = std::min(row - box.top(), box.bottom() - row);
    const double rx = corner.width() / 2;
    const double ry = corner.height() / 2;
    const double dy = ry - (fromEdge + 0.5); // how far the row's middle is above the arcs' centre
    int inset = 0;
    if (dy > 0 && rx > 0) {
        const double dx = rx * std::sqrt(1 - (dy / ry) * (dy / ry));
        inset = std::max(0, static_cast<int>(std::ceil(rx - dx - 0.5)));
    }
    return {box.left() + inset, box.right() - inset};
}
} // namespace

void TCanvas::RoundRect(int x1, int y1, int x2, int y2, int x3, int y3)
{
    if (!painter_) {
        RoundRectPixels(BoxRect(x1, y1, x2, y2), x3, y3);
        return;
    }
    // Through a painter the shape is geometry, whose corners are alike already.
    DrawShape(x1, y1, x2, y2, [x3, y3](QPainter& painter, const QRectF& rect) {
        const double rx = std::min(std::abs(x3) / 2.0, rect.width() / 2);
        const double ry = std::min(std::abs(y3) / 2.0, rect.height() / 2);
        painter.drawRoundedRect(rect, rx, ry, Qt::AbsoluteSize);
    });
}

// Drawn row by row in device pixels, each row mirrored about the box's middle lines, so that
// the four corners are alike (Qt's own rounded rectangles come out uneven). The outline is the
// band between the shape and the same shape one pen width further in; any pen style but clear
// outlines solid.
void TCanvas::RoundRectPixels(const QRect& box, int x3, int y3)
{
    if (!CanDraw() || box.isEmpty())
        return;
    const qreal ratio = image_->devicePixelRatio();
    const bool outlined = pen_.Style() != psClear;
    const int pen = outlined ? qRound(pen_.Width() * ratio) : 0;
    const int grow = pen_.Width() > 1 ? pen / 2 : 0; // a wider pen is centred on the edges
    const QRect outer = DeviceRect(*image_, box).adjusted(-grow, -grow, grow, grow);
    const QSizeF outerCorner(std::min<qreal>(std::abs(x3) * ratio, box.width() * ratio) + 2 * grow,
        std::min<qreal>(std::abs(y3) * ratio, box.height() * ratio) + 2 * grow);
    const QRect inner = outer.adjusted(pen, pen, -pen, -pen);
    const QSizeF innerCorner(std::max<qreal>(0, outerCorner.width() - 2 * pen),
        std::max<qreal>(0, outerCorner.height() - 2 * pen));
    const QColor penColour = ToQColor(pen_.Color());
    const QColor brushColour = ToQColor(brush_.Color());
    const bool filled = brush_.Style() != bsClear;

    QPainter painter(image_);
    Prepare(painter);
    painter.scale(1 / ratio, 1 / ratio);
    const auto span = [&painter](int left, int right, int row, const QColor& colour) {
        if (left <= right)
            painter.fillRect(QRect(left, row, right - left + 1, 1), colour);
    };
    for (int row = outer.top(); row <= outer.bottom(); ++row) {
        const auto [outerLeft, outerRight] = RoundedRow(outer, outerCorner, row);
        if (!outlined) {
            if (filled)
                span(outerLeft, outerRight, row, brushColour);
            continue;
        }
        const auto [innerLeft, innerRight] = RoundedRow(inner, innerCorner, row);
        if (innerLeft > innerRight) {
            span(outerLeft, outerRight, row, penColour);
            continue;
        }
        span(outerLeft, innerLeft - 1, row, penColour);
        span(innerRight + 1, outerRight, row, penColour);
        if (filled)
            span(innerLeft, innerRight, row, brushColour);
    }
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
    DrawShape(
        x1, y1, x2, y2, [](QPainter& painter, const QRectF& rect) { painter.drawEllipse(rect); });
}

void TCanvas::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    const QRect box = BoxRect(x1, y1, x2, y2);
    if (!CanDraw() || box.isEmpty() || pen_.Style() == psClear)
        return;
    const double from = ParametricAngle(QRectF(box), QPointF(x3, y3));
    const double to = ParametricAngle(QRectF(box), QPointF(x4, y4));
    WithPainter([&](QPainter& painter) {
        painter.setPen(ToQPen(pen_));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(ArcPath(ShapeRect(box, pen_.Width()), from, to));
    });
}

void TCanvas::FillRect(const TRect& rect)
{
    if (!CanDraw() || brush_.Style() == bsClear || rect.Width() <= 0 || rect.Height() <= 0)
        return;
    WithPainter(
        [&](QPainter& painter) { painter.fillRect(ToQRect(rect), ToQColor(brush_.Color())); });
}

void TCanvas::TextOut(int x, int y, const String& text)
{
    if (!CanDraw())
        return;
    QFont font = font_.ToQFont();
    const QFontMetrics metrics(font);
    WithPainter([&](QPainter& painter) {
        if (brush_.Style() != bsClear) {
            painter.fillRect(QRect(x, y, metrics.horizontalAdvance(text), metrics.height()),
                ToQColor(brush_.Color()));
        }
        painter.setFont(font);
        painter.setPen(ToQColor(font_.Color()));
        painter.drawText(QPoint(x, y + metrics.ascent()), text);
    });
}

void TCanvas::TextRect(TRect& rect, const String& text, TTextFormat format)
{
    int flags = Qt::AlignTop;
    flags |= format & tfCenter ? Qt::AlignHCenter
        : format & tfRight     ? Qt::AlignRight
                               : Qt::AlignLeft;
    if (format & tfWordBreak)
        flags |= Qt::TextWordWrap;
    const QFont font = font_.ToQFont();
    const QRect box = ToQRect(rect);
    if (format & tfCalcRect) {
        const QRect needed = QFontMetrics(font).boundingRect(box, flags, text);
        rect.Bottom = rect.Top + needed.height();
        if (!(format & tfWordBreak))
            rect.Right = rect.Left + needed.width();
        return;
    }
    if (!CanDraw())
        return;
    WithPainter([&](QPainter& painter) {
        painter.setFont(font);
        painter.setPen(ToQColor(font_.Color()));
        painter.drawText(box, flags, text);
    });
}

int TCanvas::TextWidth(const String& text)
{
    return QFontMetrics(font_.ToQFont()).horizontalAdvance(text);
}

int TCanvas::TextHeight(const String&)
{
    return QFontMetrics(font_.ToQFont()).height();
}

TColor TCanvas::Pixel(int x, int y) const
{
    if (!image_)
        return kNoPixel;
    const QPoint point = DeviceRect(*image_, QRect(QPoint(x, y) + origin_, QSize(1, 1))).topLeft();
    if (!image_->valid(point))
        return kNoPixel;
    const QRgb rgb = image_->pixel(point);
    return TColor(qRed(rgb)) | TColor(qGreen(rgb)) << 8 | TColor(qBlue(rgb)) << 16;
}

void TCanvas::SetPixel(int x, int y, TColor color)
{
    if (painter_) {
        if (CanDraw())
            WithPainter(
                [&](QPainter& painter) { painter.fillRect(QRect(x, y, 1, 1), ToQColor(color)); });
        return;
    }
    const QPoint point = QPoint(x, y) + origin_;
    if (!CanDraw() || !ClipRect().contains(point))
        return;
    const QRect device = DeviceRect(*image_, QRect(point, QSize(1, 1))) & image_->rect();
    for (int row = device.top(); row <= device.bottom(); ++row)
        for (int column = device.left(); column <= device.right(); ++column)
            image_->setPixel(column, row, ToQColor(color).rgb());
}

void TCanvas::Draw(int x, int y, TGraphic* graphic)
{
    if (graphic)
        StretchDraw(Bounds(x, y, graphic->Width(), graphic->Height()), graphic);
}

void TCanvas::StretchDraw(const TRect& rect, TGraphic* graphic)
{
    if (graphic && !graphic->Empty())
        graphic->Draw(*this, rect);
}

void TCanvas::CopyRect(const TRect& dest, const TCanvas& source, const TRect& sourceRect)
{
    if (source.image_)
        Blit(*source.image_, ToQRect(sourceRect).translated(source.origin_),
            ToQRect(dest).translated(origin_));
}

void TCanvas::DrawImage(const TRect& rect, const QImage& image)
{
    Blit(image, LogicalRect(image), ToQRect(rect).translated(origin_));
}

// Copies from (source image coordinates) to to (this canvas's surface coordinates), clipped;
// both in logical pixels.
void TCanvas::Blit(const QImage& source, const QRect& from, const QRect& to)
{
    if (!CanDraw() || source.isNull() || from.isEmpty() || to.isEmpty())
        return;
    if (painter_) { // placed, and scaled by the device
        WithPainter([&](QPainter& painter) {
            painter.drawImage(
                QRectF(to.translated(-origin_)), source, QRectF(DeviceRect(source, from)));
        });
        return;
    }
    if (&source == image_) { // copying within one image: read from a snapshot
        const QImage snapshot = source.copy();
        Blit(snapshot, from, to);
        return;
    }
    const bool sameDensity = source.devicePixelRatio() == image_->devicePixelRatio();
    if (from.size() == to.size() && sameDensity
        && RawCompatible(source.format(), image_->format())) {
        CopyBlock(source, DeviceRect(source, from), DeviceRect(*image_, to));
        return;
    }
    QPainter painter(image_);
    painter.setClipRect(ClipRect());
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QRectF(to), source, QRectF(DeviceRect(source, from)));
}

// A 1:1 copy of 32-bit pixels, row by row, of the part that lies in the source image and in the
// clip; from and to in device pixels.
void TCanvas::CopyBlock(const QImage& source, const QRect& from, const QRect& to)
{
    const QPoint shift = to.topLeft() - from.topLeft();
    const QRect target = (from & source.rect()).translated(shift) & DeviceRect(*image_, ClipRect());
    if (target.isEmpty())
        return;
    const QPoint sourceTopLeft = target.topLeft() - shift;
    const std::size_t rowBytes = std::size_t(target.width()) * 4;
    uchar* destBits = image_->bits();
    const uchar* sourceBits = source.constBits();
    const qsizetype destStride = image_->bytesPerLine();
    const qsizetype sourceStride = source.bytesPerLine();
    for (int row = 0; row < target.height(); ++row) {
        std::memcpy(destBits + (target.top() + row) * destStride + target.left() * 4,
            sourceBits + (sourceTopLeft.y() + row) * sourceStride + sourceTopLeft.x() * 4,
            rowBytes);
    }
}
