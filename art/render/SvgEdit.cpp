/*
 * Streams the SVG through an XML reader and writer, copying every token unchanged except the start
 * tags of elements whose id is to be shown or hidden or is "backdrop"; those are rewritten with a
 * new display value. The backdrop's fill is read as a colour and handed back separately. After the
 * stream ends, a reader error or an id that never appeared fails the edit, and *result is written
 * only when everything succeeds.
 */
#include "render/SvgEdit.h"

#include <QSet>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

constexpr QLatin1StringView kBackdropId{"backdrop"};

// The fill of an element, from its fill attribute or a "fill:" declaration in its style attribute.
QString fillOf(const QXmlStreamAttributes& attributes) {
  QString fill = attributes.value(QLatin1StringView("fill")).toString();
  const QString style = attributes.value(QLatin1StringView("style")).toString();
  // A fill declaration in style overrides the fill attribute, and a later declaration overrides an
  // earlier one: fill="red" with style "fill: blue" gives blue.
  for (const QString& declaration : style.split(u';', Qt::SkipEmptyParts)) {
    const qsizetype colon = declaration.indexOf(u':');
    // A colon at position 0 has no property name before it and is ignored.
    if (colon > 0 && declaration.left(colon).trimmed() == u"fill")
      fill = declaration.mid(colon + 1).trimmed();
  }
  return fill.trimmed();
}

// Replaces the display attribute and removes any display declaration from the style attribute, which
// would otherwise win over it.
QXmlStreamAttributes withDisplay(const QXmlStreamAttributes& attributes, const QString& display) {
  QXmlStreamAttributes result;
  for (const QXmlStreamAttribute& attribute : attributes) {
    if (attribute.namespaceUri().isEmpty() && attribute.name() == u"display") continue;
    if (attribute.namespaceUri().isEmpty() && attribute.name() == u"style") {
      QStringList kept;
      for (const QString& declaration : attribute.value().toString().split(u';', Qt::SkipEmptyParts)) {
        if (declaration.section(u':', 0, 0).trimmed() != u"display") kept += declaration;
      }
      // A style left with no declarations is dropped entirely instead of being written empty.
      if (!kept.isEmpty()) result.append(QStringLiteral("style"), kept.join(u';'));
      continue;
    }
    result.append(attribute);
  }
  // Callers always pass a non-empty value here, since a backdrop that is neither shown nor hidden
  // is set to none.
  result.append(QStringLiteral("display"), display);
  return result;
}

}  // namespace

bool editSvg(const QByteArray& source, const QStringList& show, const QStringList& hide, EditedSvg* result,
             QString* error) {
  const QSet<QString> toShow(show.begin(), show.end());
  const QSet<QString> toHide(hide.begin(), hide.end());
  QSet<QString> found;
  QColor backdrop;

  QByteArray document;
  QXmlStreamReader reader(source);
  QXmlStreamWriter writer(&document);
  while (!reader.atEnd()) {
    reader.readNext();
    // Stopping before writing keeps the broken token out of the output; the error is reported
    // after the loop.
    if (reader.hasError()) break;
    if (reader.tokenType() != QXmlStreamReader::StartElement) {
      writer.writeCurrentToken(reader);
      continue;
    }
    const QXmlStreamAttributes attributes = reader.attributes();
    const QString id = attributes.value(QLatin1StringView("id")).toString();
    if (id.isEmpty() || !(toShow.contains(id) || toHide.contains(id) || id == kBackdropId)) {
      writer.writeCurrentToken(reader);
      continue;
    }
    found.insert(id);
    QString display = toShow.contains(id) ? QStringLiteral("inline") : QString();
    // Set after the show value, so an id in both lists ends up hidden.
    if (toHide.contains(id)) display = QStringLiteral("none");
    if (id == kBackdropId) {
      const QString fill = fillOf(attributes);
      backdrop = QColor::fromString(fill);
      if (!backdrop.isValid()) {
        *error = QStringLiteral("the backdrop's fill '%1' is not a plain colour").arg(fill);
        return false;
      }
      // The backdrop is never drawn, even when listed in show.
      display = QStringLiteral("none");
    }
    writer.writeStartElement(reader.namespaceUri().toString(), reader.name().toString());
    // Namespace declarations must follow the start element and come before its attributes for the
    // writer to attach them to it.
    for (const QXmlStreamNamespaceDeclaration& declaration : reader.namespaceDeclarations()) {
      writer.writeNamespace(declaration.namespaceUri().toString(), declaration.prefix().toString());
    }
    writer.writeAttributes(withDisplay(attributes, display));
  }
  if (reader.hasError()) {
    *error = QStringLiteral("not a well-formed SVG file: line %1, column %2: %3")
                 .arg(reader.lineNumber())
                 .arg(reader.columnNumber())
                 .arg(reader.errorString());
    return false;
  }
  QStringList missing;
  // An id named twice, for example in both show and hide, is reported only once.
  for (const QString& id : show + hide) {
    if (!found.contains(id) && !missing.contains(id)) missing += id;
  }
  if (!missing.isEmpty()) {
    *error = QStringLiteral("no element with id %1").arg(missing.join(QStringLiteral(", ")));
    return false;
  }
  result->document = document;
  result->backdrop = backdrop;
  return true;
}
