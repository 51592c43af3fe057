#pragma once

// The layouts name Windows' Japanese fonts, which Linux lacks and fontconfig would replace with a Latin
// font: map them to the IPA fonts, then to Noto CJK.
void substituteLayoutFonts();
