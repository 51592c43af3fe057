// Does not compile, on purpose: the test layout_wrong_parent builds it and expects the compiler to say
// that a menu row's parent must be the slot of a menu item.
#include <vector>

#include "platform/layout/ControlRow.h"

struct WrongParentScreen {
  MenuItem* IDMmen = nullptr;
  OptionButton* opt着陸 = nullptr;
  MenuItem* IDMEnd = nullptr;
};

const std::vector<ControlRow<WrongParentScreen>> rows{
    {.name = "IDMmen", .caption = "メニュー", .slot = &WrongParentScreen::IDMmen},
    {.name = "IDMEnd",
     .caption = "終了",
     .parent = &WrongParentScreen::opt着陸,
     .slot = &WrongParentScreen::IDMEnd},
};
