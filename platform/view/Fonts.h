#pragma once
#include <QString>
#include <QStringList>
#include <functional>

// The layouts name Windows' Japanese fonts, which Linux lacks and fontconfig would replace with a Latin
// font: map them to the IPA fonts, then to Noto CJK.
void substituteLayoutFonts();

// Every name of the face that text asked for in `family` is drawn with: each family name its font file
// gives it, in each language the file has. The names come from the file itself, so they do not depend
// on the locale, in which fontconfig and Qt report a family by the name of that locale's language
// ("IPA P明朝" under ja_JP for IPAPMincho).
QStringList drawnFaceNames(const QString& family);

// What to tell the player when a face that stands in for the layouts' fonts is not the face text asked
// for in it is drawn with: a line for each such face, in Japanese and English, naming the face and the
// Debian package that provides it. `namesOfDrawnFace` is drawnFaceNames on a real machine. Empty when
// every face is there.
QString missingFontNotice(const std::function<QStringList(const QString& family)>& namesOfDrawnFace);

// Writes the notice for this machine's fonts on standard error, if there is one. The game goes on with
// whatever face fontconfig picks instead.
void reportMissingFonts();
