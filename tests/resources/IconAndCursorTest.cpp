// The program's icon and hand cursor as stored in the built Wingdock.exe.
#include <windows.h>
#include <gtest/gtest.h>
// after windows.h
#include <shellapi.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "resources/ResourceIds.h"
#include "support/Colours.h"
#include "support/ShippedProgram.h"
#include "ui/toolkit/Handles.h"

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

// One image of an icon or cursor resource: header, palette (up to 8 bits a pixel), colour
// rows, AND mask rows. 32-bit images have no palette and carry an alpha byte per pixel.
struct StoredImage {
    BITMAPINFOHEADER header{};
    const RGBQUAD* palette = nullptr;
    const BYTE* colours = nullptr;
    const BYTE* mask = nullptr;
    int paletteSize = 0;

    explicit StoredImage(const BYTE* data) {
        std::memcpy(&header, data, sizeof header);
        palette = reinterpret_cast<const RGBQUAD*>(data + header.biSize);
        paletteSize = header.biBitCount > 8   ? 0
                      : header.biClrUsed != 0 ? static_cast<int>(header.biClrUsed)
                                              : 1 << header.biBitCount;
        colours = data + header.biSize + paletteSize * sizeof(RGBQUAD);
        mask = colours + ColourStride() * Height();
    }
    int Width() const { return header.biWidth; }
    int Height() const { return header.biHeight / 2; }
    int ColourStride() const { return (Width() * header.biBitCount + 31) / 32 * 4; }
    int MaskStride() const { return (Width() + 31) / 32 * 4; }
    // The image's size in bytes: what the resource must hold at least.
    size_t Size() const {
        return header.biSize + paletteSize * sizeof(RGBQUAD) +
               static_cast<size_t>((ColourStride() + MaskStride()) * Height());
    }
    // Rows are stored bottom-up.
    bool Transparent(int x, int y) const {
        return (mask[(Height() - 1 - y) * MaskStride() + x / 8] & (0x80 >> (x % 8))) != 0;
    }
    COLORREF Colour(int x, int y) const {
        const BYTE* row = colours + (Height() - 1 - y) * ColourStride();
        if (header.biBitCount == 32) {
            const BYTE* pixel = row + x * 4;
            return RGB(pixel[2], pixel[1], pixel[0]);
        }
        const int bits = header.biBitCount;
        const int perByte = 8 / bits;
        const int index = (row[x / perByte] >> ((perByte - 1 - x % perByte) * bits)) & ((1 << bits) - 1);
        return RGB(palette[index].rgbRed, palette[index].rgbGreen, palette[index].rgbBlue);
    }
    // 255 where an image without alpha is not masked out.
    int Alpha(int x, int y) const {
        if (header.biBitCount != 32) {
            return Transparent(x, y) ? 0 : 255;
        }
        return colours[(Height() - 1 - y) * ColourStride() + x * 4 + 3];
    }
};

using Icon = UniqueHandle<NullHandleTraits<HICON, DestroyIcon>>;

std::vector<GroupEntry> IconGroup(const ShippedProgram& program) {
    const auto group = program.Resource(RT_GROUP_ICON, IDI_WINGDOCK);
    std::vector<GroupEntry> entries;
    if (group.size() < 6) {
        return entries;
    }
    WORD header[3];
    std::memcpy(header, group.data(), sizeof header);
    if (header[1] != 1) {  // not an icon group
        return entries;
    }
    for (size_t i = 0; i < header[2] && 6 + (i + 1) * sizeof(GroupEntry) <= group.size(); ++i) {
        GroupEntry entry;
        std::memcpy(&entry, group.data() + 6 + i * sizeof entry, sizeof entry);
        entries.push_back(entry);
    }
    return entries;
}

// The icon's colours: the aircraft is pale yellow, shaded from (250, 242, 180) at the nose
// to (208, 202, 153) at the tail, inside a dark grey outline.
bool PaleYellow(COLORREF c) {
    const int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
    return r >= 202 && r <= 255 && g >= 196 && g <= 248 && b >= 147 && b <= 186 && r - b >= 45;
}

