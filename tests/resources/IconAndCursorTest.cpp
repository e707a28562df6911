// The program's icon and hand cursor as stored in the built Wingdock.exe.
#include <gtest/gtest.h>
#include <windows.h>
// after windows.h
#include <shellapi.h>

#include <cstring>

#include "resources/ResourceIds.h"
#include "support/ShippedProgram.h"
#include "support/Colours.h"

namespace wingdock::test {
namespace {

#pragma pack(push, 2)
struct GroupEntry {  // one entry of an RT_GROUP_ICON / RT_GROUP_CURSOR resource
    BYTE width;
    BYTE height;
    BYTE colourCount;
    BYTE reserved;
    WORD planes;
    WORD bitCount;
    DWORD bytesInResource;
    WORD resourceId;
};
#pragma pack(pop)

// One image of an icon or cursor resource: header, palette, colour rows, AND mask rows.
struct StoredImage {
    BITMAPINFOHEADER header{};
    const RGBQUAD* palette = nullptr;
    const BYTE* colours = nullptr;
    const BYTE* mask = nullptr;

    explicit StoredImage(const BYTE* data) {
        std::memcpy(&header, data, sizeof header);
        palette = reinterpret_cast<const RGBQUAD*>(data + header.biSize);
        const int paletteSize = header.biClrUsed != 0 ? static_cast<int>(header.biClrUsed) : 1 << header.biBitCount;
        colours = data + header.biSize + paletteSize * sizeof(RGBQUAD);
        mask = colours + ColourStride() * Height();
    }
    int Width() const { return header.biWidth; }
    int Height() const { return header.biHeight / 2; }
    int ColourStride() const { return (Width() * header.biBitCount + 31) / 32 * 4; }
    int MaskStride() const { return (Width() + 31) / 32 * 4; }
    // Rows are stored bottom-up.
    bool Transparent(int x, int y) const {
        return (mask[(Height() - 1 - y) * MaskStride() + x / 8] & (0x80 >> (x % 8))) != 0;
    }
    COLORREF Colour(int x, int y) const {
        const BYTE* row = colours + (Height() - 1 - y) * ColourStride();
        const int bits = header.biBitCount;
        const int perByte = 8 / bits;
        const int index = (row[x / perByte] >> ((perByte - 1 - x % perByte) * bits)) & ((1 << bits) - 1);
        return RGB(palette[index].rgbRed, palette[index].rgbGreen, palette[index].rgbBlue);
    }
};

TEST(ProgramIcon, TheShellFindsTheProgramsIcon) {
    HICON large = nullptr;
    const UINT count = ExtractIconExW(ShippedProgramPath().c_str(), 0, &large, nullptr, 1);
    ASSERT_GE(count, 1u);
    ASSERT_NE(large, nullptr);
    DestroyIcon(large);
}

TEST(ProgramIcon, IsOneOpaque48By48ImageWith256Colours) {
    ShippedProgram program;
    ASSERT_NE(program.Module(), nullptr);
    const auto group = program.Resource(RT_GROUP_ICON, IDI_WINGDOCK);
    ASSERT_GE(group.size(), 6 + sizeof(GroupEntry));
    const WORD* groupHeader = reinterpret_cast<const WORD*>(group.data());
    ASSERT_EQ(groupHeader[1], 1) << "icon type";
    ASSERT_EQ(groupHeader[2], 1) << "one image";
    GroupEntry entry;
    std::memcpy(&entry, group.data() + 6, sizeof entry);
    EXPECT_EQ(entry.width, 48);
    EXPECT_EQ(entry.height, 48);
    EXPECT_EQ(entry.bitCount, 8);

    const auto data = program.Resource(RT_ICON, entry.resourceId);
    ASSERT_FALSE(data.empty());
    const StoredImage image(data.data());
    ASSERT_EQ(image.Width(), 48);
    ASSERT_EQ(image.Height(), 48);
    ASSERT_EQ(image.header.biBitCount, 8);
    ASSERT_EQ(image.header.biCompression, static_cast<DWORD>(BI_RGB));
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 48; ++x) {
            ASSERT_FALSE(image.Transparent(x, y)) << "pixel " << x << ", " << y;
        }
    }
    // White corners, the disc pale yellow at the top shading darker to the bottom.
    EXPECT_TRUE(Near(image.Colour(0, 0), RGB(255, 255, 255), 0));
    EXPECT_TRUE(Near(image.Colour(47, 47), RGB(255, 255, 255), 0));
    EXPECT_TRUE(Near(image.Colour(24, 5), RGB(250, 242, 180), 8));
    EXPECT_TRUE(Near(image.Colour(24, 43), RGB(208, 202, 153), 10));
}

