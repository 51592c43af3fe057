#pragma once
#include <QImage>
#include <QString>

// A picture of a screen's layout, embedded in the executable and loaded once; a null picture when the
// executable has none of that name.
QImage layoutPicture(const QString& name);

// Where the embedded picture of that name lives among the executable's resources.
QString layoutPicturePath(const QString& name);
