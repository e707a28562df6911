// Starts Wingdock.exe, goes to the window asked for, and writes its client
// area as a PNG. Usage: wingdock_screenshot <intro|fs9|fsx> <output.png>
#include <windows.h>
#include <wincodec.h>
#include <wrl/client.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "ui/Handles.h"

namespace {

using Microsoft::WRL::ComPtr;
using wingdock::Bitmap;
using wingdock::KernelHandle;
using wingdock::MemoryDc;
using wingdock::WindowDc;
using Clock = std::chrono::steady_clock;

bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    const auto deadline = Clock::now() + limit;
    while (Clock::now() < deadline) {
        if (condition()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return condition();
}

HWND WaitForWindow(const wchar_t* caption) {
    HWND found = nullptr;
    WaitFor(
        [&] {
            found = FindWindowW(nullptr, caption);
            return found != nullptr && IsWindowVisible(found);
        },
        std::chrono::seconds(30));
    return found;
}

// True once the screen shows the window's picture at a client point: the window is
// mapped and painted, so a click there reaches it.
bool ScreenShows(HWND window, int x, int y, COLORREF colour) {
    POINT point{x, y};
    ClientToScreen(window, &point);
    const WindowDc screen(nullptr);
    const COLORREF shown = GetPixel(screen.Get(), point.x, point.y);
    return shown != CLR_INVALID && std::abs(GetRValue(shown) - GetRValue(colour)) <= 4 &&
           std::abs(GetGValue(shown) - GetGValue(colour)) <= 4 && std::abs(GetBValue(shown) - GetBValue(colour)) <= 4;
}

// A left click at a client point. Each event carries the position, so a late pointer
// report from the program can't move the click elsewhere.
void ClickAt(HWND window, int x, int y) {
    POINT point{x, y};
    ClientToScreen(window, &point);
    INPUT inputs[2]{};
    for (INPUT& input : inputs) {
        input.type = INPUT_MOUSE;
        input.mi.dx = static_cast<LONG>((2LL * point.x + 1) * 65535 / (2LL * GetSystemMetrics(SM_CXSCREEN)));
        input.mi.dy = static_cast<LONG>((2LL * point.y + 1) * 65535 / (2LL * GetSystemMetrics(SM_CYSCREEN)));
        input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    }
    inputs[0].mi.dwFlags |= MOUSEEVENTF_LEFTDOWN;
    inputs[1].mi.dwFlags |= MOUSEEVENTF_LEFTUP;
    SendInput(2, inputs, sizeof(INPUT));
}

// Copies the window's client area as it is on screen (picture and controls).
std::vector<unsigned char> CaptureClient(HWND window, int& width, int& height) {
    RECT client{};
    GetClientRect(window, &client);
    width = client.right;
    height = client.bottom;
    POINT origin{0, 0};
    ClientToScreen(window, &origin);

    const WindowDc screenDc(nullptr);
    HDC screen = screenDc.Get();
    const MemoryDc memoryDc(CreateCompatibleDC(screen));
    HDC memory = memoryDc.Get();
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    const Bitmap bitmap(CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (bits == nullptr) {
        return {};
    }
    {
        const HGDIOBJ previous = SelectObject(memory, bitmap.Get());
        BitBlt(memory, 0, 0, width, height, screen, origin.x, origin.y, SRCCOPY);
        GdiFlush();
        SelectObject(memory, previous);
    }
    std::vector<unsigned char> pixels(static_cast<const unsigned char*>(bits),
                                      static_cast<const unsigned char*>(bits) + size_t(width) * size_t(height) * 4);
    for (size_t i = 3; i < pixels.size(); i += 4) {
        pixels[i] = 255;  // the screen has no alpha: make every pixel opaque
    }
    return pixels;
}

bool WritePng(const std::wstring& path, const std::vector<unsigned char>& pixels, int width, int height) {
    ComPtr<IWICImagingFactory> factory;
    ComPtr<IWICStream> stream;
    ComPtr<IWICBitmapEncoder> encoder;
    ComPtr<IWICBitmapFrameEncode> frame;
    WICPixelFormatGUID format = GUID_WICPixelFormat32bppBGRA;
    const UINT stride = UINT(width) * 4;
    return SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                      IID_PPV_ARGS(factory.GetAddressOf()))) &&
           SUCCEEDED(factory->CreateStream(stream.GetAddressOf())) &&
           SUCCEEDED(stream->InitializeFromFilename(path.c_str(), GENERIC_WRITE)) &&
           SUCCEEDED(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, encoder.GetAddressOf())) &&
           SUCCEEDED(encoder->Initialize(stream.Get(), WICBitmapEncoderNoCache)) &&
           SUCCEEDED(encoder->CreateNewFrame(frame.GetAddressOf(), nullptr)) && SUCCEEDED(frame->Initialize(nullptr)) &&
           SUCCEEDED(frame->SetSize(UINT(width), UINT(height))) && SUCCEEDED(frame->SetPixelFormat(&format)) &&
           SUCCEEDED(frame->WritePixels(UINT(height), stride, stride * UINT(height),
                                        const_cast<BYTE*>(pixels.data()))) &&
           SUCCEEDED(frame->Commit()) && SUCCEEDED(encoder->Commit());
}

std::wstring ProgramBeside(const wchar_t* name) {
    std::wstring path(MAX_PATH, L'\0');
    path.resize(GetModuleFileNameW(nullptr, path.data(), MAX_PATH));
    path.erase(path.find_last_of(L'\\') + 1);
    return path + L"..\\" + name;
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
    const std::wstring which = argv[1];
    const wchar_t* caption = which == L"fsx"   ? L"Wingdock - FSX"
                             : which == L"fs9" ? L"Wingdock - FS2004"
                             : which == L"intro" ? L"Wingdock"
                                                 : nullptr;
    if (caption == nullptr) {
        return Fail("the window must be intro, fs9 or fsx");
    }
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

    std::wstring commandLine = L"\"" + ProgramBeside(L"Wingdock.exe") + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &started)) {
        return Fail("could not start Wingdock.exe");
    }
    const KernelHandle process(started.hProcess);
    const KernelHandle thread(started.hThread);
    HWND window = WaitForWindow(L"Wingdock");
    if (window == nullptr) {
        return Fail("the intro window did not appear");
    }
    // The panels' pale yellow, above the click regions: shown once the window is on screen.
    const COLORREF panel = RGB(255, 245, 173);
    if (!WaitFor([&] { return ScreenShows(window, 160, 100, panel); }, std::chrono::seconds(30))) {
        return Fail("the intro window was not shown on the screen");
    }
    if (which != L"intro") {
        // The intro's panels lead to the install windows: FSX on the left, FS9 on the right.
        ClickAt(window, which == L"fsx" ? 160 : 488, 284);
        window = WaitForWindow(caption);
        if (window == nullptr) {
            return Fail("the install window did not appear");
        }
    }
    SetForegroundWindow(window);
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    // Give the program a moment to finish painting before reading the screen.
    Sleep(500);

    int width = 0;
    int height = 0;
    const auto pixels = CaptureClient(window, width, height);
    const bool written = WritePng(argv[2], pixels, width, height);

    PostMessageW(window, WM_CLOSE, 0, 0);
    WaitForSingleObject(process.Get(), 10000);
    CoUninitialize();
    return written ? 0 : Fail("could not write the PNG");
}
