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

}  // namespace

FrmIntro::FrmIntro() : PictureWindow(ProgramWindowArt(), L"Wingdock", IDP_INTRO, kLayout) {}

std::span<const ControlLayout> FrmIntro::Layout() noexcept { return kLayout; }

void FrmIntro::ConnectEvents() {
    ControlNamed<ClickRegion>(L"CmdFSX").OnClick([] { RequestWindow(WindowKind::FSX); });
    ControlNamed<ClickRegion>(L"Label1").OnClick([] { RequestWindow(WindowKind::FS9); });
    // The keys match the pictures: X on the FSX box, 9 on the FS9 cover.
    ControlNamed<ClickRegion>(L"CmdFSX").SetMeaning(L"Install add-ons into FSX", {{.key = 'X'}});
    ControlNamed<ClickRegion>(L"Label1").SetMeaning(L"Install add-ons into FS2004",
                                                    {{.key = '9'}, {.key = VK_NUMPAD9}});
    ControlNamed<ClickRegion>(L"CmdFSX").SetAccessibleName(L"FSX");
    ControlNamed<ClickRegion>(L"Label1").SetAccessibleName(L"FS2004");
}

}  // namespace wingdock
