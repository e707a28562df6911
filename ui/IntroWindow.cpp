#include "ui/IntroWindow.h"

#include "resources/WindowPictures.h"
#include "ui/ProgramResources.h"
#include "ui/WindowRequest.h"
#include "ui/toolkit/ClickRegion.h"

namespace wingdock {
namespace {

// The picture's two panels: FSX on the left, FS9 (FS2004) on the right.
constexpr ControlLayout kLayout[] = {
    {.name = L"CmdFSX",
     .kind = ControlKind::ClickRegion,
     .bounds = {.left = 16, .top = 128, .width = 289, .height = 313},
     .tabIndex = 0},
    {.name = L"Label1",
     .kind = ControlKind::ClickRegion,
     .bounds = {.left = 344, .top = 128, .width = 289, .height = 313},
     .tabIndex = 1},
};

// The two panels as the click regions they are, checked against the table as it compiles.
constexpr ControlSlot<ClickRegion> kFsxPanel = SlotOf<ClickRegion>(kLayout, L"CmdFSX");
constexpr ControlSlot<ClickRegion> kFs2004Panel = SlotOf<ClickRegion>(kLayout, L"Label1");

}  // namespace

FrmIntro::FrmIntro() : PictureWindow(ProgramWindowArt(), L"Wingdock", IDP_INTRO, kLayout) {}

std::span<const ControlLayout> FrmIntro::Layout() noexcept { return kLayout; }

void FrmIntro::ConnectEvents() {
    ClickRegion& fsx = ControlAt(kFsxPanel);
    ClickRegion& fs2004 = ControlAt(kFs2004Panel);
    // The switch is the program's to make, once this click has been handled.
    fsx.OnClick([] { RequestWindow(WindowKind::FSX); });
    fs2004.OnClick([] { RequestWindow(WindowKind::FS9); });
    // The keys match the pictures: X on the FSX box, 9 on the FS9 cover.
    fsx.SetMeaning(L"Install add-ons into FSX", {{.key = 'X'}});
    fs2004.SetMeaning(L"Install add-ons into FS2004", {{.key = '9'}, {.key = VK_NUMPAD9}});
    fsx.SetAccessibleName(L"FSX");
    fs2004.SetAccessibleName(L"FS2004");
}

}  // namespace wingdock
