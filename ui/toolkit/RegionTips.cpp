#include "ui/toolkit/RegionTips.h"

#include "engine/base/SystemError.h"
#include "ui/toolkit/Fonts.h"

#include <commctrl.h>

#include <utility>

namespace wingdock {
namespace {

constexpr int kMostTipWidth = 400;  // pixels at 96 DPI; longer texts wrap

}  // namespace

RegionTips::~RegionTips() { Destroy(); }

void RegionTips::Create(HWND owner) {
    Destroy();
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof controls;
    controls.dwICC = ICC_BAR_CLASSES;  // the tooltip class
    InitCommonControlsEx(&controls);
    owner_ = owner;
    const auto module = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(owner, GWLP_HINSTANCE));
    SetLastError(ERROR_SUCCESS);  // a failure may set none; an earlier call's must not show
    tip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                           CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr, module, nullptr);
    if (tip_ == nullptr) {
        ThrowLastError(L"create the tooltips of the window's click regions", {});
    }
}

void RegionTips::Destroy() noexcept {
    if (tip_ != nullptr && IsWindow(tip_)) {
        DestroyWindow(tip_);
    }
    tip_ = nullptr;
    owner_ = nullptr;
}

TTTOOLINFOW RegionTips::ToolInfo(UINT id, const Rect& placed) const {
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_SUBCLASS;  // the tooltip watches the owner's mouse messages itself
    tool.hwnd = owner_;
    tool.uId = id;
    tool.rect = placed.AsRECT();
    return tool;
}

void RegionTips::Add(UINT id, const Rect& placed, const std::wstring& text) {
    TTTOOLINFOW tool = ToolInfo(id, placed);
    std::wstring copy = text;  // the control keeps its own copy
    tool.lpszText = copy.data();
    if (!SendMessageW(tip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool))) {
        throw SystemError(L"add the tooltip \"" + text + L"\"", {}, L"the tooltip control refused it");
    }
}

void RegionTips::Move(UINT id, const Rect& placed) {
    TTTOOLINFOW tool = ToolInfo(id, placed);
    SendMessageW(tip_, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&tool));
}

void RegionTips::SetScale(const DpiScale& scale) {
    Font font = MakeFont({}, scale);  // the dialog font
    SendMessageW(tip_, WM_SETFONT, reinterpret_cast<WPARAM>(font.Get()), FALSE);
    font_ = std::move(font);
    SendMessageW(tip_, TTM_SETMAXTIPWIDTH, 0, scale(kMostTipWidth));
}

}  // namespace wingdock
