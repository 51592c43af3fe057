#include "platform/Label.h"

Label::Label(Screen& screen, QString name) : Control(screen, ControlKind::Label, std::move(name)) {}