bool DarkGrey(COLORREF c) {
    const int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
    return r >= 60 && r <= 110 && std::abs(r - g) <= 8 && std::abs(g - b) <= 8;
}

enum class Expect { Transparent, Body, Outline };

struct SamplePoint {
    int x;
    int y;
    Expect expect;
    const char* what;
};

std::vector<SamplePoint> SamplePoints(int size);

// The points of the 48 pixel image where icon.svg draws the other sizes too, moved to
// `size`. Its outline (1.5 pixels at 48) is narrower than a pixel at 24 and 40, where no
// pixel is all outline: those sizes keep the body and the transparent points only.
std::vector<SamplePoint> ScaledFrom48(int size) {
    std::vector<SamplePoint> points;
    for (const SamplePoint& point : SamplePoints(48)) {
        if (point.expect == Expect::Outline && size < 48) {
            continue;
        }
        points.push_back({static_cast<int>((point.x + 0.5) * size / 48), static_cast<int>((point.y + 0.5) * size / 48),
                          point.expect, point.what});
    }
    return points;
}

// Points of the aircraft (nose up, wingtips at mid-height) at each size, in pixels from the
// top left. Transparent points around it tell an aircraft from a filled square or disc.
std::vector<SamplePoint> SamplePoints(int size) {
    using enum Expect;
    switch (size) {
    case 16:
        return {{0, 0, Transparent, "top left corner"},
                {15, 0, Transparent, "top right corner"},
                {0, 15, Transparent, "bottom left corner"},
                {15, 15, Transparent, "bottom right corner"},
                {7, 7, Body, "centre"},
                {8, 8, Body, "centre"},
                {7, 2, Body, "nose"},
                {8, 13, Body, "tailplane"},
                {7, 0, Outline, "nose tip"},
                {2, 7, Body, "left wing"},
                {13, 8, Body, "right wing"},
                {0, 8, Outline, "left wingtip"},
                {15, 7, Outline, "right wingtip"},
                {0, 5, Transparent, "above the left wingtip"},
                {15, 5, Transparent, "above the right wingtip"},
                {0, 10, Transparent, "below the left wingtip"},
                {15, 10, Transparent, "below the right wingtip"},
                {3, 2, Transparent, "left of the nose"},
                {12, 2, Transparent, "right of the nose"},
                {3, 11, Transparent, "behind the left wing"},
                {12, 11, Transparent, "behind the right wing"}};
    case 20:
        return {{0, 0, Transparent, "top left corner"},
                {19, 0, Transparent, "top right corner"},
                {0, 19, Transparent, "bottom left corner"},
                {19, 19, Transparent, "bottom right corner"},
                {9, 9, Body, "centre"},
                {10, 10, Body, "centre"},
                {9, 2, Body, "nose"},
                {9, 17, Body, "tailplane"},
                {9, 0, Outline, "nose tip"},
                {2, 9, Body, "left wing"},
                {17, 10, Body, "right wing"},
                {0, 9, Outline, "left wingtip"},
                {19, 10, Outline, "right wingtip"},
                {0, 7, Transparent, "above the left wingtip"},
                {19, 7, Transparent, "above the right wingtip"},
                {0, 12, Transparent, "below the left wingtip"},
                {19, 12, Transparent, "below the right wingtip"},
                {4, 2, Transparent, "left of the nose"},
                {15, 2, Transparent, "right of the nose"},
                {4, 13, Transparent, "behind the left wing"},
                {15, 13, Transparent, "behind the right wing"}};
    case 24:
    case 40:
    case 256:
        return ScaledFrom48(size);
    case 32:
        return {{0, 0, Transparent, "top left corner"},
                {31, 0, Transparent, "top right corner"},
                {0, 31, Transparent, "bottom left corner"},
                {31, 31, Transparent, "bottom right corner"},
                {16, 16, Body, "centre"},
                {15, 15, Body, "centre"},
                {16, 3, Body, "nose"},
                {16, 26, Body, "tail"},
                {5, 15, Body, "left wing"},
                {26, 15, Body, "right wing"},
                {1, 16, Outline, "left wingtip"},
                {30, 16, Outline, "right wingtip"},
                {1, 10, Transparent, "above the left wingtip"},
                {30, 10, Transparent, "above the right wingtip"},
                {1, 22, Transparent, "below the left wingtip"},
                {30, 22, Transparent, "below the right wingtip"},
                {8, 4, Transparent, "left of the nose"},
                {23, 4, Transparent, "right of the nose"},
                {8, 21, Transparent, "behind the left wing"},
                {23, 21, Transparent, "behind the right wing"}};
    case 48:
        return {{0, 0, Transparent, "top left corner"},
                {47, 0, Transparent, "top right corner"},
                {0, 47, Transparent, "bottom left corner"},
                {47, 47, Transparent, "bottom right corner"},
                {24, 24, Body, "centre"},
                {23, 23, Body, "centre"},
                {24, 5, Body, "nose"},
                {24, 40, Body, "tail"},
                {8, 23, Body, "left wing"},
                {39, 23, Body, "right wing"},
                {2, 24, Outline, "left wingtip"},
                {45, 24, Outline, "right wingtip"},
                {2, 16, Transparent, "above the left wingtip"},
                {45, 16, Transparent, "above the right wingtip"},
                {2, 32, Transparent, "below the left wingtip"},
                {45, 32, Transparent, "below the right wingtip"},
                {12, 6, Transparent, "left of the nose"},
                {35, 6, Transparent, "right of the nose"},
                {12, 32, Transparent, "behind the left wing"},
                {35, 32, Transparent, "behind the right wing"}};
    default:
        return {};
    }
}

