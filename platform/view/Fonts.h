#pragma once
#include <QString>
#include <QStringList>

// The layouts name Windows' Japanese fonts, which Linux lacks and fontconfig would replace with a Latin
// font: map them to the IPA fonts, then to Noto CJK.
void substituteLayoutFonts();

// What to tell the player when IPA fonts that stand in for the layouts' fonts are not among the given
// font families: a line for each missing face, in Japanese and English, naming the face and the Debian
// package that provides it. Empty when none is missing.
QString missingFontNotice(const QStringList& families);

// Writes the notice for this machine's fonts on standard error, if there is one. The game goes on with
// whatever face fontconfig picks instead.
void reportMissingFonts();
