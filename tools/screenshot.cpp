// Lays out the simulators' stock folders and pins the dialog font (ScreenshotPrefix), starts
// Wingdock.exe in the simulators' Microsoft Games folder, goes to the window asked for by
// clicking the intro's controls, and writes its client area, as the screen shows it, as a PNG.
// The window is drawn at the display scaling Wine runs at (tools/screenshot.sh --scale sets
// it); the layout's points are scaled to the window's DPI.
// Usage: wingdock_screenshot <intro|fs9|fsx> <output.png>
#include <windows.h>
#include <wincodec.h>
#include <wrl/client.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "ScreenshotPrefix.h"

#include "support/Colours.h"
#include "support/LayoutPoints.h"
#include "support/ReadBack.h"
#include "support/RealInput.h"
#include "support/RunningProgram.h"
#include "support/Waiting.h"
#include "ui/IntroWindow.h"
#include "ui/SimulatorWindowVariants.h"
#include "ui/toolkit/DpiScale.h"

namespace {

using Microsoft::WRL::ComPtr;
using namespace wingdock;
using namespace wingdock::test;

// The pale yellow of the pictures' panels.
constexpr COLORREF kPanelYellow = RGB(255, 245, 173);
// Client points of each picture's panel that no control covers: the intro's above the
// FSX click region, the install windows' beside the root list.
constexpr POINT kIntroPanel{160, 100};
constexpr POINT kInstallPanel{30, 300};

// True once the window is painted on the screen: neither it nor a control of its layout
// waits to be painted, and the screen shows the panel's yellow at `panel` (96 DPI points,
// scaled to the window's DPI).
bool ShownOnScreen(HWND window, std::span<const ControlLayout> layout, POINT panel) {
    if (GetUpdateRect(window, nullptr, FALSE)) {
        return false;
    }
    const DpiScale scale(WindowDpi(window));
    for (const ControlLayout& control : layout) {
        const HWND shown = ChildWindowFromPointEx(window, scale(MiddleOf(control.bounds)), CWP_SKIPINVISIBLE);
        if (shown != nullptr && GetUpdateRect(shown, nullptr, FALSE)) {
            return false;
        }
    }
    const POINT at = scale(panel);
    return Near(ScreenOfClient(window).At(at.x, at.y), kPanelYellow, 4);
}

bool WritePng(const std::wstring& path, const Pixels& pixels) {
    ComPtr<IWICImagingFactory> factory;
    ComPtr<IWICStream> stream;
    ComPtr<IWICBitmapEncoder> encoder;
    ComPtr<IWICBitmapFrameEncode> frame;
    WICPixelFormatGUID format = GUID_WICPixelFormat32bppBGRA;
    const UINT width = UINT(pixels.Width());
    const UINT height = UINT(pixels.Height());
    const UINT stride = width * 4;
    return SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                      IID_PPV_ARGS(factory.GetAddressOf()))) &&
           SUCCEEDED(factory->CreateStream(stream.GetAddressOf())) &&
           SUCCEEDED(stream->InitializeFromFilename(path.c_str(), GENERIC_WRITE)) &&
           SUCCEEDED(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, encoder.GetAddressOf())) &&
           SUCCEEDED(encoder->Initialize(stream.Get(), WICBitmapEncoderNoCache)) &&
           SUCCEEDED(encoder->CreateNewFrame(frame.GetAddressOf(), nullptr)) && SUCCEEDED(frame->Initialize(nullptr)) &&
           SUCCEEDED(frame->SetSize(width, height)) && SUCCEEDED(frame->SetPixelFormat(&format)) &&
           SUCCEEDED(frame->WritePixels(height, stride, stride * height,
                                        reinterpret_cast<BYTE*>(const_cast<DWORD*>(pixels.Data())))) &&
           SUCCEEDED(frame->Commit()) && SUCCEEDED(encoder->Commit());
}

// Moves the pointer to the screen's corner farthest from the window, so nothing in the
// picture is drawn as pointed at.
void MovePointerOff(HWND window) {
    RECT bounds{};
    GetWindowRect(window, &bounds);
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    const bool right = bounds.left + bounds.right < width;
    const bool bottom = bounds.top + bounds.bottom < height;
    MoveMouseTo(POINT{right ? width - 1 : 0, bottom ? height - 1 : 0});
}

int Fail(const char* what) {
    std::fprintf(stderr, "wingdock_screenshot: %s\n", what);
    return 1;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) {
        return Fail("usage: wingdock_screenshot <intro|fs9|fsx> <output.png>");
    }
    const std::wstring_view which = argv[1];
    const SimulatorVariant* variant = which == L"fsx"   ? &FsxWindowVariant
                                      : which == L"fs9" ? &Fs9WindowVariant
                                                        : nullptr;
    if (variant == nullptr && which != L"intro") {
        return Fail("the window must be intro, fs9 or fsx");
    }
    try {
        screenshot::PrepareScreenshotPrefix();
    } catch (const std::runtime_error& error) {
        return Fail(error.what());
    }
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

    // Started in Microsoft Games, the add-on list opens there, beside the two roots.
    const RunningProgram program(screenshot::kMicrosoftGames);
    if (!program.Started()) {
        return Fail("could not start Wingdock.exe");
    }
    HWND window = program.WaitForWindow(L"Wingdock");
    if (window == nullptr) {
        return Fail("the intro window did not appear");
    }
    MovePointerOff(window);
    if (!PumpUntil([&] { return ShownOnScreen(window, FrmIntro::Layout(), kIntroPanel); }, std::chrono::seconds(30))) {
        return Fail("the intro window was not shown on the screen");
    }
    SimulatorLayoutTable installLayout{};
    if (variant != nullptr) {
        // The intro's panels lead to the install windows: FSX on the left, FS9 on the right.
        const ControlLayout* panel =
            FindControl(FrmIntro::Layout(), variant == &FsxWindowVariant ? L"CmdFSX" : L"Label1");
        if (panel == nullptr) {
            return Fail("the intro's layout has no control for that window");
        }
        const POINT middle = DpiScale(WindowDpi(window))(MiddleOf(panel->bounds));
        ClickAt(ScreenPointOf(window, middle.x, middle.y));
        window = program.WaitForWindow(std::wstring(variant->caption).c_str());
        if (window == nullptr) {
            return Fail("the install window did not appear");
        }
        MovePointerOff(window);
        installLayout = SimulatorLayout(*variant);
    }
    const std::span<const ControlLayout> layout =
        variant != nullptr ? std::span<const ControlLayout>(installLayout) : FrmIntro::Layout();
    SetForegroundWindow(window);
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    if (!PumpUntil([&] { return ShownOnScreen(window, layout, variant != nullptr ? kInstallPanel : kIntroPanel); },
                   std::chrono::seconds(30))) {
        return Fail("the window was not painted on the screen");
    }

    Pixels shown = ScreenOfClient(window);
    for (DWORD& pixel : std::span(shown.Data(), size_t(shown.Width()) * size_t(shown.Height()))) {
        pixel |= 0xFF000000;  // the screen has no alpha: make every pixel opaque
    }
    const bool written = WritePng(argv[2], shown);

    PostMessageW(window, WM_CLOSE, 0, 0);
    program.WaitForExit(10000);
    CoUninitialize();
    return written ? 0 : Fail("could not write the PNG");
}