// Checks one colour read at a sample point; `opaque` tells whether it was drawn at all.
void ExpectSample(const SamplePoint& point, bool transparent, bool opaque, COLORREF colour) {
    const std::string where = std::string(point.what) + " at " + std::to_string(point.x) + ", " +
                              std::to_string(point.y) + ": " + ColourText(colour);
    switch (point.expect) {
    case Expect::Transparent:
        EXPECT_TRUE(transparent) << where << " is not transparent";
        break;
    case Expect::Body:
        EXPECT_TRUE(opaque) << where << " is not opaque";
        EXPECT_TRUE(PaleYellow(colour)) << where << " is not the body's pale yellow";
        break;
    case Expect::Outline:
        EXPECT_TRUE(opaque) << where << " is not opaque";
        EXPECT_TRUE(DarkGrey(colour)) << where << " is not the outline's dark grey";
        break;
    }
}

// The sizes stored as bitmaps, each in both depths; 256 is stored as a PNG, in 32 bits.
constexpr int kSizes[] = {16, 20, 24, 32, 40, 48};
constexpr int kDepths[] = {8, 32};
constexpr int kPngSize = 256;

bool IsPng(std::span<const BYTE> data) {
    constexpr BYTE kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return data.size() > sizeof kSignature && std::equal(std::begin(kSignature), std::end(kSignature), data.begin());
}

// The width and height a PNG's header (IHDR, right after the signature) gives.
std::pair<int, int> PngSize(std::span<const BYTE> data) {
    auto bigEndian = [&](size_t at) {
        return (data[at] << 24) | (data[at + 1] << 16) | (data[at + 2] << 8) | data[at + 3];
    };
    return data.size() >= 24 ? std::pair{bigEndian(16), bigEndian(20)} : std::pair{0, 0};
}

TEST(ProgramIcon, TheShellFindsTheProgramsIcon) {
    HICON large = nullptr;
    const UINT count = ExtractIconExW(ShippedProgramPath().c_str(), 0, &large, nullptr, 1);
    ASSERT_GE(count, 1u);
    ASSERT_NE(large, nullptr);
    DestroyIcon(large);
}

