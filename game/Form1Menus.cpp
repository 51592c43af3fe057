// The cheat freezes the spray by its timer alone: Interval 0 is frozen. Quitting unloads all three
// screens; the program ends once the handler returns.
#include "game/Form1.h"
#include "game/SprayIntervals.h"
#include "platform/forms/Forms.h"
#include "platform/forms/MessageBoxes.h"

void Form1::IDMstop_Click() {
  tmr殺虫剤->setInterval(0);
}

void Form1::IDMmoto_Click() {
  tmr殺虫剤->setInterval(kSprayInterval);
}

void Form1::IDMEnd_Click() {
  quit();
}

void Form1::cmdEnd_Click() {
  for (const char* question : {"やめる？", "やだ！", "いーやだー", "わいの負けや"})
    if (forms().MsgBox(QString::fromUtf8(question), kMsgOkCancelCritical) != kIdOk) return;
  quit();
}

void Form1::quit() {
  forms().Unload(*this);
  forms().Unload(win_);
  forms().Unload(lose_);
}
