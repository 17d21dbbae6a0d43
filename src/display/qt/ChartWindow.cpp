/*
 * A chart widget that keeps its drawing in an off-screen picture of fixed size. Drawing calls
 * paint into the picture and schedule an update, and paintEvent copies the requested rectangle to
 * the screen. Clear only marks the picture blank; the fill happens in FillIfBlank at the next
 * PrintText, DrawLine or paint. User coordinates are mapped to picture pixels through the user
 * scale. That scale starts as the pixel size itself, so the mapping leaves points unchanged until
 * SetUserScale is called.
 */
#include "display/qt/ChartWindow.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QPen>
#include <QScreen>

namespace delkamo {

namespace {

constexpr double InchesPerMetre = 1.0 / 0.0254;

// The picture carries the screen's logical DPI so that point sizes come out as on
// the screen.
QImage BlankPicture(QSize size) {
    QImage picture(size, QImage::Format_RGB32);
    const QScreen* screen = QGuiApplication::primaryScreen();
    picture.setDotsPerMeterX(qRound(screen->logicalDotsPerInchX() * InchesPerMetre));
    picture.setDotsPerMeterY(qRound(screen->logicalDotsPerInchY() * InchesPerMetre));
    return picture;
}

}  // namespace

ChartWindow::ChartWindow(QSize clientSize)
    : picture_(BlankPicture(clientSize)),
      font_(QGuiApplication::font()),
      userScale_(QPointF(0, 0), QSizeF(clientSize)) {
    // paintEvent covers its whole rectangle from the picture, so Qt need not erase the background
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// The fill waits for the next drawing or painting, so that a clear right after
// another (as on a window shown for the first time) fills the picture only once.
void ChartWindow::Clear() {
    blank_ = true;
    update();
}

void ChartWindow::FillIfBlank() {
    if (!blank_) return;
    picture_.fill(palette().color(QPalette::Window));
    blank_ = false;
}

void ChartWindow::SetFont(const QString& name, int points) {
    font_ = QFont(name, points);
    // The cached ascent belongs to the old font and is measured again at the next PrintText.
    ascent_.reset();
    update();
}

void ChartWindow::SetTextColour(const QColor& colour) {
    textColour_ = colour;
    update();
}

void ChartWindow::SetLineWidth(int pixels) {
    lineWidth_ = pixels;
    update();
}

void ChartWindow::SetUserScale(double left, double top, double right, double bottom) {
    userScale_ = QRectF(QPointF(left, top), QPointF(right, bottom));
    update();
}

void ChartWindow::SetCurrentPosition(QPointF user) {
    currentPosition_ = user;
    update();
}

void ChartWindow::PrintText(const QString& text) {
    FillIfBlank();
    // drawText places the baseline at its point, so adding the ascent puts the top of the text at
    // the current position.
    if (!ascent_) ascent_ = QFontMetricsF(font_, &picture_).ascent();
    QPainter painter(&picture_);
    painter.setFont(font_);
    painter.setPen(textColour_);
    painter.drawText(ToPixels(currentPosition_) + QPointF(0, *ascent_), text);
    update();
}

void ChartWindow::DrawLine(QPointF userFrom, QPointF userTo, const QColor& colour) {
    FillIfBlank();
    QPainter painter(&picture_);
    QPen pen(colour, lineWidth_, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    // A cosmetic pen keeps its width in pixels whatever the painter's transform.
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.drawLine(ToPixels(userFrom), ToPixels(userTo));
    update();
}

void ChartWindow::paintEvent(QPaintEvent* event) {
    FillIfBlank();
    QPainter painter(this);
    painter.drawImage(event->rect(), picture_, event->rect());
}

QPointF ChartWindow::ToPixels(QPointF user) const {
    // With a scale from 0 to 10 and a picture 320 pixels wide, user x 1.5 maps to 1.5 * 320 / 10 =
    // 48 pixels.
    return {(user.x() - userScale_.left()) * picture_.width() / userScale_.width(),
            (user.y() - userScale_.top()) * picture_.height() / userScale_.height()};
}

}  // namespace delkamo