TEST(ProgramIcon, HoldsEachSizeIn256ColoursAndIn32BitsWithAlpha) {
    ShippedProgram program;
    ASSERT_NE(program.Module(), nullptr);
    const auto entries = IconGroup(program);
    EXPECT_EQ(entries.size(), std::size(kSizes) * std::size(kDepths) + 1);
    {
        SCOPED_TRACE("256 pixels as a PNG");
        // A size of 256 is written as 0 in the group's one-byte fields.
        const auto found = std::ranges::find_if(entries, [](const GroupEntry& entry) {
            return entry.width == 0 && entry.height == 0 && entry.bitCount == 32;
        });
        ASSERT_TRUE(found != entries.end()) << "no 256 pixel image in the group";
        const auto data = program.Resource(RT_ICON, found->resourceId);
        ASSERT_TRUE(IsPng(data));
        EXPECT_EQ(PngSize(data), (std::pair{kPngSize, kPngSize}));
    }
    for (const int size : kSizes) {
        for (const int depth : kDepths) {
            SCOPED_TRACE(std::to_string(size) + " pixels, " + std::to_string(depth) + " bits");
            const auto found = std::ranges::find_if(entries, [&](const GroupEntry& entry) {
                return entry.width == size && entry.height == size && entry.bitCount == depth;
            });
            ASSERT_TRUE(found != entries.end()) << "no such image in the group";
            const auto data = program.Resource(RT_ICON, found->resourceId);
            ASSERT_GE(data.size(), sizeof(BITMAPINFOHEADER));
            const StoredImage image(data.data());
            EXPECT_EQ(image.Width(), size);
            EXPECT_EQ(image.Height(), size);
            EXPECT_EQ(image.header.biBitCount, depth);
            EXPECT_EQ(image.header.biCompression, static_cast<DWORD>(BI_RGB));
            EXPECT_LE(image.Size(), data.size());
        }
    }
}

// The stored images themselves: at every sample point the AND mask and (in 32-bit images)
// the alpha agree, and the colour is the aircraft's.
TEST(ProgramIcon, EveryStoredImageDrawsTheAircraft) {
    ShippedProgram program;
    const auto entries = IconGroup(program);
    ASSERT_FALSE(entries.empty());
    for (const GroupEntry& entry : entries) {
        SCOPED_TRACE(std::to_string(entry.width) + " pixels, " + std::to_string(entry.bitCount) + " bits");
        const auto data = program.Resource(RT_ICON, entry.resourceId);
        if (IsPng(data)) {
            continue;  // drawn by the system in TheLargestImageIsAPngOfTheAircraft
        }
        ASSERT_GE(data.size(), sizeof(BITMAPINFOHEADER));
        const StoredImage image(data.data());
        ASSERT_LE(image.Size(), data.size());
        const auto points = SamplePoints(image.Width());
        ASSERT_FALSE(points.empty()) << "no sample points for this size";
        for (const SamplePoint& point : points) {
            const bool masked = image.Transparent(point.x, point.y);
            const int alpha = image.Alpha(point.x, point.y);
            ExpectSample(point, masked && alpha == 0, !masked && alpha == 255, image.Colour(point.x, point.y));
        }
    }
}

// The icon at one size as Windows draws it: drawn over two different grounds, a transparent
// pixel shows each ground and an opaque one the same colour over both.
class DrawnIcon {
public:
    DrawnIcon(HICON icon, int size) : size_(size) {
        for (int ground = 0; ground < 2; ++ground) {
            BITMAPINFO info{};
            info.bmiHeader.biSize = sizeof info.bmiHeader;
            info.bmiHeader.biWidth = size;
            info.bmiHeader.biHeight = -size;  // top-down
            info.bmiHeader.biPlanes = 1;
            info.bmiHeader.biBitCount = 32;
            info.bmiHeader.biCompression = BI_RGB;
            void* bits = nullptr;
            Bitmap bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
            MemoryDc dc(CreateCompatibleDC(nullptr));
            if (!bitmap || !dc) {
                return;
            }
            SelectedObject selected(dc.Get(), bitmap.Get());
            auto* pixels = static_cast<DWORD*>(bits);
            std::fill(pixels, pixels + size * size, kGrounds[ground]);
            drawn_ = DrawIconEx(dc.Get(), 0, 0, icon, size, size, 0, nullptr, DI_NORMAL) != FALSE;
            GdiFlush();
            pixels_[ground].assign(pixels, pixels + size * size);
        }
    }
    bool Drawn() const { return drawn_ && pixels_[1].size() == static_cast<size_t>(size_ * size_); }
    bool Transparent(int x, int y) const { return Pixel(0, x, y) == kGrounds[0] && Pixel(1, x, y) == kGrounds[1]; }
    bool Opaque(int x, int y) const { return Pixel(0, x, y) == Pixel(1, x, y); }
    COLORREF Colour(int x, int y) const {
        const DWORD pixel = Pixel(0, x, y);
        return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
    }

private:
    static constexpr DWORD kGrounds[2] = {0x00FF00FF, 0x00008000};  // magenta and green, as 0xRRGGBB
    DWORD Pixel(int ground, int x, int y) const { return pixels_[ground][y * size_ + x]; }

