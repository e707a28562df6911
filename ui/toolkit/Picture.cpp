#include "ui/toolkit/Picture.h"

#include "engine/base/SystemError.h"
#include "ui/toolkit/ComApartment.h"
#include "ui/toolkit/Resample.h"

#include <objbase.h>
#include <wincodec.h>
#include <wrl/client.h>

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <string>

namespace wingdock {
namespace {

using Microsoft::WRL::ComPtr;

// The system's text for a failed call, with its code in the usual hexadecimal form.
std::wstring HresultText(HRESULT result) {
    wchar_t code[32];
    std::swprintf(code, std::size(code), L"error 0x%08lX", static_cast<unsigned long>(result));
    return SystemReason(static_cast<unsigned long>(result)) + L" (" + code + L")";
}

// `code`: the system's number for the failure, 0 when it has none.
[[noreturn]] void Fail(int id, const wchar_t* step, const std::wstring& reason, unsigned long code) {
    throw SystemError(L"load picture resource " + std::to_wstring(id), {}, std::wstring(step) + L" failed: " + reason,
                      code);
}

// A failed Win32 call, by the calling thread's last error.
[[noreturn]] void FailWithLastError(int id, const wchar_t* step) {
    const DWORD code = GetLastError();
    Fail(id, step, HresultText(HRESULT_FROM_WIN32(code)), code);
}

void Check(HRESULT result, int id, const wchar_t* step) {
    if (FAILED(result)) {
        Fail(id, step, HresultText(result), static_cast<unsigned long>(result));
    }
}

// The bytes of an RCDATA resource; they live as long as the module.
std::pair<const BYTE*, DWORD> ResourceBytes(HINSTANCE module, int id) {
    HRSRC info = FindResourceW(module, MAKEINTRESOURCEW(id), RT_RCDATA);
    if (info == nullptr) {
        FailWithLastError(id, L"finding the resource");
    }
    HGLOBAL handle = LoadResource(module, info);
    const DWORD size = SizeofResource(module, info);
    const void* data = handle != nullptr ? LockResource(handle) : nullptr;
    if (data == nullptr || size == 0) {
        FailWithLastError(id, L"reading the resource");
    }
    return {static_cast<const BYTE*>(data), size};
}

}  // namespace

Picture Picture::FromResource(HINSTANCE module, int id) {
    const auto [data, size] = ResourceBytes(module, id);

    ComApartment com;
    if (FAILED(com.Result()) && com.Result() != RPC_E_CHANGED_MODE) {
        Fail(id, L"starting COM", HresultText(com.Result()), static_cast<unsigned long>(com.Result()));
    }

    ComPtr<IWICImagingFactory> factory;
    Check(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&factory)), id,
          L"creating the imaging factory");
    ComPtr<IWICStream> stream;
    Check(factory->CreateStream(&stream), id, L"creating a stream");
    // WIC only reads the buffer; the cast is what its signature asks for.
    Check(stream->InitializeFromMemory(const_cast<BYTE*>(data), size), id, L"opening the resource as a stream");
    ComPtr<IWICBitmapDecoder> decoder;
    Check(factory->CreateDecoderFromStream(stream.Get(), nullptr, WICDecodeMetadataCacheOnDemand, &decoder), id,
          L"decoding the image");
    ComPtr<IWICBitmapFrameDecode> frame;
    Check(decoder->GetFrame(0, &frame), id, L"reading the first frame");
    ComPtr<IWICFormatConverter> converter;
    Check(factory->CreateFormatConverter(&converter), id, L"creating a format converter");
    Check(converter->Initialize(frame.Get(), GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone, nullptr, 0.0,
                                WICBitmapPaletteTypeCustom),
          id, L"converting to 32-bit colour");
    UINT width = 0;
    UINT height = 0;
    Check(converter->GetSize(&width, &height), id, L"reading the image size");
    if (width == 0 || height == 0 || width > 16384 || height > 16384) {
        Fail(id, L"checking the image size",
             L"unusable size " + std::to_wstring(width) + L" x " + std::to_wstring(height), 0);
    }

    Picture picture =
        Blank(static_cast<int>(width), static_cast<int>(height), (L"picture resource " + std::to_wstring(id)).c_str());
    const UINT stride = width * 4;
    Check(converter->CopyPixels(nullptr, stride, stride * height, picture.bits_), id, L"copying the pixels");
    GdiFlush();
    return picture;
}

Picture Picture::Blank(int width, int height, const wchar_t* what) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap == nullptr || bits == nullptr) {
        const DWORD code = GetLastError();
        throw SystemError(L"make a bitmap of " + std::to_wstring(width) + L" x " + std::to_wstring(height) +
                              L" pixels for the " + what,
                          {}, SystemReason(code), code);
    }
    Picture picture;
    picture.bitmap_.Reset(bitmap);
    picture.bits_ = static_cast<unsigned char*>(bits);
    picture.width_ = width;
    picture.height_ = height;
    return picture;
}

Picture Picture::FromPixels(int width, int height, std::span<const std::uint32_t> pixels) {
    Picture picture = Blank(width, height, L"resized picture");
    std::memcpy(picture.bits_, pixels.data(),
                std::min(pixels.size_bytes(), static_cast<size_t>(width) * static_cast<size_t>(height) * 4));
    GdiFlush();
    return picture;
}

Picture Picture::Resized(int width, int height) const {
    const std::span<const std::uint32_t> pixels(reinterpret_cast<const std::uint32_t*>(bits_),
                                                static_cast<size_t>(width_) * static_cast<size_t>(height_));
    return FromPixels(width, height, ResamplePixels(pixels, width_, height_, width, height));
}

COLORREF Picture::PixelAt(int x, int y) const noexcept {
    const unsigned char* pixel =
        bits_ + (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
    return RGB(pixel[2], pixel[1], pixel[0]);
}

void Picture::Draw(HDC target, int x, int y) const {
    if (!bitmap_) {
        return;
    }
    const MemoryDc source(CreateCompatibleDC(target));
    if (!source) {
        throw SystemError(L"draw picture", {}, L"creating a memory device context failed");
    }
    const SelectedObject selected(source.Get(), bitmap_.Get());
    // A failed copy only leaves this paint incomplete; the next paint draws again.
    BitBlt(target, x, y, width_, height_, source.Get(), 0, 0, SRCCOPY);
}

}  // namespace wingdock
