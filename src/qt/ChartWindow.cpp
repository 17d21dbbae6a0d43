#include "qt/ChartWindow.h"

#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>

namespace delkamo {

namespace {

constexpr double InchesPerMetre = 1.0 / 0.0254;

// The picture carries the screen's logical DPI so that point sizes come out as on
// the screen, and the device pixel ratio so that it has a pixel for each pixel of
// the screen.
QImage BlankPicture(QSize size, qreal devicePixelRatio) {
    QImage picture(size * devicePixelRatio, QImage::Format_RGB32);
    picture.setDevicePixelRatio(devicePixelRatio);
    const QScreen* screen = QGuiApplication::primaryScreen();
    picture.setDotsPerMeterX(qRound(screen->logicalDotsPerInchX() * InchesPerMetre));
    picture.setDotsPerMeterY(qRound(screen->logicalDotsPerInchY() * InchesPerMetre));
    return picture;
}

}  // namespace

ChartWindow::ChartWindow(QSize clientSize)
    : picture_(BlankPicture(clientSize, devicePixelRatioF())),
      canvas_(QRectF(QPointF(0, 0), QSizeF(clientSize)), picture_.devicePixelRatio(),
              QGuiApplication::font()) {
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
    canvas_.SetFont(name, points);
    update();
}

void ChartWindow::SetTextColour(const QColor& colour) {
    canvas_.SetTextColour(colour);
    update();
}

void ChartWindow::SetLineWidth(int pixels) {
    canvas_.SetLineWidth(pixels);
    update();
}

void ChartWindow::SetUserScale(double left, double top, double right, double bottom) {
    canvas_.SetUserScale(left, top, right, bottom);
    update();
}

void ChartWindow::SetCurrentPosition(QPointF user) {
    canvas_.SetCurrentPosition(user);
    update();
}

void ChartWindow::PrintText(const QString& text) {
    FillIfBlank();
    QPainter painter(&picture_);
    canvas_.PrintText(painter, text);
    update();
}

void ChartWindow::DrawLine(QPointF userFrom, QPointF userTo, const QColor& colour) {
    FillIfBlank();
    QPainter painter(&picture_);
    canvas_.DrawLine(painter, userFrom, userTo, colour);
    update();
}

void ChartWindow::paintEvent(QPaintEvent* event) {
    FillIfBlank();
    QPainter painter(this);
    const qreal ratio = picture_.devicePixelRatio();
    const QRectF source(QPointF(event->rect().topLeft()) * ratio,
                        QSizeF(event->rect().size()) * ratio);
    painter.drawImage(QRectF(event->rect()), picture_, source);
}

}  // namespace delkamo