    int size_;
    bool drawn_ = false;
    std::vector<DWORD> pixels_[2];
};

void ExpectDrawnAircraft(HICON icon, int size) {
    const DrawnIcon drawn(icon, size);
    ASSERT_TRUE(drawn.Drawn());
    for (const SamplePoint& point : SamplePoints(size)) {
        ExpectSample(point, drawn.Transparent(point.x, point.y), drawn.Opaque(point.x, point.y),
                     drawn.Colour(point.x, point.y));
    }
}

void ExpectIconSize(HICON icon, int size) {
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(icon, &info));
    const Bitmap colour(info.hbmColor);
    const Bitmap mask(info.hbmMask);
    EXPECT_TRUE(info.fIcon);
    ASSERT_TRUE(colour);
    BITMAP bitmap{};
    ASSERT_NE(GetObjectW(colour.Get(), sizeof bitmap, &bitmap), 0);
    EXPECT_EQ(bitmap.bmWidth, size);
    EXPECT_EQ(bitmap.bmHeight, size);
}

// What a window asks for: the icon at 16 to 48 pixels (a window's small and large icon at
// 100% to 150%), or 256 (the shell's largest views), from the executable's resources.
TEST(ProgramIcon, LoadsAsAWindowIconAtEachSize) {
    ShippedProgram program;
    std::vector<int> sizes(std::begin(kSizes), std::end(kSizes));
    sizes.push_back(kPngSize);
    for (const int size : sizes) {
        SCOPED_TRACE(std::to_string(size) + " pixels");
        const Icon icon(static_cast<HICON>(
            LoadImageW(program.Module(), MAKEINTRESOURCEW(IDI_WINGDOCK), IMAGE_ICON, size, size, LR_DEFAULTCOLOR)));
        ASSERT_TRUE(icon) << "error " << GetLastError();
        ExpectIconSize(icon.Get(), size);
        ExpectDrawnAircraft(icon.Get(), size);
    }
}

// The 256 pixel image, a PNG, made into an icon by the system as the shell makes it.
TEST(ProgramIcon, TheLargestImageIsAPngOfTheAircraft) {
    ShippedProgram program;
    const auto entries = IconGroup(program);
    const auto found = std::ranges::find(entries, BYTE{0}, &GroupEntry::width);
    ASSERT_TRUE(found != entries.end());
    const auto data = program.Resource(RT_ICON, found->resourceId);
    ASSERT_TRUE(IsPng(data));
    const Icon icon(CreateIconFromResourceEx(const_cast<BYTE*>(data.data()), static_cast<DWORD>(data.size()), TRUE,
                                             0x00030000, kPngSize, kPngSize, LR_DEFAULTCOLOR));
    ASSERT_TRUE(icon) << "error " << GetLastError();
    ExpectIconSize(icon.Get(), kPngSize);
    ExpectDrawnAircraft(icon.Get(), kPngSize);
}

