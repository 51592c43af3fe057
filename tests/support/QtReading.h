#pragma once
#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QStringList>
#include <QtGlobal>
#include <functional>

// What Qt's own bitmap reader makes of the bytes, or a null picture. Qt leaves the pixels that an RLE
// stream skips unwritten; read into a picture of the right size and format it keeps what was there, so
// they come out as colour 0, as the game shows them.
inline QImage qtReading(const QByteArray& bytes) {
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "bmp");
  reader.setAutoDetectImageFormat(false);
  QImage picture;
  const QSize size = reader.size();
  if (reader.imageFormat() == QImage::Format_Indexed8 && size.width() > 0 && size.height() > 0) {
    picture = QImage(size, QImage::Format_Indexed8);
    picture.fill(0);
  }
  return reader.read(&picture) ? picture : QImage();
}

// What Qt's message handler got while the work ran: warnings that would reach standard error.
inline QStringList qtMessagesOf(const std::function<void()>& work) {
  static QStringList messages;
  messages.clear();
  const QtMessageHandler previous = qInstallMessageHandler(
      [](QtMsgType, const QMessageLogContext&, const QString& text) { messages << text; });
  work();
  qInstallMessageHandler(previous);
  return messages;
}
