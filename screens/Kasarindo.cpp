#include "screens/Kasarindo.h"

#include "game/FramePictures.h"
#include "platform/Forms.h"
#include "platform/FormsError.h"
#include "platform/FramePicturePath.h"

Kasarindo::Kasarindo(Forms& forms) : forms(forms), form1(forms), frmやった(forms), frm死(forms) {
  form1.frmやった = &frmやった;
  form1.frm死 = &frm死;
  frmやった.Form1 = &form1;
  frm死.Form1 = &form1;
  // The game screen's close box quits at once, as the menu's 終了 does.
  form1.onCloseBox = [this] { form1.quit(); };
  frmやった.onCloseBox = [this] { closeResultScreen(frmやった); };
  frm死.onCloseBox = [this] { closeResultScreen(frm死); };
}

// A result screen's close box unloads it; when no window is left on the screen, the hidden game goes
// too, so the program never lingers without a window.
void Kasarindo::closeResultScreen(Screen& screen) {
  forms.Unload(screen);
  if (!form1.Visible() && !frmやった.Visible() && !frm死.Visible()) forms.Unload(form1);
}

QStringList Kasarindo::missingFramePictures() const {
  QStringList problems;
  for (const FramePictureSet& set : kFramePictures) {
    for (int n = 1; n <= set.frames; ++n) {
      try {
        forms.LoadPicture(FramePicturePath(forms, set.baseName, static_cast<std::int16_t>(n)));
      } catch (const FormsError& error) {
        problems << error.message();
      }
    }
  }
  return problems;
}

void Kasarindo::start() {
  forms.dispatch([this] {
    const QStringList problems = missingFramePictures();
    if (!problems.isEmpty())
      throw FormsError(QStringLiteral("絵のフォルダー %1/data に足りない絵があります。\n\n%2")
                           .arg(forms.AppPath(), problems.join(QStringLiteral("\n"))));
    form1.Show();
  });
}
