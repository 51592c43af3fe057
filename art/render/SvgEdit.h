// Prepares an SVG document for one picture: switches elements on and off by id and takes out the backdrop.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QString>
#include <QStringList>

struct EditedSvg {
  QByteArray document;  // the SVG to hand to the renderer
  QColor backdrop;      // fill of the element with id "backdrop"; invalid if there is none
};

// Sets display="inline" on every id in `show` and display="none" on every id in `hide` (hide wins), and
// display="none" on the backdrop element, whose fill is returned instead so that the caller can paint it
// flat under a rotated or mirrored drawing. Returns false with a reason in *error if the document is not
// well-formed XML, an id is missing, or the backdrop's fill is not a plain colour.
bool editSvg(const QByteArray& source, const QStringList& show, const QStringList& hide, EditedSvg* result,
             QString* error);
