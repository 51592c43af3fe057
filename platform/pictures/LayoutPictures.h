#pragma once
#include <QImage>
#include <QString>

// A picture of a screen's layout, embedded in the executable and loaded once.
QImage layoutPicture(const QString& name);