// Each stored image made into an icon on its own, as the shell does: the group offers
// an image of exactly the asked size, and the 256-colour ones are transparent by their mask.
TEST(ProgramIcon, EachStoredImageMakesAnIconOfItsSize) {
    ShippedProgram program;
    const auto group = program.Resource(RT_GROUP_ICON, IDI_WINGDOCK);
    ASSERT_FALSE(group.empty());
    for (const int size : kSizes) {
        SCOPED_TRACE(std::to_string(size) + " pixels");
        const int best =
            LookupIconIdFromDirectoryEx(const_cast<BYTE*>(group.data()), TRUE, size, size, LR_DEFAULTCOLOR);
        ASSERT_NE(best, 0);
        const auto entries = IconGroup(program);
        const auto chosen = std::ranges::find(entries, best, &GroupEntry::resourceId);
        ASSERT_TRUE(chosen != entries.end()) << "the chosen image " << best << " is not in the group";
        EXPECT_EQ(chosen->width, size);
        for (const int depth : kDepths) {
            SCOPED_TRACE(std::to_string(depth) + " bits");
            const auto entry = std::ranges::find_if(
                entries, [&](const GroupEntry& e) { return e.width == size && e.bitCount == depth; });
            ASSERT_TRUE(entry != entries.end()) << "no such image in the group";
            const auto data = program.Resource(RT_ICON, entry->resourceId);
            ASSERT_FALSE(data.empty());
            const Icon icon(CreateIconFromResourceEx(const_cast<BYTE*>(data.data()), static_cast<DWORD>(data.size()),
                                                     TRUE, 0x00030000, size, size, LR_DEFAULTCOLOR));
            ASSERT_TRUE(icon) << "error " << GetLastError();
            ExpectIconSize(icon.Get(), size);
            ExpectDrawnAircraft(icon.Get(), size);
        }
    }
}

// The sizes of the hand cursor: 32 pixels at 96 DPI, and the larger ones 120, 144, 168 and
// 192 DPI ask for.
constexpr int kCursorSizes[] = {32, 40, 48, 56, 64};

// The cursor group's entries. In a cursor group the first four bytes of an entry are WORD
// width and WORD height (twice the image height, for the mask). The resource compiler does
// not fill in the bit count there, so an image's header is what tells its colour depth.
struct CursorEntry {
    int width;
    int height;
    WORD resourceId;
};

std::vector<CursorEntry> CursorGroup(const ShippedProgram& program) {
    const auto group = program.Resource(RT_GROUP_CURSOR, IDC_WINGDOCK_HAND);
    std::vector<CursorEntry> entries;
    if (group.size() < 6) {
        return entries;
    }
    WORD header[3];
    std::memcpy(header, group.data(), sizeof header);
    if (header[1] != 2) {  // not a cursor group
        return entries;
    }
    for (size_t i = 0; i < header[2] && 6 + (i + 1) * sizeof(GroupEntry) <= group.size(); ++i) {
        GroupEntry entry;
        std::memcpy(&entry, group.data() + 6 + i * sizeof entry, sizeof entry);
        WORD size[2];
        std::memcpy(size, group.data() + 6 + i * sizeof entry, sizeof size);
        entries.push_back({size[0], size[1] / 2, entry.resourceId});
    }
    return entries;
}

TEST(HandCursor, HoldsOneImageForEachDisplayScaling) {
    ShippedProgram program;
    std::vector<int> sizes;
    for (const CursorEntry& entry : CursorGroup(program)) {
        EXPECT_EQ(entry.width, entry.height);
        sizes.push_back(entry.width);
    }
    std::ranges::sort(sizes);
    EXPECT_EQ(sizes, std::vector<int>(std::begin(kCursorSizes), std::end(kCursorSizes)));
}

