#include "platform/desktop/PlatformFailure.h"

#include <QRegularExpression>

void PlatformFailure::note(const QString& category, const QString& text) {
  // Qt names each plugin it tried in its category qt.qpa.plugin; the X11 plugin says when it cannot
  // connect, and the Wayland plugin when it cannot make its display (errno's words follow).
  static const QRegularExpression notFound(
      QStringLiteral("^Could not find the Qt platform plugin \"([^\"]*)\""));
  static const QRegularExpression notLoaded(
      QStringLiteral("^Could not load the Qt platform plugin \"([^\"]*)\""));
  if (category == QLatin1String("qt.qpa.plugin")) {
    if (const QRegularExpressionMatch match = notFound.match(text); match.hasMatch())
      missing << match.captured(1);
    if (const QRegularExpressionMatch match = notLoaded.match(text); match.hasMatch())
      unloadable << match.captured(1);
  }
  if (category == QLatin1String("qt.qpa.xcb") &&
      text.startsWith(QLatin1String("could not connect to display")))
    x11Unreachable = true;
  if (text.startsWith(QLatin1String("Failed to create wl_display"))) waylandUnreachable = true;
}
