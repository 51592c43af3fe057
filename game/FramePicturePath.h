#pragma once
#include <QString>
#include <cstdint>

class Forms;

// The file of frame n of a picture: <App.Path>/data/<base name><n>.bmp, n in plain decimal digits.
QString FramePicturePath(const Forms& forms, const char* baseName, std::int16_t n);
