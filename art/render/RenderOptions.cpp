/*
 * Turns the argument list into RenderOptions: five fixed positions (input, output, width, height,
 * format) followed by named options in any order. Parsing stops at the first bad argument with its
 * reason in *error; the result is built in a local copy and written to *options only after every
 * check passes, so a failure leaves the caller's options unchanged. renderUsage gives the text
 * shown alongside such an error.
 */
#include "render/RenderOptions.h"

namespace {

// Big enough for any picture the game uses, small enough that a typo cannot ask for gigabytes.
constexpr int kMaxSide = 4096;

bool parseSide(const QString& text, const char* what, int* side, QString* error) {
  bool ok = false;
  // toInt rejects text such as "tall" or "1.5", which leaves ok false.
  const int value = text.toInt(&ok);
  if (!ok || value < 1 || value > kMaxSide) {
    *error = QStringLiteral("bad %1 '%2': expected a whole number of pixels from 1 to %3")
                 .arg(QLatin1String(what), text)
                 .arg(kMaxSide);
    return false;
  }
  *side = value;
  return true;
}

bool parseFormat(const QString& text, OutputFormat* format, QString* error) {
  // Names must match exactly and in lower case; "BMP24" is unknown.
  if (text == u"bmp24")
    *format = OutputFormat::Bmp24;
  else if (text == u"bmp8")
    *format = OutputFormat::Bmp8;
  else if (text == u"ico16")
    *format = OutputFormat::Ico16;
  else if (text == u"png")
    *format = OutputFormat::Png;
  else {
    *error = QStringLiteral("unknown format '%1': expected bmp24, bmp8, ico16 or png").arg(text);
    return false;
  }
  return true;
}

QStringList idList(const QString& text) {
  // Empty pieces are skipped, so "a,,b" gives a and b, and "show=" adds nothing.
  return text.split(u',', Qt::SkipEmptyParts);
}

}  // namespace

QString renderUsage() {
  return QStringLiteral(
      "usage: artrender <in.svg> <out-file> <width> <height> <bmp24|bmp8|ico16|png> [option...]\n"
      "options:\n"
      "  rot=DEG        turn the drawing DEG degrees clockwise about the centre of the picture\n"
      "  scale=F        draw the drawing F times its size (0 < F <= 4), about the centre of the picture\n"
      "  flipx          mirror the drawing left to right\n"
      "  show=ID[,ID]   make the SVG elements with these ids visible\n"
      "  hide=ID[,ID]   hide the SVG elements with these ids\n"
      "  crisp          draw without antialiasing\n"
      "An element with id \"backdrop\" is not drawn; its fill colour covers the whole picture instead,\n"
      "untouched by rot and flipx.\n");
}

bool parseRenderOptions(const QStringList& args, RenderOptions* options, QString* error) {
  if (args.size() < 5) {
    *error = QStringLiteral("expected at least 5 arguments, got %1").arg(args.size());
    return false;
  }
  RenderOptions result;
  result.input = args[0];
  result.output = args[1];
  if (!parseSide(args[2], "width", &result.width, error)) return false;
  if (!parseSide(args[3], "height", &result.height, error)) return false;
  if (!parseFormat(args[4], &result.format, error)) return false;

  for (qsizetype i = 5; i < args.size(); ++i) {
    const QString& arg = args[i];
    if (arg.startsWith(u"rot=")) {
      bool ok = false;
      // Any angle is accepted, negative or above 360; a repeated rot= replaces the earlier one.
      result.rotation = arg.mid(4).toDouble(&ok);
      if (!ok) {
        *error = QStringLiteral("bad rotation '%1': expected rot=DEGREES").arg(arg);
        return false;
      }
    } else if (arg.startsWith(u"scale=")) {
      bool ok = false;
      result.scale = arg.mid(6).toDouble(&ok);
      // Written as a negated conjunction so that a NaN, which fails both comparisons, is rejected
      // too.
      if (!ok || !(result.scale > 0 && result.scale <= 4)) {
        *error = QStringLiteral("bad scale '%1': expected scale=F with 0 < F <= 4").arg(arg);
        return false;
      }
    } else if (arg == u"flipx") {
      result.flipX = true;
    } else if (arg == u"crisp") {
      result.crisp = true;
    } else if (arg.startsWith(u"show=")) {
      // Repeated show= or hide= options add up rather than replace each other.
      result.show += idList(arg.mid(5));
    } else if (arg.startsWith(u"hide=")) {
      result.hide += idList(arg.mid(5));
    } else {
      *error = QStringLiteral("unknown option '%1'").arg(arg);
      return false;
    }
  }
  // An icon directory stores each side in one byte, 0 meaning 256.
  if (result.format == OutputFormat::Ico16 && (result.width > 256 || result.height > 256)) {
    *error = QStringLiteral("an icon is at most 256 x 256 pixels, not %1 x %2")
                 .arg(result.width)
                 .arg(result.height);
    return false;
  }
  *options = result;
  return true;
}
