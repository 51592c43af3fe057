// artrender: renders one SVG drawing of the game to a bitmap of an exact pixel size at build time.
#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QSvgRenderer>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "render/BitmapFiles.h"
#include "render/RenderOptions.h"
#include "render/SvgEdit.h"

namespace {

// What the SVG renderer complained about. It reports unknown elements, unresolved references and the
// like as warnings and draws on regardless; a drawing with such a fault must fail the build instead.
QStringList svgComplaints;

void collectSvgComplaints(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type != QtDebugMsg && type != QtInfoMsg && qstrcmp(context.category, "qt.svg") == 0) {
    svgComplaints += message;
    return;
  }
  std::fprintf(stderr, "%s\n", qUtf8Printable(message));
}

int fail(const QString& message) {
  std::fprintf(stderr, "artrender: error: %s\n", qUtf8Printable(message));
  return 1;
}

// Paints the drawing as vectors: turned, mirrored and scaled about the centre of the picture.
QImage paint(QSvgRenderer& renderer, const QColor& backdrop, const RenderOptions& options) {
  QImage image(options.width, options.height, QImage::Format_ARGB32_Premultiplied);
  image.fill(backdrop.isValid() ? backdrop : QColor(Qt::transparent));

  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing, !options.crisp);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, !options.crisp);
  const double w = options.width, h = options.height;
  painter.translate(w / 2, h / 2);
  if (options.flipX) painter.scale(-1, 1);
  painter.rotate(options.rotation);
  painter.scale(options.scale, options.scale);

  QRectF target(-w / 2, -h / 2, w, h);
  if (options.rotation != 0) {
    // A turned drawing keeps its proportions: it is scaled so that its short side spans the picture's
    // short side, so an 85 x 77 drawing turned a quarter fills a 77 x 85 picture exactly.
    const QSizeF own = renderer.viewBoxF().size();
    const double scale = std::min(w, h) / std::min(own.width(), own.height());
    target = QRectF(-own.width() * scale / 2, -own.height() * scale / 2, own.width() * scale,
                    own.height() * scale);
  }
  renderer.render(&painter, target);
  painter.end();
  return image;
}

// A quarter turn is made on the pixels of the upright rendering, so that a turned picture is exactly the
// upright one turned (the munching and the dead cockroach match the layout cockroach to the pixel).
// Gives a null image where the upright rendering would not sit on whole pixels; the drawing is then
// turned as vectors.
QImage renderQuarterTurn(QSvgRenderer& renderer, const QColor& backdrop, const RenderOptions& options) {
  const QSizeF own = renderer.viewBoxF().size();
  const double fit = std::min(options.width, options.height) / std::min(own.width(), own.height());
  const QSizeF upright = own * fit;
  const bool sideways = std::fmod(std::abs(options.rotation), 180) == 90;
  const QSize turned = sideways ? upright.transposed().toSize() : upright.toSize();
  if (QSizeF(turned) != (sideways ? upright.transposed() : upright) || (options.width - turned.width()) % 2 ||
      (options.height - turned.height()) % 2)
    return {};

  RenderOptions plain = options;
  plain.width = qRound(upright.width());
  plain.height = qRound(upright.height());
  plain.rotation = 0;
  plain.flipX = false;
  QImage pixels = paint(renderer, backdrop, plain).transformed(QTransform().rotate(options.rotation));
  if (options.flipX) pixels = pixels.mirrored(true, false);

  QImage image(options.width, options.height, QImage::Format_ARGB32_Premultiplied);
  image.fill(backdrop.isValid() ? backdrop : QColor(Qt::transparent));
  QPainter painter(&image);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.drawImage(QPoint((options.width - turned.width()) / 2, (options.height - turned.height()) / 2),
                    pixels);
  return image;
}

QImage render(QSvgRenderer& renderer, const QColor& backdrop, const RenderOptions& options) {
  if (options.rotation != 0 && std::fmod(options.rotation, 90) == 0) {
    const QImage turned = renderQuarterTurn(renderer, backdrop, options);
    if (!turned.isNull()) return turned;
  }
  return paint(renderer, backdrop, options);
}

bool encode(const QImage& image, OutputFormat format, QByteArray* bytes, QString* error) {
  switch (format) {
    case OutputFormat::Bmp24:
      *bytes = encodeBmp24(image);
      return true;
    case OutputFormat::Bmp8:
      *bytes = encodeBmp8(image);
      return true;
    case OutputFormat::Ico16:
      *bytes = encodeIco16(image);
      return true;
    case OutputFormat::Png: {
      QBuffer buffer(bytes);
      buffer.open(QIODevice::WriteOnly);
      if (!image.convertToFormat(QImage::Format_ARGB32).save(&buffer, "PNG")) {
        *error = QStringLiteral("could not encode PNG");
        return false;
      }
      return true;
    }
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  // No QGuiApplication: the tool runs on build machines without a display, and the drawings hold no
  // text (lettering is drawn as paths), so painting shapes onto a QImage needs no platform plugin.
  QCoreApplication app(argc, argv);

  RenderOptions options;
  QString error;
  QStringList args = QCoreApplication::arguments().mid(1);
  if (!parseRenderOptions(args, &options, &error)) {
    std::fprintf(stderr, "%s", qUtf8Printable(renderUsage()));
    return fail(error);
  }

  QFile input(options.input);
  if (!input.open(QIODevice::ReadOnly)) {
    return fail(QStringLiteral("cannot read %1: %2").arg(options.input, input.errorString()));
  }
  EditedSvg svg;
  if (!editSvg(input.readAll(), options.show, options.hide, &svg, &error)) {
    return fail(QStringLiteral("%1: %2").arg(options.input, error));
  }
  qInstallMessageHandler(collectSvgComplaints);
  QSvgRenderer renderer;
  const bool loaded = renderer.load(svg.document) && renderer.isValid() && !renderer.viewBoxF().isEmpty();
  const QImage image = loaded ? render(renderer, svg.backdrop, options) : QImage();
  if (!loaded || !svgComplaints.isEmpty()) {
    return fail(QStringLiteral("%1: not a drawing the SVG renderer accepts%2%3")
                    .arg(options.input, svgComplaints.isEmpty() ? QString() : QStringLiteral(":\n  "),
                         svgComplaints.join(QStringLiteral("\n  "))));
  }

  QByteArray bytes;
  if (!encode(image, options.format, &bytes, &error)) {
    return fail(QStringLiteral("%1: %2").arg(options.output, error));
  }
  QSaveFile output(options.output);
  if (!output.open(QIODevice::WriteOnly) || output.write(bytes) != bytes.size() || !output.commit()) {
    return fail(QStringLiteral("cannot write %1: %2").arg(options.output, output.errorString()));
  }
  return 0;
}