TEST(HandCursor, Is32By32With16ColoursAndAMask) {
    ShippedProgram program;
    const auto entries = CursorGroup(program);
    const auto entry = std::ranges::find(entries, 32, &CursorEntry::width);
    ASSERT_TRUE(entry != entries.end()) << "no 32 x 32 image";

    // An RT_CURSOR resource starts with the hot spot, then the image.
    const auto data = program.Resource(RT_CURSOR, entry->resourceId);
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

// The larger sizes, drawn from cursor.svg: the same hand in 32 bits with alpha, its hot
// spot the top-left pixel of the fingertip, like the 32 pixel one's.
TEST(HandCursor, TheLargerImagesDrawTheSameHandWithItsHotSpotOnTheFingertip) {
    ShippedProgram program;
    for (const CursorEntry& entry : CursorGroup(program)) {
        if (entry.width == 32) {
            continue;
        }
        const int size = entry.width;
        SCOPED_TRACE(std::to_string(size) + " pixels");
        const auto data = program.Resource(RT_CURSOR, entry.resourceId);
        ASSERT_GT(data.size(), 4 + sizeof(BITMAPINFOHEADER));
        WORD hotSpot[2];
        std::memcpy(hotSpot, data.data(), sizeof hotSpot);
        const StoredImage image(data.data() + 4);
        ASSERT_EQ(image.Width(), size);
        ASSERT_EQ(image.Height(), size);
        ASSERT_EQ(image.header.biBitCount, 32);
        ASSERT_LE(image.Size() + 4, data.size());

        // The 32 pixel hot spot (12, 1), scaled, give or take the rounding of the drawing.
        EXPECT_NEAR(hotSpot[0], 12 * size / 32, 2);
        EXPECT_NEAR(hotSpot[1], 1 * size / 32, 1);
        EXPECT_FALSE(image.Transparent(hotSpot[0], hotSpot[1])) << "the hot spot is on the hand";
        for (int y = 0; y < hotSpot[1]; ++y) {
            for (int x = 0; x < size; ++x) {
                EXPECT_LT(image.Alpha(x, y), 128) << "above the fingertip at " << x << ", " << y;
            }
        }
        for (int x = 0; x < hotSpot[0]; ++x) {
            EXPECT_LT(image.Alpha(x, hotSpot[1]), 128) << "left of the fingertip at " << x;
        }
        // White finger and palm, navy cuff with a bright blue stripe; the corners transparent.
        int white = 0;
        int navy = 0;
        int blue = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                if (image.Alpha(x, y) != 255) {
                    continue;
                }
                const COLORREF c = image.Colour(x, y);
                white += Near(c, RGB(255, 255, 255), 8) && y < size * 22 / 32 ? 1 : 0;
                navy += Near(c, RGB(0, 0, 128), 16) && y > size * 22 / 32 ? 1 : 0;
                blue += Near(c, RGB(0, 128, 255), 24) && y > size * 22 / 32 ? 1 : 0;
            }
        }
        EXPECT_GE(white, size * size / 8);
        EXPECT_GE(navy, size * size / 64);
        EXPECT_GE(blue, size * size / 128);
        for (const POINT corner : {POINT{0, 0}, POINT{size - 1, 0}, POINT{0, size - 1}, POINT{size - 1, size - 1}}) {
            EXPECT_TRUE(image.Transparent(corner.x, corner.y) && image.Alpha(corner.x, corner.y) == 0);
        }
    }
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

// What a window at a larger DPI asks for: the image of that size, with its own hot spot.
TEST(HandCursor, LoadsAtEachSizeWithTheHotSpotOfThatSize) {
    ShippedProgram program;
    for (const CursorEntry& entry : CursorGroup(program)) {
        SCOPED_TRACE(std::to_string(entry.width) + " pixels");
        const auto data = program.Resource(RT_CURSOR, entry.resourceId);
        ASSERT_GT(data.size(), 4u);
        WORD stored[2];
        std::memcpy(stored, data.data(), sizeof stored);
        const HCURSOR cursor = static_cast<HCURSOR>(LoadImageW(program.Module(), MAKEINTRESOURCEW(IDC_WINGDOCK_HAND),
                                                               IMAGE_CURSOR, entry.width, entry.width, 0));
        ASSERT_NE(cursor, nullptr) << "error " << GetLastError();
        ICONINFO info{};
        ASSERT_TRUE(GetIconInfo(cursor, &info));
        const Bitmap colour(info.hbmColor);
        const Bitmap mask(info.hbmMask);
        EXPECT_EQ(info.xHotspot, stored[0]);
        EXPECT_EQ(info.yHotspot, stored[1]);
        BITMAP bitmap{};
        GetObjectW(mask.Get(), sizeof bitmap, &bitmap);
        EXPECT_EQ(bitmap.bmWidth, entry.width);
        DestroyCursor(cursor);
    }
}

}  // namespace
}  // namespace wingdock::test