TEST(ProgramIcon, LoadsAsAWindowIcon) {
    ShippedProgram program;
    HICON icon = static_cast<HICON>(LoadImageW(program.Module(), MAKEINTRESOURCEW(IDI_WINGDOCK), IMAGE_ICON, 48,
                                               48, LR_DEFAULTCOLOR));
    ASSERT_NE(icon, nullptr) << "error " << GetLastError();
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(icon, &info));
    EXPECT_TRUE(info.fIcon);
    BITMAP colour{};
    ASSERT_NE(info.hbmColor, nullptr);
    GetObjectW(info.hbmColor, sizeof colour, &colour);
    EXPECT_EQ(colour.bmWidth, 48);
    EXPECT_EQ(colour.bmHeight, 48);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    DestroyIcon(icon);
}

TEST(HandCursor, Is32By32With16ColoursAndAMask) {
    ShippedProgram program;
    const auto group = program.Resource(RT_GROUP_CURSOR, IDC_WINGDOCK_HAND);
    ASSERT_GE(group.size(), 6 + sizeof(GroupEntry));
    const WORD* groupHeader = reinterpret_cast<const WORD*>(group.data());
    ASSERT_EQ(groupHeader[1], 2) << "cursor type";
    ASSERT_EQ(groupHeader[2], 1) << "one image";
    // In a cursor group the first four bytes of an entry are WORD width and WORD height
    // (twice the image height, for the mask). The resource compiler does not fill in the
    // bit count there, so the image header below is what tells the colour depth.
    GroupEntry entry;
    std::memcpy(&entry, group.data() + 6, sizeof entry);
    WORD size[2];
    std::memcpy(size, group.data() + 6, sizeof size);
    EXPECT_EQ(size[0], 32);
    EXPECT_EQ(size[1], 64);

    // An RT_CURSOR resource starts with the hot spot, then the image.
    const auto data = program.Resource(RT_CURSOR, entry.resourceId);
    ASSERT_GT(data.size(), 4 + sizeof(BITMAPINFOHEADER));
    const WORD* hotSpot = reinterpret_cast<const WORD*>(data.data());
    EXPECT_EQ(hotSpot[0], 12);
    EXPECT_EQ(hotSpot[1], 1);
    const StoredImage image(data.data() + 4);
    ASSERT_EQ(image.Width(), 32);
    ASSERT_EQ(image.Height(), 32);
    ASSERT_EQ(image.header.biBitCount, 4);

    // The hot spot is the top-left pixel of the fingertip: nothing above it or to its left.
    EXPECT_FALSE(image.Transparent(12, 1));
    for (int x = 0; x < 32; ++x) {
        EXPECT_TRUE(image.Transparent(x, 0)) << "row 0, x " << x;
    }
    for (int x = 0; x < 12; ++x) {
        EXPECT_TRUE(image.Transparent(x, 1)) << "row 1, x " << x;
    }
    EXPECT_TRUE(image.Transparent(0, 31));
    EXPECT_TRUE(image.Transparent(31, 0));
    // White finger, navy cuff at the bottom with a bright blue stripe.
    int navy = 0;
    int blue = 0;
    int white = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            if (image.Transparent(x, y)) {
                continue;
            }
            const COLORREF c = image.Colour(x, y);
            white += Near(c, RGB(255, 255, 255), 0) && y < 8 ? 1 : 0;
            navy += Near(c, RGB(0, 0, 128), 16) && y > 20 ? 1 : 0;
            blue += GetBValue(c) == 255 && GetRValue(c) < 64 && y > 20 ? 1 : 0;
        }
    }
    EXPECT_GE(white, 10);
    EXPECT_GE(navy, 20);
    EXPECT_GE(blue, 10);
}

TEST(HandCursor, LoadsWithItsHotSpot) {
    ShippedProgram program;
    HCURSOR cursor = static_cast<HCURSOR>(
        LoadImageW(program.Module(), MAKEINTRESOURCEW(IDC_WINGDOCK_HAND), IMAGE_CURSOR, 0, 0, LR_DEFAULTSIZE));
    ASSERT_NE(cursor, nullptr) << "error " << GetLastError();
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(cursor, &info));
    EXPECT_FALSE(info.fIcon);
    EXPECT_EQ(info.xHotspot, 12u);
    EXPECT_EQ(info.yHotspot, 1u);
    BITMAP mask{};
    GetObjectW(info.hbmMask, sizeof mask, &mask);
    EXPECT_EQ(mask.bmWidth, 32);
    if (info.hbmColor != nullptr) {
        DeleteObject(info.hbmColor);
    }
    DeleteObject(info.hbmMask);
    DestroyCursor(cursor);
}

}  // namespace
}  // namespace wingdock::test
