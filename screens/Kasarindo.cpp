#include "screens/Kasarindo.h"

#include "art/FramePictures.h"
#include "game/FramePicturePath.h"
#include "platform/forms/Forms.h"
#include "platform/forms/FormsError.h"
#include "platform/pictures/PictureFiles.h"

// The game screen is made first and keeps references to the result screens made after it.
Kasarindo::Kasarindo(Forms& forms)
    : forms(forms), form1(forms, frmやった, frm死), frmやった(forms, form1), frm死(forms, form1) {
  // The game screen's close box quits at once, as the menu's 終了 does.
  form1.onCloseBox = [this] { form1.quit(); };
  frmやった.onCloseBox = [this] { closeResultScreen(frmやった); };
  frm死.onCloseBox = [this] { closeResultScreen(frm死); };
  // At start-up and at every もう一回: a frame lost during the last game shows before the greeting, not
  // when its animation first comes round.
  form1.beforeLoad = [this] { checkFramePictures(); };
}

// A result screen's close box unloads it; when no window is left on the screen, the hidden game goes
// too, so the program never lingers without a window.
void Kasarindo::closeResultScreen(Screen& screen) {
  forms.Unload(screen);
  if (!form1.Visible() && !frmやった.Visible() && !frm死.Visible()) forms.Unload(form1);
}

// Every frame is read once before each game starts, so that a damaged data folder shows at once and
// not in the middle of a game. A folder that cannot be used is one problem, not one for each of its files;
// the box names the first few problems and stays small, standard error gets them all.
void Kasarindo::checkFramePictures() const {
  const QString folder = forms.AppPath() + QStringLiteral("/data");
  if (const QString problem = pictureFolderProblem(folder); !problem.isEmpty())
    throw FormsError(QStringLiteral("絵のフォルダーを使えません: %1\n理由: %2").arg(folder, problem));

  QStringList box, log;
  for (const FramePictureSet& set : kFramePictures) {
    for (int n = 1; n <= set.frames; ++n) {
      const QString path = FramePicturePath(forms, set.baseName, static_cast<std::int16_t>(n));
      const QString problem = readPictureFile(path).problem;
      if (problem.isEmpty()) continue;
      if (box.size() < kProblemsInBox)
        box << QStringLiteral("%1: %2").arg(path.section(QLatin1Char('/'), -1), problem);
      log << pictureFailure(path, problem);
    }
  }
  if (log.isEmpty()) return;
  if (log.size() > kProblemsInBox) box << QStringLiteral("ほか %1 件").arg(log.size() - kProblemsInBox);
  const QString head =
      QStringLiteral("絵のフォルダー %1 に読めない絵が %2 枚あります。").arg(folder).arg(log.size());
  throw FormsError(head + QStringLiteral("\n\n") + box.join(QLatin1Char('\n')),
                   head + QLatin1Char('\n') + log.join(QLatin1Char('\n')));
}

void Kasarindo::start() {
  forms.dispatch([this] { form1.Show(); });
}
