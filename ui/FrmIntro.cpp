#include "ui/FrmIntro.h"

#include "resources/ResourceIds.h"
#include "ui/ClickRegion.h"
#include "ui/WindowSwitching.h"

namespace wingdock {
namespace {

constexpr ControlLayout kLayout[] = {
    // name      kind                      left  top  width height  tab index
    {L"CmdFSX", ControlKind::ClickRegion, {16, 128, 289, 313}, 0},
    {L"Label1", ControlKind::ClickRegion, {344, 128, 289, 313}, 1},
};

}  // namespace

FrmIntro::FrmIntro() : PictureWindow(L"Wingdock", IDP_INTRO, kLayout) {}

std::span<const ControlLayout> FrmIntro::Layout() noexcept { return kLayout; }

void FrmIntro::ConnectEvents() {
    ControlNamed<ClickRegion>(L"CmdFSX").OnClick([] { ShowWindow(WindowKind::FSX); });
    ControlNamed<ClickRegion>(L"Label1").OnClick([] { ShowWindow(WindowKind::FS9); });
}

}  // namespace wingdock
